// The paperdoll as the player meets it: opened by the server's packet and drawn in a real frame,
// its layers in order with the covered ones left out, the side slots centred by what their
// pictures show, the buttons' requests byte for byte, clicks and lifts on the figure, and the
// translucent preview of a carried item.
#include <gtest/gtest.h>

#include "frontend/yes_no_question.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/core/gump_system.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "paperdoll_fixture.h"
#include "testkit/reference_image.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/character/skills/skill_gump.h"
#include "world/actions/war_mode.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"

namespace paperdoll_test {
namespace {

// Serial of the second mobile, used for the paperdoll that is not the player's own.
constexpr uint32_t kOther = 0x00000055;

// Joins packet pieces in order, so an expected request can be written as fixed bytes around a
// serial.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Adds nothing to the fixture; it gives the window tests a suite name of their own.
class PaperdollWindow : public PaperdollTest {};

TEST_F(PaperdollWindow, TheFigureShowsItsLayersInOrderAndLeavesOutTheCoveredOnes) {
    Wear(g_Player, 0x40000101, kShirt, 5);
    Wear(g_Player, 0x40000102, kHelm, 6);
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    EXPECT_TRUE(doll->own);
    // The figure starts at (8, 19) of the window, so (2, 2) lies outside it and shows the plain
    // background.
    EXPECT_EQ(PixelAt(doll, 2, 2), kBackground);
    EXPECT_EQ(PixelAt(doll, kShirtX, kShirtY), kShirtColour);
    EXPECT_EQ(PixelAt(doll, kHelmX, kHelmY), kHelmColour);
    EXPECT_EQ(PixelAt(doll, kRobeX, kRobeY), kBody) << "the body under the empty robe band";

    // A plain robe over it: the helm stays; a hooded one hides it.
    CItem* robe = Wear(g_Player, 0x40000103, kRobe, 22);
    ui.Frame();
    EXPECT_EQ(PixelAt(doll, kRobeX, kRobeY), kRobeColour);
    EXPECT_EQ(PixelAt(doll, kHelmX, kHelmY), kHelmColour);
    // The plain robe has to leave layer 22 before the hooded one takes it. Both robes paint the
    // same colour, so only the helm point below can tell them apart.
    robe->Destroy();
    Wear(g_Player, 0x40000104, kHoodedRobe, 22);
    ui.Frame();
    EXPECT_EQ(PixelAt(doll, kRobeX, kRobeY), kRobeColour);
    EXPECT_EQ(PixelAt(doll, kHelmX, kHelmY), kBody) << "the hood covers the helm";
}

TEST_F(PaperdollWindow, ASideSlotCentresItsItemByTheSetPixels) {
    Wear(g_Player, 0x40000105, kRing, 8);
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    // The ring slot's box is 20 x 20 at (2, 138); the ring's set pixels are 6 x 4 from (8, 4)
    // of its picture, so they land at (2 + 10 - 3, 138 + 10 - 2) onwards.
    EXPECT_EQ(PixelAt(doll, 9, 146), kRingColour);
    EXPECT_EQ(PixelAt(doll, 14, 149), kRingColour);
    EXPECT_EQ(PixelAt(doll, 8, 146), kSlotColour);
    EXPECT_EQ(PixelAt(doll, 15, 146), kSlotColour);
    EXPECT_EQ(PixelAt(doll, 9, 150), kSlotColour);
    // Another mobile's paperdoll has no side slots.
    CMobile* other = scene.Mobile(kOther, 400, kPlayerX + 1, kPlayerY);
    Wear(other, 0x40000106, kRing, 8);
    CPaperdollGump* theirs = Open(kOther);
    ASSERT_NE(theirs, nullptr);
    // The same point is column 1 of the body picture, which is clear up to column 20, so without a
    // slot the window's background shows through.
    EXPECT_EQ(PixelAt(theirs, 9, 146), kOtherBackground);
}

// Each row presses a button 5 pixels below its top edge and compares the last packet sent. In the
// 0xD7 requests the length is 10: three bytes of header, four of serial, two of command (0x0028 is
// 40) and the closing 0x0A.
TEST_F(PaperdollWindow, TheButtonsSendTheirRequests) {
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    const Bytes serial = SerialBytes(g_Player->serial);
    struct Case {
        const char* what;
        int32_t y;
        Bytes request;
    } cases[] = {
        {"status: the status query", 233, Concat({{0x34, 0xED, 0xED, 0xED, 0xED, 4}, serial})},
        {"skills: the skills query", 151, Concat({{0x34, 0xED, 0xED, 0xED, 0xED, 5}, serial})},
        {"guild: command 40", 179, Concat({{0xD7, 0x00, 0x0A}, serial, {0x00, 0x28, 0x0A}})},
        {"quest log: command 50", 124, Concat({{0xD7, 0x00, 0x0A}, serial, {0x00, 0x32, 0x0A}})},
    };
    for (const Case& c : cases) {
        sent.clear();
        ui.Click(doll->x + 190, doll->y + c.y + 5);
        ui.Tick();
        ASSERT_FALSE(sent.empty()) << c.what;
        EXPECT_EQ(sent.back(), c.request) << c.what;
        // A status bar opened by the status button is removed before the next row clicks. The loop
        // has to stop after the delete, because its step would read nextSibling from the freed
        // gump.
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsStatusGump()) {
                delete g;
                break;
            }
        }
    }
    EXPECT_TRUE(GetSkillListFlag()) << "the skills answer opens the window";
    // The flag is global and would otherwise carry over into later tests.
    SetSkillListFlag(false);

