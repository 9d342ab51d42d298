// The vendor shop and its bill: quantity rules, steps that grow while a button is held, the
// Shift double click, totals, vendor stock changing under a choice, entry texts, the signature
// that sends once, the request bytes, and the pair closing together.
#include "windows/world/trade/shop_gump.h"

#include <gtest/gtest.h>

#include "app/language/language.h"
#include "app/settings/game_state.h"
#include "gump/controls/button_gump.h"
#include "gump/core/gump_factory.h"
#include "net/transport/packet_dispatch.h"
#include "platform/input_state.h"
#include "testkit/shop_trade_packet_writer.h"
#include "testkit/world_packet_writer.h"
#include "tests/windows/trade/trade_fixture.h"
#include "windows/world/trade/bill_gump.h"
#include "world/objects/world_objects.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace trade_test {
namespace {

// Drives a vendor shop and its paired bill by simulated packets, clicks and ticks, then checks the
// chosen quantities, the running total, the journal and the bytes sent. A buying test places its
// goods before opening the shop; a selling test opens the pair with a single sell-list message.
// Choices live in the shop's list, while the bill holds the total and the signature, so tests
// change one window and read the other. Sending needs a click on the signature followed by enough
// ticks to finish it.
constexpr uint32_t kBottles = 0x40000301, kLamp = 0x40000302, kNone = 0x40000303,
                   kCrate = 0x40000304, kOld = 0x40000311;

// Adds a running journal to the trade fixture, because the stock tests read their messages from
// it. The journal starts after the base fixture is built and stops before the base is torn down.
class Shop : public TradeWindows {
protected:
    Shop() { Journal::Init(); }
    ~Shop() override { Journal::Shutdown(); }

    // The shop as the server opens it: the open-container message with gump 48.
    CShopGump* OpenShop() {
        // Calls the registered handler directly, so the shop is built by the same code that
        // handles a server message. Goods must already be in place. ADD_FAILURE does not end the
        // test, so callers have to check the result for null before using it.
        FindPacketHandler(0x24)(testkit::OpenContainerPacket(kVendor, 48));
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsShopGump()) {
                return static_cast<CShopGump*>(g);
            }
        }
        ADD_FAILURE() << "no shop opened";
        return nullptr;
    }
    // An empty journal gives an empty string, so a missing message shows up as a failed comparison
    // and not as a null dereference.
    std::string NewestJournalText() const {
        const CJournalEntry* e = Journal::GetNewest();
        return e ? e->text : std::string();
    }
    // The position is relative to the gump's own corner. The gump is read again for the release,
    // so it must survive the press. Two calls in a row with no tick between them count as a double
    // click.
    void ClickAt(const CGump* g, int32_t x, int32_t y) {
        ui.LeftDown(g->x + x, g->y + y);
        ui.LeftUp(g->x + x, g->y + y);
    }
    size_t Mark() const { return Sent().size(); }
    // Takes a mark from an earlier Mark() call and returns what was sent since. The bytes are held
    // in one local copy so that both iterators belong to the same container.
    Bytes SentFrom(size_t mark) const {
        const Bytes all = Sent();
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }
};

TEST_F(Shop, BuyQuantitiesKeepToTheStockTheSingleResaleGoodAndTheCap) {
    Good(kBottles, stock, 10, 5, 3, "bottle");
    Good(kNone, stock, 20, 0, 3, "empty");
    Good(kCrate, stock, 30, 1500, 1, "crate");
    Good(kOld, resale, 10, 7, 9, "old lamp");
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The steps are cumulative: each one starts from the quantity the previous step left for that
    // serial, so their order matters. For the bottles the choice runs 0, 3, 5, 3, 0 against a
    // stock of 5. An expected 0 also stands for a good that is not in the list.
    struct Step {
        uint8_t layer;
        uint32_t serial;
        int32_t delta;
        uint16_t expected;
    };
    const Step steps[] = {
        {26, kBottles, 0, 0},                             // nothing to add
        {26, kBottles, 3, 3},     {26, kBottles, 10, 5},  // the stock caps
        {26, kBottles, -2, 3},    {26, kBottles, -3, 0},  // 0 removes the entry
        {26, kNone, 1, 0},                                // no stock, no entry
        {27, kOld, 5, 1},         {27, kOld, 3, 1},       // resale goods come once
        {26, kCrate, 1500, 1500},                         // a new entry: the stock only
        {26, kCrate, 1, 999},                             // adding to it: the 999 cap
    };
    for (const Step& s : steps) {
        shop->ChangeBuyQuantity(s.layer, s.serial, s.delta);
        EXPECT_EQ(shop->FindChosenItem(s.serial), s.expected)
            << std::hex << s.serial << " by " << std::dec << s.delta;
    }
    // Only the resale lamp and the crates are left to pay for: 1 * 9 + 999 * 1 = 1008. Bottles
    // that went back to 0 must add nothing.
    EXPECT_EQ(shop->billGump->total, 1 * 9u + 999 * 1u);
}

