// Stand-ins for the world model's services that are not built yet.
#include <cctype>
#include <cstring>

#include "app/data/facets.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "platform/window.h"
#include "world/house_design_cache.h"
#include "world/objects/name_search.h"
#include "world/objects/player_mobile.h"
#include "world/speech/game_files.h"
#include "world/speech/party.h"
#include "world/speech/speech_line.h"
#include "world/terrain_view.h"
#include "world/view/game_area_edge_gump.h"
#include "world/view/target_lists.h"
#include "world/view/world_view_gump.h"

#include "world/terrain_view.h"

uint8_t CurrentFacet = 0;

int32_t GetFacetIndex() {
    return CurrentFacet;
}

// The wrap sizes are the current facet's, as the facet change would have copied them.
int32_t TileDistance(MapPoint a, MapPoint b) {
    const int32_t wrapWidth = GetFacetWrapWidth(CurrentFacet);
    const int32_t wrapHeight = GetFacetWrapHeight(CurrentFacet);
    if ((a.x >= wrapWidth) != (b.x >= wrapWidth)) {
        return 9999;
    }
    int32_t dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    int32_t dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    if (a.x < wrapWidth) {
        dx = dx < wrapWidth - dx ? dx : wrapWidth - dx;
        dy = dy < wrapHeight - dy ? dy : wrapHeight - dy;
    }
    return dx > dy ? dx : dy;
}

uint16_t g_PartyMessageHue = 144;

// Nothing is shown, cached or drawn yet, and the macro file is not read yet.
void TargetLists::ResetDisplay(bool, bool) {}
void CHouseDesignCache::Trim() {}
void CGameAreaEdgeGump::LayoutAll() {}
void NotifyWorldViewResized(int32_t, int32_t) {}
void LoadMacros() {}
void FreeMacros() {}
void RefreshSpeechLine(uint16_t, int32_t) {}

#include "world/actions/spells.h"
#include "world/actions/timers.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/marked_mobiles.h"
#include "world/objects/world_objects.h"
#include "world/pathfinder.h"
#include "world/speech/journal.h"
#include "world/speech/speech.h"
#include "world/step_animation.h"

// No spells, terrain, paths, overhead texts, player steps, weapon abilities, timers, marked
// mobiles or targets are kept yet: their start-up and game-tick steps have nothing to do.
void InitSpellTable() {}
bool IsSpellTargetPending() {
    return false;
}
void UpdateSpellTargetWait() {}
void RequestOpenSpellbook(int32_t) {}
void ResetTerrainView() {}
void InitPathfinder() {}
void ShutdownPathfinder() {}
void FollowPathStep() {}
void InitMarkedMobileList() {}
void ExpirePendingOverheadTexts() {}
void AnimatePlayerStep() {}
void RefreshWeaponAbilities() {}
void CTimerManager::CheckTimers(int64_t) {}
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

#include "world/actions/macros.h"
#include "world/actions/war_mode.h"
#include "world/multi_placement.h"
#include "world/objects/item.h"
#include "world/speech/text_gump.h"
#include "world/view/context_menu.h"
#include "world/view/property_list.h"
#include "world/view/target_status_gump.h"

namespace {
CTextPrompt* g_textPrompt = nullptr;
CMultiPlacement* g_multiPlacement = nullptr;
}  // namespace

