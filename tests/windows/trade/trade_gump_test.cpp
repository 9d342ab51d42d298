// The secure trade window: panes over the server's trade containers, the accept box that asks
// and changes only on the server's update, cancels, close-all passing it by, and containers
// going under it.
#include "windows/world/trade/trade_gump.h"

#include <gtest/gtest.h>

#include "gump/controls/toggle_control.h"
#include "gump/core/gump_factory.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/shop_trade_packet_writer.h"
#include "testkit/world_packet_writer.h"
#include "tests/windows/trade/trade_fixture.h"
#include "windows/character/items/container_gump.h"
#include "world/objects/world_objects.h"

namespace trade_test {
namespace {

// Drives the secure trade window through the packets the server would send and the mouse clicks a
// player would make. A test puts the two trade containers into the world, feeds a 0x6F packet to
// its handler, then clicks the window and compares the queued bytes with the packet it expects.
// The containers must exist before the opening packet, because the panes are built from them.
// Further 0x6F packets and a 0x1D packet then update the window, close it or take a container
// away.
constexpr uint32_t kMine = 0x40000501, kTheirs = 0x40000502;
constexpr uint16_t kTradeBox = testkit::kTileBox;

class Trade : public TradeWindows {
protected:
    // Creates both containers first, then opens the window by packet and searches the top-level
    // gumps for it. The cast is sound because IsTradeGump is tested just before. A miss records a
    // failure and returns null, so callers assert on the result before using it.
    CTradeGump* Open(std::optional<std::string> name = "Trader Bob") {
        world.Item(kMine, kTradeBox, 1001, 1001);
        world.Item(kTheirs, kTradeBox, 1001, 1001);
        FindPacketHandler(0x6F)(testkit::SecureTradePacket(0, kVendor, kMine, kTheirs, name));
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsTradeGump()) {
                return static_cast<CTradeGump*>(g);
            }
        }
        ADD_FAILURE() << "no trade window";
        return nullptr;
    }
    // The box lies relative to the window, so both offsets are added; the extra 4 pixels put the
    // pointer inside the picture. Index 0 is the player's own box.
    void ClickBox(const CTradeGump* trade) {
        const ToggleControl* box = trade->acceptBoxes[0];
        ui.LeftDown(trade->x + box->x + 4, trade->y + box->y + 4);
        ui.LeftUp(trade->x + box->x + 4, trade->y + box->y + 4);
    }
    // The point is left of the own pane, which starts at x 46, so the window itself gets the
    // press.
    void RightClick(const CTradeGump* trade) {
        ui.RightDown(trade->x + 20, trade->y + 150);
        ui.RightUp(trade->x + 20, trade->y + 150);
    }
    // Compares addresses and does not read through the argument, so it can be asked about a window
    // that has already been deleted.
    static bool IsOpen(const CGump* window) {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g == window) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(Trade, OpensWithBothPanesAndTheNames) {
    CTradeGump* trade = Open(std::string(40, 'x'));
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(vendor->tradeGump, trade);
    EXPECT_EQ(trade->partnerName, std::string(30, 'x')) << "the name is read within its 30 bytes";
    ASSERT_NE(trade->ownPane, nullptr);
    ASSERT_NE(trade->partnerPane, nullptr);
    EXPECT_EQ((std::array{trade->ownPane->x, trade->ownPane->y, trade->partnerPane->x,
                          trade->partnerPane->y}),
              (std::array{46, 88, 192, 71}));
    EXPECT_EQ(trade->ownPane->tradeWindow, trade);
    EXPECT_EQ(static_cast<CContainerItem*>(FindObjectBySerial(kMine))->containerGump,
              trade->ownPane);
}

TEST_F(Trade, TheAcceptBoxAsksAndChangesOnlyOnTheServersUpdate) {
    CTradeGump* trade = Open();
    ASSERT_NE(trade, nullptr);
    ClickBox(trade);
    // The length is 0x11, 17 bytes. Action 2 is followed by the serial of the player's own
    // container and a 32-bit 1 for ticked.
    EXPECT_EQ(Sent(), (Bytes{0x6F, 0x00, 0x11, 0x02, 0x40, 0x00, 0x05, 0x01, 0x00, 0x00, 0x00, 0x01,
                             0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(trade->acceptBoxes[0]->checked, 0);
    FindPacketHandler(0x6F)(testkit::SecureTradePacket(2, kMine, 1, 1));
    EXPECT_EQ(trade->acceptBoxes[0]->checked, 1);
    EXPECT_EQ(trade->acceptBoxes[1]->checked, 1);
    // Unticking asks with 0.
    ClickBox(trade);
    const Bytes sent = Sent();
    ASSERT_EQ(sent.size(), 34u);
    // The second packet starts at byte 17, and its offset 11 is the low byte of the wanted state.
    EXPECT_EQ(sent[17 + 11], 0x00);
    EXPECT_EQ(trade->acceptBoxes[0]->checked, 1);
    // The partner's box only shows.
    const ToggleControl* theirs = trade->acceptBoxes[1];
    ui.LeftDown(trade->x + theirs->x + 4, trade->y + theirs->y + 4);
    ui.LeftUp(trade->x + theirs->x + 4, trade->y + theirs->y + 4);
    EXPECT_EQ(trade->acceptBoxes[1]->checked, 1);
    EXPECT_EQ(Sent().size(), 34u);
}

TEST_F(Trade, RightClicksCancelUntilTheServerCloses) {
    CTradeGump* trade = Open();
    ASSERT_NE(trade, nullptr);
    const Bytes cancel{0x6F, 0x00, 0x11, 0x01, 0x40, 0x00, 0x05, 0x01, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    RightClick(trade);
    RightClick(trade);
    Bytes twice = cancel;
    twice.insert(twice.end(), cancel.begin(), cancel.end());
    // The first cancel leaves the window up, so the second click sends the same 17 bytes again.
    EXPECT_EQ(Sent(), twice);
    EXPECT_TRUE(IsOpen(trade));
    CloseAllClosableGumps();
    EXPECT_TRUE(IsOpen(trade)) << "close-all leaves the trade";
    // The close names the partner's container, where the cancels named the player's own; either
    // serial must lead to this window.
    FindPacketHandler(0x6F)(testkit::SecureTradePacket(1, kTheirs, 0, 0));
    EXPECT_FALSE(IsOpen(trade));
    EXPECT_EQ(vendor->tradeGump, nullptr);
    EXPECT_EQ(FindObjectBySerial(kMine), nullptr) << "the trade containers go with the window";
    EXPECT_EQ(FindObjectBySerial(kTheirs), nullptr);
}

TEST_F(Trade, WithoutItsOwnPaneARightClickCloses) {
    // The packet goes in without Open, so neither container exists and the window comes up without
    // its own pane.
    FindPacketHandler(0x6F)(testkit::SecureTradePacket(0, kVendor, kMine, kTheirs, "Bob"));
    CTradeGump* trade = static_cast<CTradeGump*>(GetTopLevelGumps());
    ASSERT_TRUE(trade && trade->IsTradeGump());
    EXPECT_EQ(trade->ownPane, nullptr);
    ClickBox(trade);
    EXPECT_TRUE(Sent().empty()) << "no own pane: the box asks nothing";
    RightClick(trade);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Trade, AContainerDeletedUnderTheWindowLeavesNothingDangling) {
    CTradeGump* trade = Open();
    ASSERT_NE(trade, nullptr);
    FindPacketHandler(0x1D)(testkit::DeleteObjectPacket(kMine));
    EXPECT_EQ(trade->ownPane, nullptr);
    ASSERT_NE(trade->partnerPane, nullptr);
    // Draws once with one pane gone, so a stale pointer to it would be used here.
    ui.Frame();
    RightClick(trade);
    EXPECT_FALSE(IsOpen(trade)) << "the own pane gone, the right click closes at once";
    EXPECT_EQ(FindObjectBySerial(kTheirs), nullptr);
}

}  // namespace
}  // namespace trade_test
