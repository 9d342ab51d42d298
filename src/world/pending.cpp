// Stand-ins for the world model's services that are not built yet.
#include <cctype>
#include <cstring>

#include "app/data/facets.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "platform/window.h"
#include "world/objects/name_search.h"
#include "world/objects/player_mobile.h"
#include "world/speech/game_files.h"
#include "world/speech/party.h"
#include "world/speech/speech_line.h"
#include "world/terrain/terrain_view.h"
#include "world/view/game_area_edge_gump.h"
#include "world/view/target_lists.h"
#include "world/view/world_view_gump.h"

uint16_t g_PartyMessageHue = 144;

// Nothing is shown, cached or drawn yet, and the macro file is not read yet.
void TargetLists::ResetDisplay(bool, bool) {}
void CGameAreaEdgeGump::LayoutAll() {}
void NotifyWorldViewResized(int32_t, int32_t) {}
void LoadMacros() {}
void FreeMacros() {}

#include "world/actions/spells.h"
#include "world/objects/marked_mobiles.h"
#include "world/objects/world_objects.h"
#include "world/speech/journal.h"
#include "world/speech/speech.h"

// No automatic spell target, overhead texts, marked mobiles or targets are kept yet:
// their start-up and game-tick steps have nothing to do.
bool IsSpellTargetPending() {
    return false;
}
void UpdateSpellTargetWait() {}
void InitMarkedMobileList() {}
void TargetLists::ClearCurrent() {}

#include "world/view/local_target.h"

namespace {
LocalTargetHandler g_localTargetHandler = nullptr;
int32_t g_localTargetKind = 0;
}  // namespace

// Targeting is not built: the handler is only kept for the world view's click to call.
void SetLocalTargetHandler(int32_t kind, LocalTargetHandler handler) {
    g_localTargetHandler = handler;
    g_localTargetKind = handler ? kind : 0;
}

LocalTargetHandler GetLocalTargetHandler() {
    return g_localTargetHandler;
}

int32_t GetLocalTargetKind() {
    return g_localTargetKind;
}

#include "world/objects/item.h"
#include "world/view/context_menu.h"
#include "world/view/criminal_warning.h"
#include "world/view/property_list.h"
#include "world/view/target_status_gump.h"

// No context menu exists yet.
bool IsContextMenuOpen() {
    return false;
}
bool ContextMenuHitTest(int32_t, int32_t) {
    return false;
}
void CloseContextMenu() {}

// No target status bar, world view or property lists yet.
void CTargetStatusGump::Refresh() {}
CGump* GetWorldViewGump() {
    return nullptr;
}
// No world view takes clicks yet: the last click point is only what was set.
namespace {
int32_t g_lastClickX = 0;
int32_t g_lastClickY = 0;
}  // namespace
void GetLastWorldClickPoint(int32_t& px, int32_t& py) {
    px = g_lastClickX;
    py = g_lastClickY;
}
void SetLastWorldClickPoint(int32_t px, int32_t py) {
    g_lastClickX = px;
    g_lastClickY = py;
}
bool ArePropertyListsEnabled() {
    return false;
}
bool HasPropertyList(const CItem*) {
    return false;
}
int32_t CPropertyListCache::GetLineCount(uint32_t) {
    return 0;
}
bool CPropertyListCache::IsComplete(uint32_t) {
    return false;
}
void CPropertyListCache::Update() {}

// Window content: no property list keeps what the server sends yet.
void CPropertyListCache::DropList(uint32_t) {}
void CPropertyListCache::StoreFromPacket(uint32_t, uint32_t, uint32_t, std::u16string_view) {}
void CPropertyListCache::OnListComplete(uint32_t) {}

// No target lists yet: they take nothing.
void TargetLists::Add(CItem*) {}
// No criminal-action confirmation is asked yet: the act is simply not done.
void ShowCriminalWarning(uint32_t) {}
int32_t TargetLists::CategoryOf(const CItem*) {
    return -1;
}
void TargetLists::Remove(uint32_t, int32_t) {}
void TargetLists::RefreshReticleIfCurrent(uint32_t) {}
#include "world/objects/mobile.h"
#include "world/view/target_gump.h"
#include "world/view/target_reticle.h"

namespace {
CTargetStatusGump* g_targetStatus = nullptr;
CTargetReticle* g_reticle = nullptr;
}  // namespace

// Nothing adds to the marked-mobile list yet, and no world view keeps a mobile or a pressed
// object; the target bar, reticle and markers keep their serial and health but draw nothing.
void RemoveMarkedMobile(CMobile*) {}
void ForgetWorldViewMobile(const CMobile*) {}
void ClearWorldViewPressedObject() {}
CTargetStatusGump::CTargetStatusGump(uint32_t target) : serial(target) {
    debugName = "target status gump";
    delete g_targetStatus;
    g_targetStatus = this;
}
CTargetStatusGump::~CTargetStatusGump() {
    if (g_targetStatus == this) {
        g_targetStatus = nullptr;
    }
}
CTargetStatusGump* GetTargetStatusGump() {
    return g_targetStatus;
}
CTargetReticle::CTargetReticle(uint32_t target) : serial(target) {
    delete g_reticle;
    g_reticle = this;
}
CTargetReticle::~CTargetReticle() {
    if (g_reticle == this) {
        g_reticle = nullptr;
    }
}
void CTargetReticle::SetHealth(int32_t current, int32_t maximum) {
    hitPoints = current;
    maxHitPoints = maximum;
}
CTargetReticle* GetTargetReticle() {
    return g_reticle;
}
CTargetGump::CTargetGump(CItem* object) {
    debugName = "target gump";
    owner = object;
    ownerSerial = object ? object->serial : 0;
}
#include <vector>

#include "world/view/target_markers.h"

// No target lists, markers or overhead texts to keep yet: nothing is in a
// category, nothing is targeted or marked, and a deleted object's texts go with it. The hostile
// list is only kept.
namespace {
std::vector<uint32_t> g_hostileSerials;
}  // namespace

uint32_t TargetLists::GetCurrentSerial() {
    return 0;
}
void TargetLists::SetHostileSerials(std::span<const uint32_t> serials) {
    g_hostileSerials.assign(serials.begin(), serials.end());
}
std::span<const uint32_t> TargetLists::GetHostileSerials() {
    return g_hostileSerials;
}
void TargetLists::SyncHostiles() {}
void CloseTargetGumpOfKind(int32_t) {}
void OpenCombatantGump(CItem*) {}
void StashOverheadTexts(CItem*) {}
