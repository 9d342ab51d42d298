// The container window as the player meets it: opened by the server's open-container message,
// filled by the contents message, drawn in real frames (the first item on top, piles twice, the
// hovered item in hue 53), the clicks told apart under the double-click time (look, use, lift,
// the context menu), drops into the container, onto a container or a matching pile inside it
// with their exact bytes, the sounds, and what closing forgets.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/settings/settings.h"
#include "container_fixture.h"
#include "gump/core/input_routing.h"
#include "testkit/scoped_value.h"
#include "testkit/sound_listener.h"
#include "testkit/sound_writer.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"

namespace view_test {
namespace {

using testkit::WorldFixture;

// Looks the sounds up by gump id alone, with no window or data files. A result of 0 means the art
// is silent, as for the box's gump 9.
TEST(ContainerSounds, EachArtHasItsOpeningAndClosingSound) {
    struct Case {
        int32_t gump, opening, closing;
    };
    // The ids from 263 to 268 pin the borders between groups: 263 and 268 give 47 and 46, 264
    // gives 79 and 88, while 265 and 267 give 45 and 44. Widening one group by a single id would
    // break a neighbour.
    const Case cases[] = {{60, 72, 88},  {61, 72, 88},  {62, 47, 46},      {263, 47, 46},
                          {268, 47, 46}, {63, 79, 88},  {264, 79, 88},     {66, 45, 44},
                          {75, 45, 44},  {267, 45, 44}, {10851, 391, 457}, {9, 0, 0},
                          {64, 0, 0},    {2330, 0, 0},  {264 + 1, 45, 44}, {271, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetContainerSound(c.gump, true), c.opening) << c.gump;
        EXPECT_EQ(GetContainerSound(c.gump, false), c.closing) << c.gump;
    }
}

TEST_F(ContainerWindow, TheFirstItemLiesOnTopPilesShowTwiceAndTheHoveredOneIsHighlighted) {
    CContainerGump* window = Open();
    ASSERT_NE(window, nullptr);
    ui.Frame();
    // Takes window coordinates, so the checks hold wherever the window was placed.
    auto shown = [&](int32_t x, int32_t y) {
        const auto [sx, sy] = At(window, x, y);
        return ui.ShownPixel(sx, sy);
    };
    // Asks the window's own hit test, which has to agree with the drawing order: what is seen on
    // top is also what is hit.
    auto serialAt = [&](int32_t x, int32_t y) {
        const CItem* item = window->ItemAt(x, y);
        return item ? item->serial : 0;
    };
    // Apple and pile both start at (40, 100). The apple is 12 wide and ends at x 51; the pile's 8
    // pixel picture drawn again 5 further on reaches x 52. So (41, 101) shows the apple, and (52,
    // 110) can only be the second bottle.
    EXPECT_EQ(shown(41, 101), kAppleColour) << "the apple, first in the list, covers the pile";
    EXPECT_EQ(shown(52, 110), kGrey) << "the pile's second picture, 5 pixels lower right";
    EXPECT_EQ(shown(101, 131), kHueColourBase + 33) << "hue 33 is the table's entry 32";
    EXPECT_EQ(shown(30, 30), kArtColour);
    EXPECT_EQ(serialAt(41, 101), kApple);
    EXPECT_EQ(serialAt(52, 110), kPile) << "hit through the pile's second picture";
    EXPECT_EQ(serialAt(2, 2), 0u);
    EXPECT_TRUE(testkit::MatchesReference(Shown(window), QM_WORLD_REFERENCE_DIR,
                                          QM_WORLD_OUTPUT_DIR, "container_overlapping_items"));

    // This point lies in the apple and in the pile's second picture, so the highlight must go to
    // the upper item. The tick after the move lets the hover change before the frame is drawn.
    const auto [ax, ay] = At(window, 45, 105);
    ui.MoveMouse(ax, ay);
    ui.Tick(0);
    ui.Frame();
    // A flat hue's colour is the base plus its entry plus one: entry 32 gave base + 33 above, and
    // entry 53 gives base + 54.
    EXPECT_EQ(shown(41, 101), kHueColourBase + 54) << "the item under the pointer in entry 53";
    EXPECT_TRUE(testkit::MatchesReference(Shown(window), QM_WORLD_REFERENCE_DIR,
                                          QM_WORLD_OUTPUT_DIR, "container_hovered_item"));
    // Still inside the 180 x 220 window but clear of its items, so the highlight has to end
    // without the pointer leaving the window.
    ui.MoveMouse(window->x + 170, window->y + 210);
    ui.Tick(0);
    ui.Frame();
    EXPECT_EQ(shown(41, 101), kAppleColour) << "drawn as it is once the pointer left";
}

// The backpack's picture (gump 60) is laid down small by its minimize area and drawn as its
// small picture.
TEST_F(ContainerWindow, TheBackpackIsLaidDownSmallAndDrawnSo) {
    // The contents message sent by Open creates the bag, which must exist before it can be opened
    // as a container itself.
    Open();
    Feed(testkit::OpenContainerPacket(kBag, kBackpackGump));
    CGump* pack = static_cast<CContainerItem*>(FindObjectBySerial(kBag))->containerGump;
    ASSERT_NE(pack, nullptr);
    pack->x = 300;
    pack->y = 100;
    // (110, 170) is inside the minimize area, 103, 161 to 123, 180.
    const auto [mx, my] = At(pack, 110, 170);
    ui.Click(mx, my);
    // A single click is held back until the double-click time has run out, so the window is not
    // minimized before this.
    SettleClick();
    ASSERT_TRUE(pack->minimized);
    ui.Frame();
    // The full picture is transparent at (2, 2), so the pack colour there already proves that
    // picture 80 is drawn. Its right half, from x 20 on, is grey.
    EXPECT_EQ(ui.ShownPixel(pack->x + 2, pack->y + 2), kPackColour);
    EXPECT_EQ(ui.ShownPixel(pack->x + 30, pack->y + 2), kGrey);
    // The small picture's place.
    testkit::PixelRegion small = Shown(pack);
    // The region is cut to the 40 x 30 of the small picture, so the reference holds nothing of
    // what lies around it.
    small.width = 40;
    small.height = 30;
    EXPECT_TRUE(testkit::MatchesReference(small, QM_WORLD_REFERENCE_DIR, QM_WORLD_OUTPUT_DIR,
                                          "container_backpack_minimized"));
}

// The backpack's picture plays 72 on opening and 88 on closing; the box's picture (gump 9) is
// silent.
TEST_F(ContainerWindow, TheBackpackSoundsOnOpeningAndClosingAndTheBoxIsSilent) {
    testkit::IndexedFileWriter sounds;
    for (const int32_t id : {72, 88}) {
        testkit::AddSound(sounds, id, "pack.wav", std::vector<int16_t>(2000, 3000));
    }
    const testkit::IndexedFiles files = sounds.Build();
    world.dir.Write("soundidx.mul", files.index);
    world.dir.Write("sound.mul", files.data);
    // The fixture's constructor opened the data files before the sound files were written. They
    // are opened anew so that the sounds can be found.
    CloseDataFiles();
    OpenDataFiles();
    testkit::SoundListener listener;
    ASSERT_NE(Open(), nullptr);
    // Checked before the backpack opens, since that plays the same sound 72 and would hide a box
    // that was not silent.
    EXPECT_FALSE(listener.Heard(72)) << "the box";
    Feed(testkit::OpenContainerPacket(kBag, kBackpackGump));
    CGump* pack = static_cast<CContainerItem*>(FindObjectBySerial(kBag))->containerGump;
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(listener.Heard(72)) << "opening";
    EXPECT_FALSE(listener.Heard(88));
    // The box's window is open too. With the backpack in front, the right click reaches it and not
    // a window lying over it.
    pack->BringToFront(false);
    const auto [x, y] = At(pack, 80, 20);
    ui.RightDown(x, y);
    ui.RightUp(x, y);
    // The bag object outlives its window, because the box that holds it is still open; only its
    // link to the window is cleared.
    ASSERT_EQ(static_cast<CContainerItem*>(FindObjectBySerial(kBag))->containerGump, nullptr);
    EXPECT_TRUE(listener.Heard(88)) << "closing";
}

TEST_F(ContainerWindow, ClicksAreToldApartByTheDoubleClickTime) {
    struct Case {
        const char* name;
        int32_t moveBy;   // pixels moved while held, 0 for none
        uint32_t holdMs;  // time held before the release
        bool doubleClick;
        bool dead;
        Bytes expected;  // the one request sent, empty for none
    };
    // Each request is an id and the item's serial, here the apple's 0x40000101. The lift also
    // carries the amount in two bytes, 1.
    const Bytes lift{0x07, 0x40, 0x00, 0x01, 0x01, 0x00, 0x01};
    const Bytes use{0x06, 0x40, 0x00, 0x01, 0x01};
    const Bytes look{0x09, 0x40, 0x00, 0x01, 0x01};
    const Case cases[] = {
        {"a hold past the double-click time lifts", 0, 700, false, false, lift},
        {"a move of 5 pixels lifts", 5, 50, false, false, lift},
        {"a move of 4 pixels is still a click", 4, 50, false, false, look},
        {"a double click uses", 0, 50, true, false, use},
        {"a dead player's double click does nothing", 0, 50, true, true, {}},
    };
    for (const Case& c : cases) {
        CContainerGump* window = Open();
        ASSERT_NE(window, nullptr);
        // Set after Open, and put back at the end of the pass so that the next case starts with a
        // living player.
        g_Player->dead = c.dead ? 1 : 0;
        const auto [x, y] = At(window, 45, 105);
        ui.MoveMouse(x, y);
        ui.Tick(0);
        ui.LeftDown(x, y);
        // Only the first click and the second press happen here. The release further down, shared
        // by all cases, completes the double click.
        if (c.doubleClick) {
            ui.LeftUp(x, y);
            world.Advance(50);
            ui.Tick(0);
            ui.LeftDown(x, y);
        }
        if (c.moveBy) {
            ui.MoveMouse(x + c.moveBy, y);
        }
        world.Advance(c.holdMs);
        // Ticked while the button is still down: a hold has to be noticed as a lift before the
        // release could turn it into a click.
        ui.Tick(0);
        ui.LeftUp(x + c.moveBy, y);
        // A look is sent only after the double-click time, so the requests are collected after
        // this wait. It also shows that a double click sends no look besides the use.
        SettleClick();
        std::vector<Bytes> requests;
        // Other messages may go out meanwhile. Only use, lift and look are compared, with their
        // number and order.
        for (const Bytes& b : sent) {
            if (b[0] == 0x06 || b[0] == 0x07 || b[0] == 0x09) {
                requests.push_back(b);
            }
        }
        EXPECT_EQ(requests,
                  c.expected.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.expected})
            << c.name;
        g_Player->dead = 0;
        // The cases share one fixture: an apple left in hand or an open window would change what
        // the next one does.
        CloseAllWindows();
        ClearHeldItem();
    }
}

TEST_F(ContainerWindow, ShiftAtTheReleaseAsksForTheContextMenuAsTheSettingSays) {
    // The fixture's destructor sets these flags back to 0.
    SetLoginFlags(1u << 3);
    for (const bool shift : {false, true}) {
        for (const uint8_t setting : {uint8_t{0}, uint8_t{1}}) {
            testkit::ScopedValue<uint8_t> shiftForContext(g_ShiftForContext, setting);
            CContainerGump* window = Open();
            ASSERT_NE(window, nullptr);
            const auto [x, y] = At(window, 45, 105);
            ui.HoldKey(platform::kVkShift, shift);
            ui.Click(x, y);
            // Shift is let go before the waiting click is carried out, so the result depends on
            // its state at the release and not on its state when the delay ends.
            ui.HoldKey(platform::kVkShift, false);
            SettleClick();
            const bool asked = !SentWithId(0xBF).empty();
            // The menu is asked for when Shift and the setting agree: setting 0 wants a plain
            // click, setting 1 wants Shift held.
            EXPECT_EQ(asked, shift == (setting != 0)) << shift << " " << int{setting};
            EXPECT_EQ(SentWithId(0x09).size(), 1u) << "the look goes out in every case";
            CloseAllWindows();
        }
    }
}

// Lifts the item at a window point with Shift held (a whole pile, no amount picker) and drops it
// at another.
void LiftAndDrop(testkit::GumpHarness& ui, WorldFixture& world, const CGump* window, int32_t fx,
                 int32_t fy, int32_t tx, int32_t ty) {
    const int32_t x = window->x, y = window->y;
    ui.MoveMouse(x + fx, y + fy);
    ui.Tick(0);
    ui.HoldKey(platform::kVkShift, true);
    ui.LeftDown(x + fx, y + fy);
    // 8 pixels is beyond the 4 that still count as a click, so the item is lifted at once instead
    // of after the double-click time.
    ui.MoveMouse(x + fx + 8, y + fy);
    world.Advance(40);
    ui.Tick(0);
    // Let go only after the tick that carries out the lift; earlier, the pile would not be taken
    // whole without asking for an amount.
    ui.HoldKey(platform::kVkShift, false);
    // The tick after this move brings the pointer's target up to date, so the press that follows
    // drops at the new point.
    ui.MoveMouse(x + tx, y + ty);
    world.Advance(40);
    ui.Tick(0);
    ui.LeftDown(x + tx, y + ty);
    ui.LeftUp(x + tx, y + ty);
}

TEST_F(ContainerWindow, ADroppedItemGoesIntoTheContainerAPileOrAContainerInside) {
    struct Case {
        const char* name;
        int32_t fromX, fromY, toX, toY;
        Bytes expected;
    };
    // A drop is 0x08, the item's serial, x and y in two bytes each, a zero byte and the receiver's
    // serial. At the right and bottom the corner is limited to 124 - 12 = 112 (0x70) and 196 - 12
    // = 184 (0xB8). The bag gets 0xFFFF for both, leaving the place open, while a matching pile
    // gets its own position, 60 and 170. Lifting at (45, 105) takes the apple, at (52, 110) the
    // pile under it.
    const Case cases[] = {
        // Centred on the point: 12 x 12 at (90, 120) puts its corner at (84, 114).
        {"into the box at the point",
         45,
         105,
         90,
         120,
         {0x08, 0x40, 0x00, 0x01, 0x01, 0x00, 0x54, 0x00, 0x72, 0x00, 0x40, 0x00, 0x01, 0x00}},
        // The left and top rules come last and win at the area's corner.
        {"clamped into the area's corner",
         45,
         105,
         10,
         90,
         {0x08, 0x40, 0x00, 0x01, 0x01, 0x00, 0x14, 0x00, 0x55, 0x00, 0x40, 0x00, 0x01, 0x00}},
        {"clamped at the area's right and bottom",
         45,
         105,
         170,
         215,
         {0x08, 0x40, 0x00, 0x01, 0x01, 0x00, 0x70, 0x00, 0xB8, 0x00, 0x40, 0x00, 0x01, 0x00}},
        {"onto the bag inside",
         45,
         105,
         105,
         165,
         {0x08, 0x40, 0x00, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x40, 0x00, 0x01, 0x04}},
        {"a pile onto one of its kind",
         52,
         110,
         62,
         172,
         {0x08, 0x40, 0x00, 0x01, 0x02, 0x00, 0x3C, 0x00, 0xAA, 0x00, 0x40, 0x00, 0x01, 0x07}},
        // The pile's picture is 13 x 13 with its second copy.
        {"a pile onto another hue goes in at the point",
         52,
         110,
         102,
         132,
         {0x08, 0x40, 0x00, 0x01, 0x02, 0x00, 0x60, 0x00, 0x7E, 0x00, 0x40, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        CContainerGump* window = Open();
        ASSERT_NE(window, nullptr);
        LiftAndDrop(ui, world, window, c.fromX, c.fromY, c.toX, c.toY);
        // Comparing the whole list also proves that one drop message was sent, not two.
        EXPECT_EQ(SentWithId(0x08), std::vector<Bytes>{c.expected}) << c.name;
        CloseAllWindows();
        ClearHeldItem();
    }
}

TEST_F(ContainerWindow, ClosingForgetsTheContentsButACorpseKeepsItsOwn) {
    CContainerGump* window = Open();
    ASSERT_NE(window, nullptr);
    // A point on the box's opaque picture, away from the items.
    const auto [x, y] = At(window, 170, 210);
    ui.RightDown(x, y);
    ui.RightUp(x, y);
    EXPECT_EQ(FindWindow("container gump"), nullptr) << "a right click closes it";
    // Closing removes the contents, while the box itself stays on the ground.
    EXPECT_EQ(FindObjectBySerial(kApple), nullptr);
    EXPECT_EQ(FindObjectBySerial(kBag), nullptr);
    EXPECT_NE(FindObjectBySerial(kBox), nullptr);

    // Deleting the container with its window open closes the window once.
    Open();
    ASSERT_NE(FindObjectBySerial(kApple), nullptr);
    // The reverse order: here the object goes first and has to take its window and contents along.
    Feed(testkit::DeleteObjectPacket(kBox));
    EXPECT_EQ(FindWindow("container gump"), nullptr);
    EXPECT_EQ(FindObjectBySerial(kApple), nullptr);

    // The box was deleted above, so a new container is needed. The apple's serial is free again
    // and is reused.
    world.Item(kCorpse, kCorpseGraphic, WorldFixture::kCentreX, WorldFixture::kCentreY, 0, 400);
    Feed(testkit::OpenContainerPacket(kCorpse, 9));
    Feed(testkit::ContainerContentsPacket({{kApple, testkit::kTileApple, 0, 1, 40, 100, kCorpse}}));
    ASSERT_NE(FindWindow("container gump"), nullptr);
    CloseAllWindows();
    EXPECT_NE(FindObjectBySerial(kApple), nullptr) << "a corpse keeps what it holds";
}

TEST_F(ContainerWindow, TheBankBoxGoesWithItsWindowInEitherOrder) {
    // Both orders must end in the same state. The second pass reuses the serials, so it also
    // relies on the first having cleared everything.
    for (const bool windowFirst : {true, false}) {
        // The bank box is worn by the player in layer 29 instead of lying on the ground.
        Feed(testkit::WornItemPacket(kBankBox, testkit::kTileBox, 0, 29,
                                     WorldFixture::kPlayerSerial, 0));
        ASSERT_NE(FindObjectBySerial(kBankBox), nullptr);
        Feed(testkit::OpenContainerPacket(kBankBox, kBoxGump));
        Feed(testkit::ContainerContentsPacket(
            {{kApple, testkit::kTileApple, 0, 1, 40, 50, kBankBox}}));
        ASSERT_EQ(GetBankWindow(), FindWindow("container gump"));
        if (windowFirst) {
            CloseAllWindows();
        } else {
            Feed(testkit::DeleteObjectPacket(kBankBox));
        }
        EXPECT_EQ(GetBankWindow(), nullptr) << windowFirst;
        EXPECT_EQ(FindWindow("container gump"), nullptr) << windowFirst;
        // Unlike the box on the ground, the bank box is deleted even when only its window was
        // closed.
        EXPECT_EQ(FindObjectBySerial(kBankBox), nullptr) << windowFirst;
        EXPECT_EQ(FindObjectBySerial(kApple), nullptr) << windowFirst;
        // The player's slot must be emptied as well, or it would still point at the deleted item.
        EXPECT_EQ(g_Player->layers[29], nullptr) << windowFirst;
    }
}

}  // namespace
}  // namespace view_test
