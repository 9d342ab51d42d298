// Vendor and trade packets against a vendor with a stock container of three items: prices and
// names in contents order, sell windows with the art remap, shop windows refreshed or closed,
// and secure trades opened, updated, closed or declined.
#include "net/handlers/shop_trade_packets.h"

#include <gtest/gtest.h>

#include "app/data/def_remap.h"
#include "app/shell/main_window.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/shop_trade_packet_writer.h"
#include "testkit/text_table_writer.h"
#include "tests/net/handlers/handler_fixture.h"
#include "windows/character/items/container_gump.h"
#include "windows/world/trade/bill_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/speech/word_filter.h"

namespace {

using handlertest::Bytes;

// The mobile has a low serial and the items have serials from 0x40000000 up. Several cases pass
// one where the other belongs, to name an object that exists but is of the wrong kind.
constexpr uint32_t kVendor = 0x00000200;
constexpr uint32_t kStock = 0x40000300;

// Each case starts with a vendor, its stock container and three bottles inside, with no windows
// open. Handlers are called directly or through FindPacketHandler, which also proves that the
// packet number is registered.
class ShopTradePackets : public handlertest::HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        InitGumpSystem();
        vendor = world.Mobile(kVendor, 400, 1001, 1001);
        stock = world.Item(kStock, testkit::kTileVendorStock, 1001, 1002);
        // Gives serials 0x40000301 to 0x40000303. The buy list names no items, so its prices land
        // by contents order, and items[0] must come first there.
        for (uint32_t i = 0; i < 3; ++i) {
            items[i] = world.Contained(0x40000301 + i, testkit::kTileBottle, kStock, 10 + 10 * i);
        }
    }
    // Runs SetUp backwards: the gump system is shut down before the base fixture goes, because
    // open windows hold pointers to the mobiles.
    void TearDown() override {
        ShutdownGumpSystem();
        ClearFilterLists();
        HandlerTest::TearDown();
    }

    // Takes the kind test as a member pointer, such as &CGump::IsShopGump. Only top-level windows
    // are walked, front first, so a window linked under another one is not counted.
    std::vector<CGump*> Windows(bool (CGump::*kind)() const) const {
        std::vector<CGump*> out;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if ((g->*kind)()) {
                out.push_back(g);
            }
        }
        return out;
    }

    CMobile* vendor = nullptr;
    CItem* stock = nullptr;
    CItem* items[3] = {};
};

TEST_F(ShopTradePackets, BuyListPricesTheContentsInOrder) {
    ASSERT_EQ(GetTopLevelGumps(), nullptr);
    // Four entries for three contents: the fourth is never read (it is even cut short).
    Bytes packet = testkit::BuyListPacket(
        kStock, 4, {{5, "abc", {}}, {6, std::string("de\0", 3), {}}, {7, "", {}}, {8, "x", 40}});
    // Goes through the dispatch table, while the second list below calls the handler by name.
    FindPacketHandler(0x74)(packet);
    EXPECT_EQ(items[0]->shopPrice, 5u);
    EXPECT_EQ(items[0]->shopName, "ab") << "the last byte of a name is its terminator";
    // The name was sent as three bytes with the NUL counted in, hence the explicit length 3 in the
    // string above. Dropping the last byte leaves "de".
    EXPECT_EQ(items[1]->shopName, "de");
    EXPECT_EQ(items[2]->shopPrice, 7u);
    EXPECT_EQ(items[2]->shopName, "");

    // One entry for three items: the first is priced again, and the other two must fall back to
    // price 0 and an empty name instead of keeping the old offer.
    HandleBuyListPacket(testkit::BuyListPacket(kStock, 1, {{9, "zz", {}}}));
    EXPECT_EQ(items[0]->shopPrice, 9u);
    EXPECT_EQ(items[0]->shopName, "z");
    EXPECT_EQ(items[1]->shopPrice, 0u) << "fewer entries: the rest lose their prices";
    EXPECT_EQ(items[1]->shopName, "");
}

