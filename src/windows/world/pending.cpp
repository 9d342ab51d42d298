// Least forms of the world, trade and activity windows that are not built yet: the
// windows exist with their place, size and owner but show nothing yet.
#include "gump/core/object_handles.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/speech/journal.h"

#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"

// The tool window shows nothing yet: it stands for design mode, which it starts idle in the
// house the player stands in and ends when it goes; nothing is selected.
CHouseDesignGump::CHouseDesignGump(int32_t px, int32_t py) {
    debugName = "house design gump";
    delete CHouseDesigner::GetToolWindow();
    CHouseDesigner::SetTool(6);
    CHouseDesigner::ResetFloorDisplayStates();
    if (g_Player) {
        if (CItem* house = CHouseDesigner::FindHouseAt(g_Player->x, g_Player->y)) {
            CHouseDesigner::SetHouseSerial(house->serial);
        }
    }
    x = px;
    y = py;
    width = 640;
    height = 172;
    CHouseDesigner::DisarmTool();
    CHouseDesigner::SetSelectedGraphic(-1);
    CHouseDesigner::SetRoofMode(false);
    Link(nullptr);
}
CHouseDesignGump::~CHouseDesignGump() {
    CHouseDesigner::SetTool(-1);
    CHouseDesigner::LeaveDesign();
}
void CHouseDesignGump::CancelTool() {}
void CHouseDesignGump::Refresh() {}
void CHouseDesignGump::SelectComponent(int32_t, int32_t, int32_t, int32_t, bool) {}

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
