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
#include "world/objects/range_color.h"
#include "world/speech/game_files.h"
#include "world/speech/party.h"
#include "world/speech/speech_line.h"
#include "world/terrain_view.h"
#include "world/view/game_area_edge_gump.h"
#include "world/view/target_lists.h"
#include "world/view/world_view_gump.h"

// A plain scan with the same answers as the skip-table search.
int32_t FindSubstringNoCase(const char* needle, const char* text) {
    const size_t m = std::strlen(needle);
    const size_t n = std::strlen(text);
    for (size_t j = 0; j + m <= n; ++j) {
        size_t i = 0;
        while (i < m && std::tolower(static_cast<unsigned char>(needle[i])) ==
                            std::tolower(static_cast<unsigned char>(text[j + i]))) {
            ++i;
        }
        if (i == m) {
            return static_cast<int32_t>(j);
        }
    }
    return -1;
}

#include "world/terrain_view.h"

uint8_t CurrentFacet = 0;

#include "world/objects/world_lists.h"

// No world objects exist yet, so both lists stay empty.
void RebuildLightAndAnimatedLists() {}

// No player object exists before the world model is built.
CPlayerMobile* g_Player = nullptr;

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

// Nothing is shown, cached or drawn yet, and the world's own files are not read yet.
void TargetLists::ResetDisplay(bool, bool) {}
void CHouseDesignCache::Trim() {}
void CGameAreaEdgeGump::LayoutAll() {}
void NotifyWorldViewResized(int32_t, int32_t) {}
void LoadMacros() {}
void FreeMacros() {}
void RefreshSpeechLine(uint16_t, int32_t) {}

bool SetRangeColor(bool on) {
    bool previous = g_ColorOutOfRange != 0;
    g_ColorOutOfRange = on;
    return previous;
}

CStaticItem* AnimatedTileList = nullptr;

#include "world/actions/spells.h"
#include "world/actions/timers.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/marked_mobiles.h"
#include "world/objects/update_range.h"
#include "world/objects/world_objects.h"
#include "world/pathfinder.h"
#include "world/speech/journal.h"
#include "world/speech/speech.h"
#include "world/step_animation.h"

// No spells, journal, world objects, paths, speech, timers or targets are kept yet: the
// start-up steps and the game tick's steps have nothing to do.
void InitSpellTable() {}
bool IsSpellTargetPending() {
    return false;
}
void UpdateSpellTargetWait() {}
void RequestOpenSpellbook(int32_t) {}
void ResetTerrainView() {}
void UpdateWorldObjects() {}
void InitPathfinder() {}
void ShutdownPathfinder() {}
void FollowPathStep() {}
void InitMarkedMobileList() {}
void ExpirePendingOverheadTexts() {}
void AnimatePlayerStep() {}
void ComputeAutoUpdateRange() {}
void RefreshWeaponAbilities() {}
void CTimerManager::CheckTimers(int64_t) {}
void TargetLists::ClearCurrent() {}

void CreatePlayerMobile() {
    delete g_Player;
    g_Player = new CPlayerMobile();
}

void DestroyPlayerMobile() {
    delete g_Player;
    g_Player = nullptr;
}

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

#include "world/objects/tile_data.h"
#include "world/objects/tiledata_name.h"

// There are no world lists yet: the tables are the tile data, read at start-up so that the art
// remap that follows works on the real flags.
void InitWorldObjects() {
    LoadTiledata();
}

void FreeWorldObjectTables() {
    FreeTiledata();
}

// The name rules are not built: the tile data name as it is stored.
std::string FormatTiledataName(uint32_t graphic, int32_t) {
    const ItemTileData& data = GetItemTileData(graphic);
    return std::string(data.name, strnlen(data.name, sizeof(data.name)));
}

#include "world/actions/macros.h"
#include "world/actions/war_mode.h"
#include "world/multi_placement.h"
#include "world/objects/item.h"
#include "world/speech/text_gump.h"
#include "world/view/context_menu.h"
#include "world/view/property_list.h"
#include "world/view/target_status_gump.h"

// The world object classes answer their type tests; items keep the dynamic-object list.
bool CStaticItem::IsGameObject() const {
    return true;
}
bool CStaticItem::IsCorpse() const {
    return false;
}
bool CStaticItem::IsMovable() const {
    return false;
}
bool CStaticItem::HasSerial() const {
    return false;
}

namespace {
CItem* g_dynamicObjects = nullptr;
CTextPrompt* g_textPrompt = nullptr;
CMultiPlacement* g_multiPlacement = nullptr;
}  // namespace

CItem::CItem() {
    nextDynamic = g_dynamicObjects;
    if (g_dynamicObjects) {
        g_dynamicObjects->prevDynamic = this;
    }
    g_dynamicObjects = this;
}

CItem::~CItem() {
    if (prevDynamic) {
        prevDynamic->nextDynamic = nextDynamic;
    } else if (g_dynamicObjects == this) {
        g_dynamicObjects = nextDynamic;
    }
    if (nextDynamic) {
        nextDynamic->prevDynamic = prevDynamic;
    }
}

// Without tile data only the server's movable flag counts.
bool CItem::IsMovable() const {
    return (statusFlags & kStatusFlagMovable) != 0;
}
bool CItem::HasSerial() const {
    return true;
}
bool CContainerItem::IsContainer() const {
    return true;
}
bool CMobile::IsMobile() const {
    return true;
}
bool CPlayerMobile::IsPlayer() const {
    return true;
}

CItem* GetWorldObjectList() {
    return g_dynamicObjects;
}

CItem* FindObjectBySerial(uint32_t serial) {
    if (g_Player && g_Player->serial == serial) {
        return g_Player;
    }
    for (CItem* o = g_dynamicObjects; o; o = o->nextDynamic) {
        if (o->serial == serial) {
            return o;
        }
    }
    return nullptr;
}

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

// No placement preview, target status bar, journal, world view or property lists yet.
bool CMultiPlacement::HasPreview() const {
    return false;
}
bool CMultiPlacement::End() {
    return false;
}
void CMultiPlacement::Clear() {}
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
CItem* ObjectAtScreenPoint(int32_t, int32_t, int32_t) {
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