TEST_F(ShopTradePackets, ABuyListCutShortOrForNoContainerChangesNothing) {
    // Puts known prices in place, so that a rejected packet can be told from one that cleared or
    // overwrote them.
    HandleBuyListPacket(testkit::BuyListPacket(kStock, 1, {{5, "abc", {}}}));
    Bytes cut = testkit::BuyListPacket(kStock, 2, {{1, "a", {}}, {2, "bcd", {}}});
    cut.resize(cut.size() - 2);
    // Patches the low length byte to match the shortened size. The packet then agrees with its own
    // header, and only the second entry is short by two bytes.
    cut[2] = static_cast<uint8_t>(cut.size());
    // In the cut packet the first entry is whole and would price items[0] at 1. It must still read
    // 5, so the list has to be checked before anything is stored. The other two name a serial that
    // does not exist and a mobile.
    for (const Bytes& packet : {cut, testkit::BuyListPacket(kStock + 9, 1, {{1, "q", {}}}),
                                testkit::BuyListPacket(kVendor, 1, {{1, "q", {}}})}) {
        HandleBuyListPacket(packet);
        EXPECT_EQ(items[0]->shopPrice, 5u);
        EXPECT_EQ(items[0]->shopName, "ab");
    }
}

TEST_F(ShopTradePackets, SellListsOpenOneWindowWithTheArtRemap) {
    // The file is keyed by art number, which is the tile number plus 0x4000. It turns the apple
    // into the lamp with hue 44.
    world.dir.WriteText(
        "ART.def",
        testkit::DefFileText({{0x4000 + testkit::kTileApple, {0x4000 + testkit::kTileLamp}, 44}}));
    GetDefRemapSet().Load();
    const std::vector<testkit::SellEntrySpec> entries = {
        {0x40000401, testkit::kTileApple, 0, 2, 10, "apple"},
        {0x40000402, testkit::kTileApple, 0x21, 1, 11, "red"},
        {0x40000403, testkit::kTileBox, 0, 1, 12, ""},
    };
    FindPacketHandler(0x9E)(testkit::SellListPacket(kVendor, 3, entries));
    HandleSellListPacket(testkit::SellListPacket(kVendor, 3, entries));
    // Dropped before the checks, which shows that the remap was applied while the packet was
    // handled. It also keeps a failed ASSERT below from leaving the table loaded.
    GetDefRemapSet().Destroy();
    const std::vector<CGump*> shops = Windows(&CGump::IsShopGump);
    ASSERT_EQ(shops.size(), 1u) << "the second list replaces the first window";
    auto* shop = static_cast<CShopGump*>(shops[0]);
    EXPECT_EQ(shop->owner, vendor);
    EXPECT_EQ((std::array<int32_t, 2>{shop->x, shop->y}), (std::array<int32_t, 2>{100, 0}));
    EXPECT_EQ(GetTopLevelGumps(), shop->billGump) << "the bill is in front";
    ASSERT_EQ(shop->sellEntries.size(), 3u);
    // The apple sent with hue 0 takes the hue of the remap, 44.
    EXPECT_EQ((std::array<int32_t, 2>{shop->sellEntries[0].graphic, shop->sellEntries[0].hue}),
              (std::array<int32_t, 2>{testkit::kTileLamp, 44}));
    // An entry with a hue of its own keeps it: the graphic becomes the lamp, but 0x21 is not
    // replaced by 44.
    EXPECT_EQ((std::array<int32_t, 2>{shop->sellEntries[1].graphic, shop->sellEntries[1].hue}),
              (std::array<int32_t, 2>{testkit::kTileLamp, 0x21}));
    EXPECT_EQ(shop->sellEntries[2].graphic, testkit::kTileBox);
    EXPECT_EQ(shop->sellEntries[0].name, "apple");
}