// No speech line, prompt, context menu, macros or war-mode requests exist yet.
void DrawSpeechLine() {}
bool CTextPrompt::OnKeyDown(uint32_t, uint32_t) {
    return false;
}
void CTextPrompt::OnChar(uint32_t) {}
void CTextPrompt::FocusMainWindow() {
    if (platform::Window* window = GetMainWindow()) {
        window->Focus();
    }
}
bool CTextPrompt::IsServerPromptPending() const {
    return false;
}
void CTextPrompt::SendPromptReply(int32_t, std::u16string_view) {}
CTextPrompt* GetTextPrompt() {
    return g_textPrompt;
}
void SetTextPrompt(CTextPrompt* prompt) {
    g_textPrompt = prompt;
}
bool IsContextMenuOpen() {
    return false;
}
bool ContextMenuHitTest(int32_t, int32_t) {
    return false;
}
void CloseContextMenu() {}
// No macro file is read yet: the list is whatever was put in place.
namespace {
const MacroEntry* g_macroList = nullptr;
}
const MacroEntry* GetMacroList() {
    return g_macroList;
}
void SetMacroList(const MacroEntry* first) {
    g_macroList = first;
}
void StartMacro(int32_t) {}
void StepMacroPlayer() {}
void RequestWarMode(int32_t) {}
int32_t GetPendingWarModeRequest() {
    return -1;
}

// No placement preview, target status bar, journal window, world view or property lists yet.
bool CMultiPlacement::HasPreview() const {
    return false;
}
bool CMultiPlacement::End() {
    return false;
}
void CMultiPlacement::Clear() {}
int32_t CMultiPlacement::GetZ() const {
    return 0;
}
CMultiPlacement* GetMultiPlacement() {
    return g_multiPlacement;
}
void CreateMultiPlacement() {
    delete g_multiPlacement;
    g_multiPlacement = new CMultiPlacement();
}
void DestroyMultiPlacement() {
    delete g_multiPlacement;
    g_multiPlacement = nullptr;
}
void CTargetStatusGump::Refresh() {}
CTargetStatusGump* GetTargetStatusGump() {
    return nullptr;
}
CTextGump::CTextGump(int32_t px, int32_t py) {
    debugName = "journal gump";
    x = minimizedX = px;
    y = minimizedY = py;
}
CGump* GetWorldViewGump() {
    return nullptr;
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

#include "world/actions/spells.h"
#include "world/multi_components.h"
#include "world/walking.h"

namespace {
MapPoint g_viewCentre;
}  // namespace

// The terrain view only keeps its centre; it has no land loaded, so the land lies at 0.
MapPoint GetViewCentre() {
    return g_viewCentre;
}
void SetViewCentre(MapPoint centre) {
    g_viewCentre = centre;
}
int32_t GetLandZ(int32_t, int32_t) {
    return 0;
}
bool IsViewBelowSurface() {
    return false;
}

// No spell table yet: the two mage spellbook graphics are the only spellbooks.
int32_t GetSpellbookKind(uint32_t graphic) {
    return graphic == 3834 || graphic == 3643 ? 1 : 0;
}

// No multi data is read yet: a multi is its item alone, placed where the record says.
void PlaceMulti(CItem* multi, uint32_t, uint32_t xy, int32_t z) {
    multi->MoveTo(xy, z);
}
int32_t GetMultiRadius(const CMultiComponentList*) {
    return 0;
}
void DeleteMultiComponentList(CMultiComponentList*, bool) {}

// No pathfinder, walk queue or target lists yet: no path is found, no step waits, a walk
// request goes nowhere and the lists take nothing.
void CancelPath() {}
bool FindPath(MapPoint, MapPoint, int32_t, int32_t) {
    return false;
}
bool HasUnacknowledgedSteps() {
    return false;
}
uint32_t GetLastWalkRequestTime() {
    return 0;
}
void RequestWalk(int32_t, bool) {}
void TargetLists::Add(CItem*) {}
// No spells are cast yet.
void BeginScrollCast(const char*, int32_t, CItem*) {}
// No statics are loaded, so every line is clear; no journal shows texts over objects yet.
bool IsLineClear(MapPoint, int32_t, MapPoint, int32_t, uint32_t) {
    return true;
}
void ShowWideTextOverObject(CStaticItem*, std::u16string_view, uint16_t, uint8_t) {}

#include "world/walking.h"

// No walk queue yet: there is nothing to empty or unblock.
void ApplyWalkReject(int32_t, int32_t, int32_t, int32_t) {}