    // War and peace.
    sent.clear();
    ui.Click(doll->x + 190, doll->y + 210);
    ui.Tick();
    EXPECT_EQ(SentWithId(0x72).size(), 1u);

    // A right click closes the window.
    ui.RightDown(doll->x + 100, doll->y + 150);
    ui.RightUp(doll->x + 100, doll->y + 150);
    ui.Tick();
    // The list is searched instead of asking doll, since the pointer may no longer be valid once
    // the window has closed.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        EXPECT_FALSE(g->IsPaperdollGump());
    }
}

// The status button brings out the owner's bar that was snapped into a group: the bar leaves it.
TEST_F(PaperdollWindow, TheStatusButtonTakesTheOwnersBarOutOfItsGroup) {
    // The group is built by hand: the other mobile's bar joins the player's bar, which becomes the
    // head of both. Taking the player's bar out leaves a single member, so the group has to
    // dissolve and clear the links on both sides.
    CMobile* other = scene.Mobile(kOther, 400, kPlayerX + 1, kPlayerY);
    auto* mine = new CStatusGump(g_Player, true);
    mine->Link(nullptr);
    auto* theirs = new CStatusGump(other, true);
    theirs->Link(nullptr);
    theirs->snapCandidate = mine;
    theirs->snapSide = 1;
    theirs->JoinCandidate();
    ASSERT_EQ(mine->groupHead, mine);
    ASSERT_EQ(theirs->groupHead, mine);
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    ui.Click(doll->x + 190, doll->y + 233 + 5);
    ui.Tick();
    EXPECT_EQ(mine->groupHead, nullptr);
    EXPECT_EQ(mine->nextInGroup, nullptr);
    EXPECT_EQ(theirs->groupHead, nullptr) << "a group of one is no group";
    EXPECT_EQ(theirs->left, nullptr);
    delete theirs;
    delete mine;
}

// The question is modal, so both its text and the modal gump are checked before and after the
// answer. The no button's picture is 30 x 20, which puts the click at (40, 80) 3 and 5 pixels
// inside it.
TEST_F(PaperdollWindow, TheLogOutButtonAsksAndNoLeavesTheGameAlone) {
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    ui.Click(doll->x + 190, doll->y + 103);
    ui.Tick();
    ASSERT_EQ(GetOpenYesNoText(), "Quit         Quillmoor Online?");
    CGump* box = GetModalGump();
    ASSERT_NE(box, nullptr);
    // The no button at (37, 75) of the box.
    ui.Click(box->x + 40, box->y + 80);
    ui.Tick();
    EXPECT_EQ(GetOpenYesNoText(), "");
    EXPECT_EQ(GetModalGump(), nullptr);
    EXPECT_NE(g_Player, nullptr) << "still in the world";
}

TEST_F(PaperdollWindow, ADoubleClickUsesAWornItemUnlessThePlayerIsDead) {
    CItem* shirt = Wear(g_Player, 0x40000101, kShirt, 5);
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    sent.clear();
    DoubleClick(doll, kShirtX, kShirtY);
    // Comparing the whole list demands exactly one use request, so a double click that sent it
    // twice would fail here.
    EXPECT_EQ(SentWithId(0x06), (std::vector<Bytes>{Concat({{0x06}, SerialBytes(shirt->serial)})}));

    // For a dead player the same double click sends no use request and leaves a text over the
    // player's head instead. The state is set back at the end because g_Player is global.
    g_Player->SetDead(true);
    sent.clear();
    DoubleClick(doll, kShirtX, kShirtY);
    EXPECT_TRUE(SentWithId(0x06).empty());
    ASSERT_NE(g_Player->overheadText, nullptr);
    g_Player->SetDead(false);
}

