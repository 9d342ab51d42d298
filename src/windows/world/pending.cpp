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

#include "gump/core/gump_system.h"
#include "windows/world/mahjong_board.h"
#include "windows/world/trade_gump.h"
#include "world/objects/mobile.h"

// No shop entries, radar picture, mahjong game or trade containers are shown yet: the windows
// keep what they are told.
void CShopGump::OnVendorItemChanged(uint32_t serial) {
    changedSerial = serial;
}
void CShopGump::Layout() {}
void CRadarGump::Rebuild() {
    ++rebuilds;
}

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

CTradeGump::CTradeGump(CMobile* with, uint32_t firstContainer, uint32_t secondContainer)
    : containerSerial(firstContainer), secondContainerSerial(secondContainer), partner(with) {
    debugName = "trade gump";
    if (partner) {
        partner->tradeGump = this;
    }
}
CTradeGump::~CTradeGump() {
    if (partner && partner->tradeGump == this) {
        partner->tradeGump = nullptr;
    }
}

// Overhead texts are gumps of their own: each is deleted, its owner's list emptied first.
void DeleteOverheadTextsOf(CStaticItem* object) {
    CBarkGump* text = object->overheadText;
    object->overheadText = nullptr;
    while (IsValidObject(text)) {
        CBarkGump* next = text->chainNext;
        delete text;
        text = next;
    }
}
void DeleteAllOverheadTexts() {
    for (CGump* g = GetTopLevelGumps(); g;) {
        CGump* next = g->nextSibling;
        if (g->IsBarkGump()) {
            delete g;
        }
        g = next;
    }
}

#include "windows/world/tips_gump.h"

// No damage numbers float, no party is kept, and the tips window shows nothing of its lines yet.
void ShowDamageNumber(uint32_t, uint16_t) {}
bool CPartyTable::IsMember(uint32_t) {
    return false;
}
CTipsGump::CTipsGump(int32_t px, int32_t py, std::vector<std::string> text, bool tip)
    : CGump(px, py, nullptr, nullptr, 1, 0, 0), lines(std::move(text)), isTip(tip) {
    debugName = "tips gump";
}
