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

#include "windows/world/house/house_design_gump.h"

// No house designer exists yet: nothing is selected.
void CHouseDesignGump::CancelTool() {}
void CHouseDesignGump::Refresh() {}

#include "windows/world/house/house_designer.h"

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
CHousePlacementGrid* CHouseDesigner::GetPlacementGrid() {
    return nullptr;
}

#include "gump/core/gump_system.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_piece_gumps.h"
#include "windows/world/mahjong/mahjong_text_gump.h"
#include "world/objects/mobile.h"

namespace {
CMahjongBoardGump* g_mahjongBoard = nullptr;
}  // namespace

// The board shows only its art and the journal view (no score boxes, names, dice or control
// panel): it stands at its place with its size and owns the game and its piece windows.
CMahjongBoardGump::CMahjongBoardGump(uint32_t tableSerial)
    : game(std::make_unique<CMahjongGame>(tableSerial)) {
    debugName = "mahjong board gump";
    x = minimizedX = 5;
    y = minimizedY = 32;
    width = height = kMahjongBoardSize;
    artId = 11264;
    AllocateFrame(0, width, height);
    DrawIconArt(frames[0], artId, 0, 0, false);
    game->board = this;
    journalView = new CMahjongTextGump(this);
    new CMahjongDealerIndicatorGump(*game, game->dealer);
    game->dealer.window->Link(this);
    for (auto& tile : game->tiles) {
        (new CMahjongTileGump(*game, *tile))->Link(this);
    }
    (new CMahjongWallBreakIndicatorGump(*game, game->wallBreak))->Link(this);
    game->SortByHeight();
}
CMahjongBoardGump::~CMahjongBoardGump() {
    if (g_mahjongBoard == this) {
        g_mahjongBoard = nullptr;
    }
    if (game) {
        game->SendBoardClosed();
        game->board = nullptr;
    }
}
void CMahjongBoardGump::Redraw() {}
void OpenMahjongBoard(uint32_t tableSerial) {
    if (g_mahjongBoard) {
        return;
    }
    g_mahjongBoard = new CMahjongBoardGump(tableSerial);
    g_mahjongBoard->Link(nullptr);
}
void CloseMahjongBoard() {
    if (g_mahjongBoard) {
        g_mahjongBoard->game.reset();
        delete g_mahjongBoard;
    }
}
CMahjongGame* GetMahjongGame() {
    return g_mahjongBoard ? g_mahjongBoard->game.get() : nullptr;
}