TEST_F(ShopTradePackets, SellListsForNoMobileOrCutShortOpenNothing) {
    const std::vector<testkit::SellEntrySpec> one = {{1, testkit::kTileBox, 0, 1, 1, "box"}};
    Bytes cut = testkit::SellListPacket(kVendor, 1, one);
    cut.resize(cut.size() - 1);
    cut[2] = static_cast<uint8_t>(cut.size());
    // In turn: a last entry one byte short, an item in place of the vendor, a list of no entries,
    // and a count of 2 with only one entry behind it.
    for (const Bytes& packet :
         {cut, testkit::SellListPacket(kStock, 1, one), testkit::SellListPacket(kVendor, 0, {}),
          testkit::SellListPacket(kVendor, 2, one)}) {
        HandleSellListPacket(packet);
        // The bill is a top-level window too, so an empty list rules out both the shop and its
        // bill.
        EXPECT_EQ(GetTopLevelGumps(), nullptr);
    }
}

TEST_F(ShopTradePackets, EndBuyRefreshesOrClosesEveryShopOfTheVendor) {
    auto* mine = new CShopGump(0, 0, vendor, {});
    mine->Link(nullptr);
    auto* second = new CShopGump(0, 0, vendor, {});
    second->Link(nullptr);
    // Puts this bill in front of the others, so that closing does not meet the windows in the
    // plain order they were linked.
    second->billGump->BringToFront(false);
    auto* other = new CShopGump(0, 0, world.Mobile(0x201, 400, 1002, 1002), {});
    other->Link(nullptr);
    // Stands for a purchase waiting for its answer. An end-buy that keeps the shop must clear the
    // mark.
    mine->transactionPending = true;
    HandleEndBuyPacket(testkit::EndBuyPacket(kVendor, 1));
    EXPECT_FALSE(mine->transactionPending);
    // Both 1 and 2 leave the shops open; 0 is the value that closes them.
    HandleEndBuyPacket(testkit::EndBuyPacket(kVendor, 2));
    EXPECT_EQ(Windows(&CGump::IsShopGump).size(), 3u);

    // Removes the last byte, the one that says whether to keep the shop. A missing byte must not
    // be read as 0, which would close the windows.
    Bytes noKeep = testkit::EndBuyPacket(kVendor, 0);
    noKeep.pop_back();
    noKeep[2] = static_cast<uint8_t>(noKeep.size());
    HandleEndBuyPacket(noKeep);
    EXPECT_EQ(Windows(&CGump::IsShopGump).size(), 3u) << "a packet cut short closes nothing";

    // Two shops of the same vendor go in one packet, each with its bill, while the other vendor's
    // shop and bill stay.
    FindPacketHandler(0x3B)(testkit::EndBuyPacket(kVendor, 0));
    EXPECT_EQ(Windows(&CGump::IsShopGump), (std::vector<CGump*>{other}));
    EXPECT_EQ(Windows(&CGump::IsBillGump),
              (std::vector<CGump*>{static_cast<CGump*>(other->billGump)}));
    EXPECT_FALSE(IsTearingDown()) << "the teardown flag is put back";
}