TEST_F(Shop, SellQuantitiesKeepToTheRowAndTotalsDoNotOverflow) {
    FindPacketHandler(0x9E)(
        testkit::SellListPacket(kVendor, 2,
                                {{0x40000401, testkit::kTileBottle, 0, 4, 0xFFFF, "bottle"},
                                 {0x40000402, testkit::kTileBottle, 0, 2000, 0xFFFF, "glass"}}));
    CShopGump* shop = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsShopGump()) {
            shop = static_cast<CShopGump*>(g);
        }
    }
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->sellList);
    // Sell choices are addressed by row index, not by serial. Asking for 9 of a row that holds 4
    // gives 4.
    shop->ChangeSellQuantity(0, 9);
    EXPECT_EQ(shop->FindChosenItem(0x40000401), 4);
    shop->ChangeSellQuantity(1, 2000);
    // The first 2000 is a new entry, bounded by the row's amount alone. Adding 1 to it applies the
    // 999 cap, so the quantity falls from 2000 to 999.
    shop->ChangeSellQuantity(1, 1);
    EXPECT_EQ(shop->FindChosenItem(0x40000402), 999);
    shop->ChangeSellQuantity(7, 1);  // no such row
    EXPECT_EQ(shop->shoppingList.size(), 2u);
    // The price is the largest 16-bit value, so the total is 1003 * 65535 = 65731605, far beyond
    // what a 16-bit sum could hold.
    EXPECT_EQ(shop->billGump->total, (4u + 999u) * 0xFFFFu);
}

TEST_F(Shop, AHeldIncreaseButtonStepsFasterAndFaster) {
    // The stock of 5000 lies well above 999, so it is the cap and not the stock that ends the
    // climb.
    Good(kCrate, stock, 10, 5000, 1, "crate");
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // A double click on the first row moves one into the bill.
    ClickAt(shop, 100, 80);
    ClickAt(shop, 100, 80);
    ASSERT_EQ(shop->FindChosenItem(kCrate), 1);
    CBillGump* bill = shop->billGump;
    ASSERT_EQ(bill->rowButtons.size(), 1u);
    // The button's position is relative to the bill, hence the sum of both below. The pointer is
    // used again for the release, so the row's button has to outlive all the quantity changes in
    // between.
    const CGump* up = bill->rowButtons[0].increase;
    ui.LeftDown(bill->x + up->x + 4, bill->y + up->y + 4);
    std::vector<int32_t> steps;
    // This baseline is read after the press, so the recorded steps are the changes seen over
    // ticks. Ticks that change nothing are left out, which keeps zeros from spoiling the sorted
    // check.
    int32_t last = shop->FindChosenItem(kCrate);
    for (int i = 0; i < 160; ++i) {
        ui.Tick();
        const int32_t now = shop->FindChosenItem(kCrate);
        if (now != last) {
            steps.push_back(now - last);
        }
        last = now;
    }
    ui.LeftUp(bill->x + up->x + 4, bill->y + up->y + 4);
    ASSERT_FALSE(steps.empty());
    std::string shown;
    for (int32_t step : steps) {
        shown += std::to_string(step) + " ";
    }
    // The last step stops at the cap.
    steps.pop_back();
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << shown;
    // The press moves 1; a tick's repeats move 2, 5 and then 10 at a time each.
    EXPECT_EQ(steps.front(), 1) << shown;
    EXPECT_GE(steps.back(), 10) << shown;
    EXPECT_EQ(last, 999) << "the cap holds while the button is held";
}

TEST_F(Shop, AShiftDoubleClickTakesTheWholeStack) {
    Good(kCrate, stock, 10, 1500, 1, "crate");
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Shift has to be down across both clicks. The 1500 taken is above 999 because a new entry is
    // limited by the stock only.
    ui.HoldKey(platform::kVkShift, true);
    ClickAt(shop, 100, 80);
    ClickAt(shop, 100, 80);
    ui.HoldKey(platform::kVkShift, false);
    EXPECT_EQ(shop->FindChosenItem(kCrate), 1500);
}

