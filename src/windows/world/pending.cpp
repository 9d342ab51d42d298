// Least forms of the world, trade and activity windows that are not built yet: the
// windows exist with their place, size and owner but show nothing yet.
#include "gump/core/object_handles.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/item.h"
#include "world/speech/journal.h"

#include "windows/world/house_design_gump.h"

// No house designer exists yet: nothing is selected.
void CHouseDesignGump::CancelTool() {}
void CHouseDesignGump::Refresh() {}

#include "windows/world/house_placement_grid.h"

// Houses: no placement grid is kept yet.
void CHousePlacementGrid::ClearCells() {}
void CHousePlacementGrid::AddComponent(int32_t, int32_t, int32_t, uint16_t) {}
void CHousePlacementGrid::Build(uint32_t) {}

#include "windows/world/house_designer.h"

// No house is ever being customised yet: no tool, floor 0, and no base height.
bool CHouseDesigner::IsDesigning() {
    return false;
}
uint32_t CHouseDesigner::GetHouseSerial() {
    return 0;
}
int32_t CHouseDesigner::GetToolMode() {
    return -1;
}
int32_t CHouseDesigner::GetCurrentFloor() {
    return 0;
}
void CHouseDesigner::GetFloorZRange(int32_t& low, int32_t& high, int32_t) {
    low = high = 0;
}
bool CHouseDesigner::CanPlaceAt(int32_t, int32_t) {
    return false;
}
void CHouseDesigner::RefreshFloorDisplay() {}
void CHouseDesigner::CountComponents() {}
void CHouseDesigner::RebuildDesignItems() {}
void CHouseDesigner::BeginDesign(uint32_t) {}
void CHouseDesigner::EndDesign() {}
void CHouseDesigner::AddComponentToMulti(uint32_t, const HouseDesignComponent&) {}
void CHouseDesigner::RemoveComponentFromMulti(uint32_t, const HouseDesignComponent&) {}
void CHouseDesigner::UpdateComponentVisibility() {}
bool CHouseDesigner::ShouldHideObject(const CStaticItem*) {
    return false;
}

#include "windows/world/mahjong_game.h"

// The mahjong game shows nothing yet: its players, tiles and indicators are not kept.
void CMahjongGame::SetViewSeat(uint8_t) {}
void CMahjongGame::RotatePoint(int32_t x, int32_t y, int32_t& outX, int32_t& outY, int32_t,
                               int32_t) {
    outX = x;
    outY = y;
}
void CMahjongGame::UpdatePlayer(const CMahjongPlayer&) {}
void CMahjongGame::ClearPlayers() {}
void CMahjongGame::AddPlayer(const CMahjongPlayer&) {}
void CMahjongGame::MoveTile(const CMahjongTile&) {}
void CMahjongGame::SortByHeight() {}
void CMahjongGame::Reset() {}
void CMahjongGame::SetState(const CMahjongState&) {}
void CMahjongGame::MoveDealerIndicator(int32_t, int32_t) {}
void CMahjongGame::MoveWallBreakIndicator(int32_t, int32_t) {}

#include "gump/controls/toggle_control.h"
#include "gump/core/gump_system.h"
#include "windows/world/mahjong_board.h"
#include "world/objects/mobile.h"

// The mahjong game is not shown yet: the board keeps what it is told.
namespace {
CMahjongBoardGump* g_mahjongBoard = nullptr;
}  // namespace

CMahjongBoardGump::CMahjongBoardGump(uint32_t tableSerial) {
    debugName = "mahjong board gump";
    game.tableSerial = tableSerial;
}
CMahjongBoardGump::~CMahjongBoardGump() {
    if (g_mahjongBoard == this) {
        g_mahjongBoard = nullptr;
    }
}
void OpenMahjongBoard(uint32_t tableSerial) {
    CloseMahjongBoard();
    g_mahjongBoard = new CMahjongBoardGump(tableSerial);
    g_mahjongBoard->Link(nullptr);
}
void CloseMahjongBoard() {
    delete g_mahjongBoard;
}
CMahjongGame* GetMahjongGame() {
    return g_mahjongBoard ? &g_mahjongBoard->game : nullptr;
}

#include "windows/world/tips_gump.h"

// The tips window shows nothing of its lines yet.
CTipsGump::CTipsGump(int32_t px, int32_t py, std::vector<std::string> text, bool tip)
    : CGump(px, py, nullptr, nullptr, 1, 0, 0), lines(std::move(text)), isTip(tip) {
    debugName = "tips gump";
}

#include "windows/world/course_gump.h"

// The course map window keeps its map item and its edit state but draws nothing yet.
CCourseGump::CCourseGump(int32_t px, int32_t py, int32_t art, CMapItem* mapItem, int32_t left,
                         int32_t top, int32_t right, int32_t bottom, int32_t w, int32_t h)
    : CGump(px, py, nullptr, mapItem, 1, w, h),
      map(mapItem),
      gumpId(art),
      worldBounds{left, top, right, bottom} {
    debugName = "course gump";
    if (map) {
        map->mapGump = this;
    }
}
CCourseGump::~CCourseGump() {
    if (map && map->mapGump == this) {
        map->mapGump = nullptr;
    }
}
void CCourseGump::RenderMap() {
    ++renders;
}
void CCourseGump::SetEditMode(bool on) {
    editing = on;
}