TEST_F(PaperdollWindow, TheServerPictureAndTheProfileAreaAnswerADoubleClick) {
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    sent.clear();
    DoubleClick(doll, 90, 10);
    // The complete list is compared, so any additional packet fails the test. The length 0x17 is
    // 23: three bytes of header, four of serial, twelve fixed bytes and the serial again.
    EXPECT_EQ(sent, (std::vector<Bytes>{Concat({{0xB1, 0x00, 0x17},
                                                SerialBytes(g_Player->serial),
                                                {0, 0, 0x01, 0xCD, 0, 0, 0, 1, 0, 0, 0, 1},
                                                SerialBytes(g_Player->serial)})}));
    sent.clear();
    // A point in the lower left of the window asks for the profile instead; that request is 8
    // bytes long, with a zero byte between length and serial.
    DoubleClick(doll, 25, 200);
    EXPECT_EQ(
        sent,
        (std::vector<Bytes>{Concat({{0xB8, 0x00, 0x08, 0x00}, SerialBytes(g_Player->serial)})}));
}

// The same press and pull of 20 pixels is made twice, and only the flags of the opening packet
// differ: 0 forbids lifting, 2 permits it.
TEST_F(PaperdollWindow, ItemsAreLiftedOnlyWherePermitted) {
    CMobile* other = scene.Mobile(kOther, 400, kPlayerX + 1, kPlayerY);
    Wear(other, 0x40000201, kShirt, 5);
    CPaperdollGump* theirs = Open(kOther);
    ASSERT_NE(theirs, nullptr);
    // Kept from the first opening and used again after the second, so the later press relies on
    // the window staying in the same place when its packet arrives again.
    const int32_t x0 = theirs->x, y0 = theirs->y;
    // A press on the shirt moved away: no lift, and the window stays put (a layer was pressed).
    sent.clear();
    ui.LeftDown(x0 + kShirtX, y0 + kShirtY);
    ui.MoveMouse(x0 + kShirtX + 20, y0 + kShirtY + 20);
    ui.Tick();
    ui.LeftUp(x0 + kShirtX + 20, y0 + kShirtY + 20);
    ui.Tick();
    EXPECT_TRUE(SentWithId(0x07).empty());
    EXPECT_EQ(GetDragGump(), nullptr);
    EXPECT_EQ(theirs->x, x0);

    // With the server's permission the same press lifts.
    Open(kOther, 2);
    ui.LeftDown(x0 + kShirtX, y0 + kShirtY);
    ui.MoveMouse(x0 + kShirtX + 20, y0 + kShirtY + 20);
    ui.Tick();
    EXPECT_EQ(SentWithId(0x07).size(), 1u);
    EXPECT_NE(GetDragGump(), nullptr);
    // Lets go of the button, so that the test does not end with a press under way.
    ui.LeftUp(x0 + kShirtX + 20, y0 + kShirtY + 20);
}

TEST_F(PaperdollWindow, ACarriedShirtShowsTranslucentOnItsEmptyLayer) {
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    CItem* shirt = scene.Item(0x40000301, kShirt, kPlayerX + 1, kPlayerY + 1);
    ASSERT_TRUE(PickUpObject(shirt, 0));
    ui.MoveMouse(doll->x + 100, doll->y + 150);
    ui.Tick();
    // The layer comes from the shirt's tile data. The mouse is at (100, 150), outside the shirt's
    // band, so being over the figure is enough to choose layer 5; the preview itself appears with
    // the next frame.
    ASSERT_EQ(doll->highlightedLayer, 5);
    ui.Frame();
    // The shirt blended over the body by the translucent operation.
    uint16_t blend = kBody;
    // Blends one shirt pixel into the body colour in place, with the drawing code's own operation,
    // so the expected value follows that operation and not a copied constant. The two inequalities
    // below rule out an opaque shirt and a missing one.
    TranslucentPixels(&blend, &kShirtColour, 1);
    const uint16_t shown = PixelAt(doll, kShirtX, kShirtY);
    EXPECT_NE(shown, kShirtColour);
    EXPECT_NE(shown, kBody);
    EXPECT_EQ(shown, blend);
    DestroyDragGump();
    ClearHeldItem();
    ui.Frame();
    EXPECT_EQ(PixelAt(doll, kShirtX, kShirtY), kBody) << "the preview goes with the drag";
}