TEST_F(Shop, StockChangesLowerOrDropTheChoiceWithAMessage) {
    Good(kBottles, stock, 10, 5, 3, "bottle");
    Good(kLamp, stock, 20, 2, 8, "lamp");
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->ChangeBuyQuantity(26, kBottles, 4);
    shop->ChangeBuyQuantity(26, kLamp, 2);
    EXPECT_EQ(shop->billGump->total, 4 * 3u + 2 * 8u);

    // The world model reports a change of the stock's amount.
    FindObjectBySerial(kBottles)->amount = 2;
    shop->OnVendorItemChanged(kBottles);
    EXPECT_EQ(shop->FindChosenItem(kBottles), 2);
    EXPECT_NE(NewestJournalText().find("dropped to quantity (2)."), std::string::npos)
        << NewestJournalText();
    // Here the delete message alone must reach the shop, with no direct call from the test. The
    // lamp's 2 * 8 leaves the total, and the bottles' 2 * 3 = 6 remains.
    FindPacketHandler(0x1D)(testkit::DeleteObjectPacket(kLamp));
    EXPECT_EQ(shop->FindChosenItem(kLamp), 0);
    EXPECT_EQ(NewestJournalText(), "Item removed from shopping list.");
    EXPECT_EQ(shop->billGump->total, 2 * 3u);
}

// The server restates a chosen good in the stock (0x25): a lower amount lowers the choice, a
// higher one keeps it, and the good keeps the price its vendor's price list gave it.
TEST_F(Shop, AnAmountUpdateOfAChosenGoodLowersItsChoice) {
    Good(kBottles, stock, 10, 5, 3, "bottle");
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->ChangeBuyQuantity(26, kBottles, 4);
    // The higher amount comes first, while the choice is still 4, to show that 9 leaves it alone.
    // After the drop to 3 that could no longer be seen.
    for (auto [amount, chosen] : {std::pair{uint16_t{9}, 4}, {uint16_t{3}, 3}}) {
        FindPacketHandler(0x25)(testkit::ContainerItemPacket(
            {kBottles, testkit::kTileBottle, 0, amount, 10, 10, kStock, 0}));
        EXPECT_EQ(shop->FindChosenItem(kBottles), chosen) << amount;
        EXPECT_EQ(FindObjectBySerial(kBottles)->shopPrice, 3u) << amount;
    }
    EXPECT_NE(NewestJournalText().find("dropped to quantity (3)."), std::string::npos)
        << NewestJournalText();
    EXPECT_EQ(shop->billGump->total, 3 * 3u);
}

TEST_F(Shop, EntryTextsFollowTheLanguage) {
    EXPECT_EQ(ShopEntryText(0, "bottle", 5), u"bottle at 5gp");
    // A price of 4000000000 does not fit a signed 32-bit number, so it must be formatted as
    // unsigned. An empty name still yields a leading space.
    EXPECT_EQ(ShopEntryText(0, "", 4000000000u), u"  at 4000000000gp");
    SetUserLanguageCode("ENU");
    EXPECT_EQ(ShopPriceSuffix(7), u" at 7 gp");
    SetUserLanguageCode("deu");
    EXPECT_EQ(ShopPriceSuffix(7), u" : 7");
    // The language code stays set after the call, so it is switched back from "deu" before the
    // test goes on.
    SetUserLanguageCode("enu");
    // Zero is the answer for a name that is not a usable number: a leading zero, a stray letter, a
    // value beyond 32 bits or no text at all. The name "0" gives the same result.
    for (auto [name, id] : {std::pair{"1020001", 1020001u},
                            {"0123", 0u},
                            {"12a", 0u},
                            {"0", 0u},
                            {"99999999999", 0u},
                            {"", 0u}}) {
        EXPECT_EQ(ShopNumericName(name), id) << name;
    }
}

TEST_F(Shop, SigningSendsOnceWhenTheSignatureIsWhole) {
    Good(kBottles, stock, 10, 5, 3, "bottle");
    Good(kOld, resale, 10, 1, 9, "old lamp");
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->ChangeBuyQuantity(26, kBottles, 2);
    shop->ChangeBuyQuantity(27, kOld, 1);
    CBillGump* bill = shop->billGump;
    const size_t mark = Mark();
    ClickAt(bill, 44, 206);
    ASSERT_TRUE(bill->signing);
    // The signature grows by 6 per tick, and the division rounds up so that a partial last step
    // counts as a tick. A width of 60 needs 10 ticks, and 61 needs 11.
    const int32_t updates = (bill->SignatureWidth() + 5) / 6;
    for (int i = 0; i < updates - 1; ++i) {
        ui.Tick();
    }
    EXPECT_EQ(SentFrom(mark), Bytes{}) << "not before the signature is whole";
    ui.Tick();
    // The length 0x0016 is 22: an 8-byte head with the vendor's serial, then 7 bytes per good for
    // its layer, serial and quantity. Numbers go out high byte first.
    EXPECT_EQ(SentFrom(mark), (Bytes{0x3B, 0x00, 0x16, 0x00, 0x00, 0x02, 0x00, 0x02,  //
                                     26,   0x40, 0x00, 0x03, 0x01, 0x00, 0x02,        //
                                     27,   0x40, 0x00, 0x03, 0x11, 0x00, 0x01}));
    EXPECT_TRUE(shop->transactionPending);
    // More ticks after the send show that a finished signature does not send again while the
    // transaction is pending.
    for (int i = 0; i < 30; ++i) {
        ui.Tick();
    }
    EXPECT_EQ(SentFrom(mark).size(), 22u) << "sent once";

    // The server's end of the purchase with flag 1 opens the pair again.
    FindPacketHandler(0x3B)(testkit::EndBuyPacket(kVendor, 1));
    // Ending the purchase this way releases the pending state but keeps both choices in the list.
    EXPECT_FALSE(shop->transactionPending);
    EXPECT_EQ(shop->shoppingList.size(), 2u);
}