TEST_F(ShopTradePackets, TradesOpenUpdateAndClose) {
    constexpr uint32_t kMine = 0x40000501, kTheirs = 0x40000502;
    // Action 0 opens a trade. The arguments are the partner, the player's container, the partner's
    // container and the name.
    FindPacketHandler(0x6F)(testkit::SecureTradePacket(0, kVendor, kMine, kTheirs, "Trader Bob"));
    const std::vector<CGump*> trades = Windows(&CGump::IsTradeGump);
    ASSERT_EQ(trades.size(), 1u);
    auto* trade = static_cast<CTradeGump*>(trades[0]);
    EXPECT_EQ(trade->partner, vendor);
    EXPECT_EQ(trade->containerSerial, kMine);
    EXPECT_EQ(trade->secondContainerSerial, kTheirs);
    EXPECT_EQ(trade->partnerName, "Trader Bob");

    // The trade window shows the container in a window of its own.
    CItem* box = world.Item(kMine, testkit::kTileBox, 1003, 1003);
    (new CContainerGump(0, 0, trade, box, 1, 10, 10, 0, 0))->Link(trade);
    // Action 2 updates the accept marks, and the window is found from the container serial alone.
    // The first number sets box 0 and the second sets box 1.
    HandleSecureTradePacket(testkit::SecureTradePacket(2, kMine, 1, 0));
    EXPECT_EQ(trade->acceptBoxes[0]->checked, 1);
    EXPECT_EQ(trade->acceptBoxes[1]->checked, 0);
    // The 5 is stored as 1: a nonzero mark counts as checked.
    HandleSecureTradePacket(testkit::SecureTradePacket(2, kMine, 0, 5));
    EXPECT_EQ(trade->acceptBoxes[0]->checked, 0);
    EXPECT_EQ(trade->acceptBoxes[1]->checked, 1);
    // Action 1 closes, but this container belongs to no trade, so the open window must stay.
    HandleSecureTradePacket(testkit::SecureTradePacket(1, kStock, 0, 0));  // not in a trade
    EXPECT_EQ(Windows(&CGump::IsTradeGump).size(), 1u);
    HandleSecureTradePacket(testkit::SecureTradePacket(1, kMine, 0, 0));
    EXPECT_TRUE(Windows(&CGump::IsTradeGump).empty());
    // A trade closed by the server must not be answered with a close packet from this side.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ShopTradePackets, ATradeNamingAMobileAsItsContainerLeavesTheMobileWhenItCloses) {
    // Closing a trade destroys its containers; the partner named as one once destroyed itself
    // and, through its own trade link, the window being closed a second time.
    HandleSecureTradePacket(testkit::SecureTradePacket(0, kVendor, kVendor, kStock, "Bob"));
    const std::vector<CGump*> trades = Windows(&CGump::IsTradeGump);
    ASSERT_EQ(trades.size(), 1u);
    // The container serial names a mobile, so the window makes no pane for it.
    EXPECT_EQ(static_cast<CTradeGump*>(trades[0])->ownPane, nullptr);
    // Closes by the second container's serial, where the case above used the first: either one
    // finds the window.
    HandleSecureTradePacket(testkit::SecureTradePacket(1, kStock, 0, 0));
    EXPECT_TRUE(Windows(&CGump::IsTradeGump).empty());
    EXPECT_EQ(FindObjectBySerial(kVendor), vendor);
    // The partner's link back to the window must be cleared, or it would point at a deleted gump.
    EXPECT_EQ(vendor->tradeGump, nullptr);
}

TEST_F(ShopTradePackets, AnIgnoredPartnerIsDeclined) {
    IgnoreEntry ignored;
    ignored.serial = kVendor;
    GetIgnoreList().push_back(ignored);
    HandleSecureTradePacket(testkit::SecureTradePacket(0, kVendor, 0x40000501, 0x40000502));
    EXPECT_TRUE(Windows(&CGump::IsTradeGump).empty());
    // A close packet of 17 bytes (0x11): action 1, the first container's serial 0x40000501, two
    // zero words and a zero byte for no name. It names the container, not the partner.
    EXPECT_EQ(Sent(), (Bytes{0x6F, 0x00, 0x11, 0x01, 0x40, 0x00, 0x05, 0x01, 0, 0, 0, 0, 0, 0, 0, 0,
                             0x00}));
}

TEST_F(ShopTradePackets, TradesCutShortOrForNoMobileOpenNothing) {
    Bytes cut = testkit::SecureTradePacket(0, kVendor, 1, 2, "name");
    cut.resize(cut.size() - 1);
    cut[2] = static_cast<uint8_t>(cut.size());
    // The first loses the end of its name. The second is complete but names an item as the
    // partner.
    for (const Bytes& packet : {cut, testkit::SecureTradePacket(0, kStock, 1, 2)}) {
        HandleSecureTradePacket(packet);
        EXPECT_TRUE(Windows(&CGump::IsTradeGump).empty());
    }
}

}  // namespace