TEST_F(PaperdollWindow, ARingLiftedFromItsSlotGoesIntoTheWornBackpackAndBackOnTheFigure) {
    CItem* backpack = Wear(g_Player, 0x40000110, kBackpack, 21);
    CItem* ring = Wear(g_Player, 0x40000111, kRing, 8);
    // The serial is kept by value because the later steps need it after the ring has been dropped
    // and its pointer may be stale.
    const uint32_t ringSerial = ring->serial;
    CPaperdollGump* doll = Open(g_Player->serial);
    ASSERT_NE(doll, nullptr);
    // Pressed in the ring's slot and pulled away: the ring is lifted.
    sent.clear();
    // The point lies on the ring's own pixels, which cover columns 9 to 14 from row 146 on. The
    // layer is empty as soon as the drag starts, without waiting for an answer from the server.
    ui.LeftDown(doll->x + 10, doll->y + 146);
    ui.MoveMouse(doll->x + 30, doll->y + 166);
    ui.Tick();
    ASSERT_NE(GetDragGump(), nullptr);
    EXPECT_EQ(SentWithId(0x07).size(), 1u);
    EXPECT_EQ(g_Player->layers[8], nullptr);
    // Released over the backpack on the figure: dropped into it.
    ui.MoveMouse(doll->x + 50, doll->y + 205);
    ui.Tick();
    ui.LeftUp(doll->x + 50, doll->y + 205);
    Bytes drop = Concat({{0x08},
                         SerialBytes(ringSerial),
                         {0xFF, 0xFF, 0xFF, 0xFF, 0x00},
                         SerialBytes(backpack->serial)});
    EXPECT_EQ(SentWithId(0x08), (std::vector<Bytes>{drop}));
    EXPECT_EQ(GetDragGump(), nullptr);

    // Carried again over the figure, it is previewed on its free layer and worn on release.
    CItem* again = scene.Item(ringSerial, kRing, kPlayerX + 1, kPlayerY + 1);
    ASSERT_TRUE(PickUpObject(again, 0));
    sent.clear();
    ui.MoveMouse(doll->x + 100, doll->y + 100);
    ui.Tick();
    EXPECT_EQ(doll->highlightedLayer, 8);
    ui.LeftUp(doll->x + 100, doll->y + 100);
    EXPECT_EQ(SentWithId(0x13),
              (std::vector<Bytes>{
                  Concat({{0x13}, SerialBytes(ringSerial), {8}, SerialBytes(g_Player->serial)})}));
}

TEST_F(PaperdollWindow, DrawnOwnWithItsButtonsAnothersAndWithAPreview) {
    // Compares the window's area of the last drawn frame with a stored image; 260 x 290 is the
    // size of the background pictures in the fixture. A change on the window needs a new frame
    // before this is called.
    const auto matches = [&](const CPaperdollGump* doll, const char* name) {
        const testkit::PixelRegion region{
            ui.display.picture.data(), ui.display.last.width, doll->x, doll->y, 260, 290, false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    };
    Wear(g_Player, 0x40000401, kShirt, 5);
    Wear(g_Player, 0x40000402, kHelm, 6);
    Wear(g_Player, 0x40000403, kRing, 8);
    CPaperdollGump* own = Open(g_Player->serial);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(matches(own, "paperdoll_own"));

    // A carried robe over the own figure's empty robe layer.
    CItem* robe = scene.Item(0x40000404, kRobe, kPlayerX + 1, kPlayerY + 1);
    ASSERT_TRUE(PickUpObject(robe, 0));
    ui.MoveMouse(own->x + kRobeX, own->y + kRobeY);
    ui.Tick();
    ASSERT_EQ(own->highlightedLayer, 22);
    ui.Frame();
    EXPECT_TRUE(matches(own, "paperdoll_preview"));
    DestroyDragGump();
    ClearHeldItem();
    // The player's window is closed first, so that it cannot lie over the other paperdoll in the
    // last picture.
    delete own;

    CMobile* other = scene.Mobile(kOther, 400, kPlayerX + 1, kPlayerY);
    Wear(other, 0x40000405, kRobe, 22);
    CPaperdollGump* theirs = Open(kOther);
    ASSERT_NE(theirs, nullptr);
    EXPECT_TRUE(matches(theirs, "paperdoll_other"));
}

}  // namespace
}  // namespace paperdoll_test