TEST_F(Shop, AListClearedWhileSigningSendsEmpty) {
    Good(kBottles, stock, 10, 5, 3, "bottle");
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->ChangeBuyQuantity(26, kBottles, 2);
    CBillGump* bill = shop->billGump;
    const size_t mark = Mark();
    ClickAt(bill, 44, 206);
    // The second click empties the list while the signature is still running. The signature
    // carries on to its end, and the message is then just the 8-byte head, with no goods.
    ClickAt(bill, 214, 207);
    EXPECT_TRUE(shop->shoppingList.empty());
    for (int i = 0; i < 30; ++i) {
        ui.Tick();
    }
    EXPECT_EQ(SentFrom(mark), (Bytes{0x3B, 0x00, 0x08, 0x00, 0x00, 0x02, 0x00, 0x02}));
}

TEST_F(Shop, ASellListSendsItsChoicesWhole) {
    std::vector<testkit::SellEntrySpec> rows;
    for (uint32_t i = 0; i < 300; ++i) {
        rows.push_back({0x40001000 + i, testkit::kTileBottle, 0, 3, 2, "bottle"});
    }
    FindPacketHandler(0x9E)(testkit::SellListPacket(kVendor, 300, rows));
    CBillGump* bill = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsBillGump()) {
            bill = static_cast<CBillGump*>(g);
        }
    }
    ASSERT_NE(bill, nullptr);
    for (uint16_t i = 0; i < 300; ++i) {
        // Quantities cycle through 1, 2 and 3, which stay within each row's amount of 3, so none
        // is cut down and a shifted row would show in the bytes.
        bill->shop->ChangeSellQuantity(i, 1 + i % 3);
    }
    const size_t mark = Mark();
    ClickAt(bill, 44, 206);
    for (int i = 0; i < 30; ++i) {
        ui.Tick();
    }
    const Bytes sent = SentFrom(mark);
    // The size is 9 + 6 * 300 = 1809, or 0x0711, the length in the head; the count 300 appears as
    // 0x012C. The last row is index 299: serial 0x4000112B with quantity 1 + 299 % 3 = 3.
    ASSERT_EQ(sent.size(), 9u + 6u * 300u);
    EXPECT_EQ((Bytes(sent.begin(), sent.begin() + 15)),
              (Bytes{0x9F, 0x07, 0x11, 0x00, 0x00, 0x02, 0x00, 0x01, 0x2C, 0x40, 0x00, 0x10, 0x00,
                     0x00, 0x01}));
    EXPECT_EQ((Bytes(sent.end() - 6, sent.end())), (Bytes{0x40, 0x00, 0x11, 0x2B, 0x00, 0x03}));
}

TEST_F(Shop, ABuyListLongerThanTheOldBufferIsSentWhole) {
    for (uint32_t i = 0; i < 300; ++i) {
        Good(0x40002000 + i, stock, static_cast<int32_t>(i), 2, 1, "bottle");
    }
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    for (uint32_t i = 0; i < 300; ++i) {
        shop->ChangeBuyQuantity(26, 0x40002000 + i, 1);
    }
    const size_t mark = Mark();
    ClickAt(shop->billGump, 44, 206);
    for (int i = 0; i < 30; ++i) {
        ui.Tick();
    }
    // With 7 bytes per good the message is 8 + 2100 = 2108 bytes, so a list cut short anywhere
    // would change the size.
    EXPECT_EQ(SentFrom(mark).size(), 8u + 7u * 300u);
}

TEST_F(Shop, EitherWindowClosesBoth) {
    CShopGump* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    CBillGump* bill = shop->billGump;
    ui.RightDown(bill->x + 100, bill->y + 20);
    ui.RightUp(bill->x + 100, bill->y + 20);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);

    // The first pair is gone from the gump list, so the shop pointer must be taken afresh. This
    // time the shop is deleted directly, to check the closing from the other side.
    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    delete shop;
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
    EXPECT_TRUE(Sent().empty()) << "closing sends nothing";
}

}  // namespace
}  // namespace trade_test
