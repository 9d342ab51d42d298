// The shop, bill and trade windows as drawn by a real frame, against reference pictures: rows
// with their pictures, counts and separators, the bill's entries, total and funds with the
// signature half drawn, and the trade
// window with both panes, names and boxes.
#include <gtest/gtest.h>

#include "net/transport/packet_dispatch.h"
#include "testkit/reference_image.h"
#include "testkit/shop_trade_packet_writer.h"
#include "testkit/world_packet_writer.h"
#include "tests/windows/trade/trade_fixture.h"
#include "windows/world/trade/bill_gump.h"
#include "windows/world/trade/trade_gump.h"

namespace trade_test {
namespace {

// Compares the shop, bill and trade windows, as a real frame draws them, with stored reference
// pictures. Each test fills the world or sends a list, opens its window by packet, looks the
// window up among the top-level gumps and sets the state to be shown. Only then does it draw a
// frame, since Matches reads the last picture and draws nothing itself.
class TradePictures : public TradeWindows {
protected:
    // Cuts the gump's rectangle out of the frame using its own x and y with no parent offset, so
    // it suits windows placed directly on the screen.
    bool Matches(const CGump* g, const char* name) {
        const testkit::PixelRegion region{ui.display.picture.data(),
                                          ui.display.last.width,
                                          g->x,
                                          g->y,
                                          g->width,
                                          g->height,
                                          false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    }
    // The cast is unchecked, so T must be the class that the given predicate stands for.
    template <class T>
    T* Find(bool (CGump::*kind)() const) {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if ((g->*kind)()) {
                return static_cast<T*>(g);
            }
        }
        return nullptr;
    }
};

TEST_F(TradePictures, ShopAndBillBuying) {
    Good(0x40000301, stock, 10, 20, 3, "bottle");
    Good(0x40000302, stock, 20, 5, 12, "flask");
    Good(0x40000311, resale, 10, 1, 40, "old lamp");
    FindPacketHandler(0x24)(testkit::OpenContainerPacket(kVendor, 48));
    auto* shop = Find<CShopGump>(&CGump::IsShopGump);
    ASSERT_NE(shop, nullptr);
    // The first argument is the layer of the container holding the goods, 26 or 27. Four bottles
    // at 3 and one lamp at 40 come to 52, within the 500 set as funds below.
    shop->ChangeBuyQuantity(26, 0x40000301, 4);
    shop->ChangeBuyQuantity(27, 0x40000311, 1);
    shop->playerFunds = 500;
    shop->Layout();
    shop->billGump->Layout();
    shop->billGump->OnAccept();
    // The number of ticks decides how much of the signature is drawn, so changing it means a new
    // reference picture.
    for (int i = 0; i < 4; ++i) {
        ui.Tick();
    }
    ui.Frame();
    EXPECT_TRUE(Matches(shop, "shop_buying"));
    EXPECT_TRUE(Matches(shop->billGump, "bill_buying_signing"));
}

TEST_F(TradePictures, ShopAndBillSelling) {
    FindPacketHandler(0x9E)(
        testkit::SellListPacket(kVendor, 2,
                                {{0x40000401, testkit::kTileBottle, 0, 4, 7, "bottle"},
                                 {0x40000402, testkit::kTileBottle, 33, 2, 9, "blue bottle"}}));
    auto* shop = Find<CShopGump>(&CGump::IsShopGump);
    ASSERT_NE(shop, nullptr);
    shop->ChangeSellQuantity(1, 2);
    shop->Layout();
    ui.Frame();
    EXPECT_TRUE(Matches(shop, "shop_selling"));
    EXPECT_TRUE(Matches(shop->billGump, "bill_selling"));
}

TEST_F(TradePictures, TradeWithBothPanes) {
    world.Item(0x40000501, testkit::kTileBox, 1001, 1001);
    world.Item(0x40000502, testkit::kTileBox, 1001, 1001);
    // The goods are put in before the opening packet, one in each container at different places,
    // so the panes can be told apart.
    world.Contained(0x40000503, testkit::kTileBottle, 0x40000501, 20, 10);
    world.Contained(0x40000504, testkit::kTileBottle, 0x40000502, 40, 20);
    FindPacketHandler(0x6F)(
        testkit::SecureTradePacket(0, kVendor, 0x40000501, 0x40000502, "Trader Bob"));
    // The two flags differ, so the picture shows one ticked and one empty box.
    FindPacketHandler(0x6F)(testkit::SecureTradePacket(2, 0x40000501, 0, 1));
    auto* trade = Find<CTradeGump>(&CGump::IsTradeGump);
    ASSERT_NE(trade, nullptr);
    trade->MoveTo(100, 100, false);
    ui.Frame();
    EXPECT_TRUE(Matches(trade, "trade_both_panes"));
}

}  // namespace
}  // namespace trade_test
