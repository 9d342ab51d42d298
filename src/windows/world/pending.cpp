// Least forms of the world, trade and activity windows that are not built yet: the
// windows exist with their place, size and owner but show nothing yet.
#include "gump/core/object_handles.h"
#include "windows/world/bark_gump.h"
#include "windows/world/damage_numbers_gump.h"
#include "windows/world/name_label_gump.h"
#include "windows/world/party_gump.h"
#include "windows/world/radar_gump.h"
#include "windows/world/shop_gump.h"
#include "world/objects/item.h"
#include "world/speech/journal.h"

namespace {
CRadarGump* g_radar = nullptr;
}  // namespace

void CBarkGump::PlaceOverOwner() {}
void CBarkGump::Stack() {}

// No overhead text is drawn yet: a system text is only journaled, as its gump would on creation.
CBarkGump* CreateSystemBark(std::string_view text, uint16_t hue, int32_t font) {
    if (font != 8) {
        Journal::AddAscii(text, hue);
    }
    Journal::ResetPrefix();
    return nullptr;
}
CBarkGump* CreateWideSystemBark(std::u16string_view text, uint16_t hue, int32_t, std::string_view) {
    Journal::AddWide(text, hue);
    Journal::ResetPrefix();
    return nullptr;
}

CShopGump::CShopGump(int32_t x, int32_t y, CItem* vendor) {
    debugName = "shop gump";
    this->x = minimizedX = x;
    this->y = minimizedY = y;
    owner = vendor;
}

// The small radar (5010) is at most 100 in size, the large one more.
CRadarGump::CRadarGump(int32_t x, int32_t y, int32_t gumpId)
    : sizeValue(gumpId == 5010 ? 100 : 200) {
    debugName = "radar gump";
    this->x = minimizedX = x;
    this->y = minimizedY = y;
    g_radar = this;
}
CRadarGump::~CRadarGump() {
    if (g_radar == this) {
        g_radar = nullptr;
    }
}
void CRadarGump::RebuildIfDue() {}
void CRadarGump::BlinkPlayerDot() {}
CRadarGump* GetRadarGump() {
    return g_radar;
}

void CDamageNumbersGump::UpdatePosition() {}
void CDamageNumbersGump::AnchorToMobile() {}

CNameLabelGump::CNameLabelGump(CItem* object) {
    debugName = "name label gump";
    width = 142;
    height = 20;
    owner = object;
    labelledSerial = object ? object->serial : 0;
}
CNameLabelGump::~CNameLabelGump() {
    RemoveObjectHandle(labelledSerial, this);
}
void CNameLabelGump::PlaceOverObject() {}

CGump* GetPartyChatGump() {
    return nullptr;
}

#include "windows/world/house_design_gump.h"

// No house designer exists yet: nothing is selected.
void CHouseDesignGump::CancelTool() {}

#include "windows/world/house_placement_grid.h"

// Houses: no radar picture or placement grid is kept yet, so there is nothing to recompute.
void CRadarGump::Rebuild() {}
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

#include "windows/world/mahjong/mahjong_game.h"

// No mahjong table opens yet: there is never a game, so its updates have nowhere to go.
CMahjongGame* GetMahjongGame() {
    return nullptr;
}
void OpenMahjongBoard(uint32_t) {}
void CloseMahjongBoard() {}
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
#include "windows/world/trade_gump.h"

// Shop and trade windows show nothing yet: a sell window keeps its entries and its bill, a trade
// window its containers and its two acceptance boxes.
CShopGump::CShopGump(int32_t x, int32_t y, CItem* vendor, std::vector<ShopSellEntry> entries)
    : CShopGump(x, y, vendor) {
    sellMode = true;
    sellEntries = std::move(entries);
    billGump = new CBillGump(this);
    billGump->Link(nullptr);
}
CShopGump::~CShopGump() {
    if (billGump) {
        if (billGump->IsBillGump()) {
            static_cast<CBillGump*>(billGump)->shop = nullptr;
        }
        delete billGump;
    }
}
void CShopGump::Layout() {}
CBillGump::CBillGump(CShopGump* owningShop) : shop(owningShop) {
    debugName = "bill gump";
}
CBillGump::~CBillGump() {
    if (shop) {
        shop->billGump = nullptr;
    }
}
void CBillGump::Layout() {}

CTradeGump::CTradeGump(CItem* partner, uint32_t first, uint32_t second,
                       std::optional<std::string> name)
    : firstContainer(first), secondContainer(second), partnerName(std::move(name)) {
    debugName = "trade gump";
    owner = partner;
    for (int32_t i = 0; i < 2; ++i) {
        acceptBoxes[i] = new ToggleControl(0, 0, 0, 0, 0, 0, 0, {}, false, 0, 0);
        acceptBoxes[i]->Link(this);
    }
}
