// The status window and health bars: the status-bar table, snapping and the groups' links, the
// fills, the tooltips, the stat locks and the rename field, an unknown mobile's bar, and the
// faces drawn in a real frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "app/shell/main_loop.h"
#include "gump/controls/input_control.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/party_table.h"
#include "platform/input_state.h"
#include "testkit/cliloc_writer.h"
#include "tests/windows/bars/status_fixture.h"
#include "windows/character/bars/status_fill.h"
#include "windows/character/bars/status_gump.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/view/target_gump.h"
#include "world/view/target_markers.h"

namespace {

using statustest::Bytes;
using statustest::kBarH;
using statustest::kBarW;
using statustest::SerialBytes;

// The notice is 9 bytes long, as its second and third bytes say: five fixed ones and the four of
// the serial.
Bytes ClosedNotice(uint32_t serial) {
    Bytes b = {0xBF, 0x00, 0x09, 0x00, 0x0C};
    const Bytes s = SerialBytes(serial);
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// Drives real bars with the mouse. A bar made here is owned by the top-level list, so a test
// either deletes it or leaves it to the fixture's destructor.
class StatusBars : public statustest::StatusFixture {
protected:
    // The flag true asks for the small bar; tests that want the full window pass false. The
    // position is set after linking and does not snap, as only a drop does that.
    CStatusGump* Bar(CItem* mobile, int32_t x, int32_t y) {
        auto* bar = new CStatusGump(mobile, true);
        bar->Link(nullptr);
        bar->x = x;
        bar->y = y;
        return bar;
    }
    // Presses inside the bar, drags it so its corner lands on (x, y) and releases there.
    void DragTo(CStatusGump* bar, int32_t x, int32_t y, bool alt = false) {
        // The bar is held 20 pixels inside its corner, so the pointer has to end at (x + 20, y +
        // 20) for the corner to land on (x, y).
        const int32_t gx = bar->x + 20, gy = bar->y + 20;
        ui.LeftDown(gx, gy);
        // A short first move starts the drag before the long one, with a tick after each so that
        // the bar follows.
        ui.MoveMouse(gx + 10, gy + 10);
        ui.Tick();
        ui.MoveMouse(x + 20, y + 20);
        ui.Tick();
        // Alt is down only around the release, because that is the moment that decides whether the
        // bar leaves its group.
        ui.HoldKey(platform::kVkMenu, alt);
        ui.LeftUp(x + 20, y + 20);
        ui.HoldKey(platform::kVkMenu, false);
        ui.clock.Advance(1000);
        ui.Tick();
    }
    // The pointer passed in is to a deleted bar, so it is only compared and never followed. The
    // eleven links cover the group list, the snap candidate, the four neighbours and the four
    // outermost bars.
    static void ExpectNoLinkTo(const CStatusGump* gone) {
        for (const CStatusGump* g : AllStatusGumps()) {
            for (const CStatusGump* link :
                 {g->groupHead, g->nextInGroup, g->snapCandidate, g->left, g->right, g->above,
                  g->below, g->leftmost, g->rightmost, g->topmost, g->bottommost}) {
                EXPECT_NE(link, gone);
            }
        }
    }
};

TEST_F(StatusBars, TheEleventhBarReusesTheFirstUnmarkedEntryAndSaysSo) {
    struct Case {
        const char* name;
        bool allMarked;
    };
    for (const Case c : {Case{"one free of markers", false}, Case{"all marked", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<CMobile*> others;
        for (uint32_t i = 0; i < 10; ++i) {
            others.push_back(Mobile(0x200 + i));
            Bar(others.back(), 10, 10);
            // In the first case only mobile 0x200 has no marker, so entry 10 is the one that can
            // be reused. In the second no entry is free.
            if (c.allMarked || i > 0) {
                (new CTargetGump(others.back()))->Link(nullptr);
            }
        }
        // Bars of mobiles outside the party fill entries 10 to 19 in the order they are made.
        for (int32_t e = 10; e < 20; ++e) {
            EXPECT_EQ(GetStatusBarSlot(e), 0x200u + static_cast<uint32_t>(e - 10));
        }
        TakeSent();
        const int32_t before = CountText(kTooManyStatusBars);
        CMobile* eleventh = Mobile(0x300);
        Bar(eleventh, 10, 10);
        const Bytes sent = TakeSent();
        if (c.allMarked) {
            // With every entry marked the oldest bar keeps its entry and stays open, and neither a
            // message nor a packet results.
            EXPECT_EQ(GetStatusBarSlot(10), 0x200u);
            EXPECT_EQ(CountText(kTooManyStatusBars), before);
            EXPECT_TRUE(sent.empty());
            EXPECT_NE(CStatusGump::FindBySerial(0x200), nullptr);
        } else {
            // The reuse closes the old bar, which explains the notice for 0x200, and adds one
            // journal line.
            EXPECT_EQ(GetStatusBarSlot(10), 0x300u);
            EXPECT_EQ(CountText(kTooManyStatusBars), before + 1);
            EXPECT_EQ(sent, ClosedNotice(0x200));
            EXPECT_EQ(CStatusGump::FindBySerial(0x200), nullptr);
        }
        // The next case uses the same serials again, so no bar, marker or table entry may be left
        // from this one.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        ClearStatusBarSlots();
    }
}

TEST_F(StatusBars, APartyMembersBarMovesToThePartyEntriesAndAClosedBarFreesItsEntry) {
    CMobile* ann = Mobile(0x200);
    CStatusGump* bar = Bar(ann, 10, 10);
    EXPECT_EQ(GetStatusBarSlot(10), 0x200u);
    EXPECT_FALSE(bar->MoveToPartySlot());  // not a member yet
    // The party has to hold the mobile's serial before its bar may move; the first call was
    // refused for that reason.
    const std::array<uint32_t, 2> members{statustest::kPlayerSerial, 0x200};
    CPartyTable::SetMembers(members);
    EXPECT_TRUE(bar->MoveToPartySlot());
    // The move fills the first party entry and frees entry 10. A second call returns false because
    // the bar is already there.
    EXPECT_EQ(GetStatusBarSlot(0), 0x200u);
    EXPECT_EQ(GetStatusBarSlot(10), 0u);
    EXPECT_FALSE(bar->MoveToPartySlot());
    // The player's own window takes no entry; a closed bar tells the server and frees its own.
    auto* own = new CStatusGump(player, false);
    own->Link(nullptr);
    for (int32_t e = 0; e < kStatusBarSlotCount; ++e) {
        EXPECT_NE(GetStatusBarSlot(e), statustest::kPlayerSerial);
    }
    TakeSent();
    // The destructor itself sends the notice and frees the entry, so no separate close call is
    // needed.
    delete bar;
    EXPECT_EQ(TakeSent(), ClosedNotice(0x200));
    EXPECT_EQ(GetStatusBarSlot(0), 0u);
}

TEST_F(StatusBars, ADroppedBarSnapsFlushOnTheNearestSide) {
    struct Case {
        const char* name;
        int32_t dx, dy;
        int32_t flushX, flushY;
        uint8_t side;
    };
    // The anchor stands far enough from the screen's edges for a whole bar on each side: 90 to its
    // left and 140 above.
    const int32_t ax = 240, ay = 200;
    // The first four drops overlap the anchor by three to five pixels: "right" lands at (387, 202)
    // and is pulled to (390, 200). The last lands at x = 391, one pixel clear of the edge, and
    // stays there.
    for (const Case& c : {Case{"right", kBarW - 3, 2, ax + kBarW, ay, 1},
                          Case{"left", -kBarW + 3, -1, ax - kBarW, ay, 2},
                          Case{"below", 4, kBarH - 3, ax, ay + kBarH, 4},
                          Case{"above", -2, -kBarH + 5, ax, ay - kBarH, 8},
                          Case{"too far", kBarW + 1, 0, ax + kBarW + 1, ay, 0}}) {
        SCOPED_TRACE(c.name);
        CStatusGump* a = Bar(Mobile(0x200), ax, ay);
        CStatusGump* b = Bar(Mobile(0x201), 20, 20);
        DragTo(b, ax + c.dx, ay + c.dy);
        EXPECT_EQ(b->x, c.flushX);
        EXPECT_EQ(b->y, c.flushY);
        EXPECT_EQ(b->snapCandidate, nullptr);
        if (c.side == 0) {
            EXPECT_EQ(b->groupHead, nullptr);
        } else {
            EXPECT_EQ(b->groupHead, a);
            EXPECT_EQ(a->groupHead, a);
            // The two arrays run in parallel: a bar dropped on the right has the anchor as its
            // left neighbour, and the anchor has it as its right one.
            CStatusGump* const* mine[] = {&b->left, &b->right, &b->above, &b->below};
            CStatusGump* const* theirs[] = {&a->right, &a->left, &a->below, &a->above};
            // Turns the side values 1, 2, 4 and 8 into the indexes 0 to 3 of those arrays.
            const int32_t k = c.side == 1 ? 0 : c.side == 2 ? 1 : c.side == 4 ? 2 : 3;
            EXPECT_EQ(*mine[k], a);
            EXPECT_EQ(*theirs[k], b);
        }
        delete a;
        delete b;
    }
}

TEST_F(StatusBars, AGroupDragsTogetherLeavesWithAltAndClosesOnARightClick) {
    CStatusGump* a = Bar(Mobile(0x200), 100, 100);
    CStatusGump* b = Bar(Mobile(0x201), 300, 300);
    CStatusGump* c = Bar(Mobile(0x202), 20, 400);
    // The drop at (248, 101) snaps to (250, 100), and the next at (399, 99) to (400, 100), which
    // makes a row of three with the first bar as head.
    DragTo(b, 100 + kBarW - 2, 101);
    DragTo(c, 100 + 2 * kBarW - 1, 99);
    ASSERT_EQ(a->groupHead, a);
    EXPECT_EQ(a->nextInGroup, b);
    EXPECT_EQ(b->nextInGroup, c);
    EXPECT_EQ(a->leftmost, a);
    EXPECT_EQ(a->rightmost, c);
    EXPECT_EQ(b->right, c);
    // The group moves as one.
    DragTo(a, 120, 150);
    // Dragging the head to (120, 150) puts the others at 270 and 420, so they keep their distance
    // of one bar width.
    EXPECT_EQ(b->x, 120 + kBarW);
    EXPECT_EQ(c->x, 120 + 2 * kBarW);
    EXPECT_EQ(c->y, 150);
    // Alt at the release takes the dragged bar out of the group.
    DragTo(c, 20, 400, true);
    // The bar that leaves is cleared on both sides: its own head, its neighbour's link and the
    // group's rightmost all change.
    EXPECT_EQ(c->groupHead, nullptr);
    EXPECT_EQ(b->right, nullptr);
    EXPECT_EQ(a->rightmost, b);
    // A right click on one member closes the group, and only the group.
    ui.RightDown(b->x + 20, b->y + 20);
    ui.RightUp(b->x + 20, b->y + 20);
    // The bar taken out with Alt survives, which shows that the close follows the group and not
    // all open bars.
    EXPECT_EQ(AllStatusGumps(), (std::vector<CStatusGump*>{c}));
}

TEST_F(StatusBars, BarsDeletedInTheMiddleOfAGroupOrADragLeaveNoLinkBehind) {
    CStatusGump* a = Bar(Mobile(0x200), 100, 100);
    CStatusGump* b = Bar(Mobile(0x201), 300, 300);
    CStatusGump* c = Bar(Mobile(0x202), 20, 400);
    DragTo(b, 100 + kBarW - 1, 100);
    DragTo(c, 100 + 2 * kBarW - 1, 100);
    // The middle bar goes, so the outer two stop being neighbours but stay in one group under the
    // same head.
    delete b;
    ExpectNoLinkTo(b);
    EXPECT_EQ(a->groupHead, a);
    EXPECT_EQ(a->nextInGroup, c);
    EXPECT_EQ(c->groupHead, a);
    EXPECT_EQ(a->right, nullptr);
    EXPECT_EQ(c->left, nullptr);
    // The head goes: the last one left is no group.
    delete a;
    ExpectNoLinkTo(a);
    EXPECT_EQ(c->groupHead, nullptr);
    // A bar dragged onto another, which closes before the release.
    CStatusGump* d = Bar(Mobile(0x203), 100, 300);
    // The drag is spelled out instead of using DragTo, because the other bar has to be deleted
    // between the last move and the release.
    ui.LeftDown(c->x + 20, c->y + 20);
    ui.MoveMouse(c->x + 30, c->y + 30);
    ui.Tick();
    ui.MoveMouse(100 + kBarW - 2 + 20, 300 + 20);
    ui.Tick();
    // While the button is held the bar only remembers what it would snap to; the groups change at
    // the release.
    ASSERT_EQ(c->snapCandidate, d);
    delete d;
    ExpectNoLinkTo(d);
    // The candidate was cleared when its bar died, so this release has nothing to join and must
    // not follow a stale pointer.
    ui.LeftUp(100 + kBarW + 20, 320);
    EXPECT_EQ(c->groupHead, nullptr);
    // Close-all in the middle of a drag.
    CStatusGump* e = Bar(Mobile(0x204), 400, 400);
    DragTo(e, c->x + kBarW, c->y);
    ui.LeftDown(c->x + 20, c->y + 20);
    ui.MoveMouse(c->x + 40, c->y + 40);
    ui.Tick();
    // This deletes the bar that the mouse is holding. The move, tick and release after it must
    // cope with the drag's owner being gone.
    CloseAllClosableGumps();
    ui.MoveMouse(300, 300);
    ui.Tick();
    ui.LeftUp(300, 300);
    EXPECT_TRUE(AllStatusGumps().empty());
}

TEST(StatusFill, TheFillIsTheValuesShareAndFullWhenTheMaximumSaysNothing) {
    struct Case {
        int32_t value, maximum, width, shown;
    };
    // The share is cut down to whole pixels: 50 of 100 in 109 is 54.5 and gives 54, and 1 of 65535
    // gives 0. A maximum of 0 or a value above the maximum fills the bar, and a negative value
    // leaves it empty.
    for (const Case c : {Case{50, 100, 109, 54},
                         {0, 100, 109, 0},
                         {100, 100, 109, 109},
                         {5, 0, 109, 109},
                         {150, 100, 109, 109},
                         {65535, 65534, 109, 109},
                         {1, 65535, 109, 0},
                         {-3, 10, 109, 0}}) {
        EXPECT_EQ(StatusFillWidth(c.value, c.maximum, c.width), c.shown)
            << c.value << "/" << c.maximum;
    }
}

TEST_F(StatusBars, TheFullFaceNamesEachValueByItsRegion) {
    testkit::ClilocWriter writer;
    // Each text carries its own id, so a wrong answer names the region that was picked instead.
    for (uint32_t id = 1061146; id <= 1061162; ++id) {
        writer.Add(id, "tip " + std::to_string(id));
    }
    ClilocTable().LoadBytes(writer.Take());
    auto* window = new CStatusGump(player, false);
    window->Link(nullptr);
    window->x = 10;
    window->y = 10;
    // Takes a point inside the window and adds the window's 10, 10, because the tooltip is asked
    // for in screen coordinates.
    auto tip = [&](int32_t lx, int32_t ly) {
        const CWString t = window->GetToolTipString(10 + lx, 10 + ly);
        return std::string(t.View().begin(), t.View().end());
    };
    struct Case {
        int32_t x, y;
        const char* tip;
    };
    // Many points sit on an edge: x = 121 is in the left column, 122 is in the gap and 123 in the
    // next column. In the same way y = 89 still has a tip and y = 90 has none, while x = 382 is
    // the last column that answers.
    for (const Case c : {Case{56, 69, "tip 1061146"},
                         {121, 123, "tip 1061147"},
                         {100, 151, "tip 1061148"},
                         {123, 80, "tip 1061149"},
                         {200, 100, "tip 1061153"},
                         {330, 151, "tip 1061157"},
                         {340, 89, "tip 1061158"},
                         {340, 90, ""},
                         {340, 100, "tip 1061159"},
                         {382, 150, "tip 1061162"},
                         {55, 80, ""},
                         {122, 80, ""},
                         {100, 96, ""},
                         {100, 60, ""},
                         {383, 100, ""}}) {
        EXPECT_EQ(tip(c.x, c.y), c.tip) << c.x << "," << c.y;
    }
    window->CollapseToBar();
    EXPECT_EQ(tip(56, 20), "");
    ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
}

TEST_F(StatusBars, TheLocksCycleAndTellTheServerEachStep) {
    auto* window = new CStatusGump(player, false);
    window->Link(nullptr);
    window->x = 0;
    window->y = 0;
    // Three different states make a mixed-up index visible, since each lock would step to a
    // different value.
    window->statLocks = {0, 1, 2};
    window->UpdateStatLocks();
    // Drops whatever the setup sent, so that the first click is compared alone.
    TakeSent();
    // Dexterity's button at (40, 105): 1 -> 2 -> 0 -> 1.
    for (uint8_t next : {2, 0, 1}) {
        ui.Click(45, 110);
        // The last two bytes are the lock's index and its new state, so the packet and the
        // window's own copy must agree after each click.
        EXPECT_EQ(TakeSent(), (Bytes{0xBF, 0x00, 0x07, 0x00, 0x1A, 0x01, next}));
        EXPECT_EQ(window->statLocks[1], next);
    }
    // The third lock steps from 2 back to 0 and reports index 2.
    ui.Click(45, 138);
    EXPECT_EQ(TakeSent(), (Bytes{0xBF, 0x00, 0x07, 0x00, 0x1A, 0x02, 0x00}));
}

TEST_F(StatusBars, ARefusedNameSaysSoAndAnAcceptedOneIsSent) {
    CMobile* pet = Mobile(0x200);
    CStatusGump* bar = Bar(pet, 50, 50);
    // The name goes in before AddNameEdit(), which fills the field from it.
    std::strcpy(bar->status.name, "Rex");
    bar->AddNameEdit();
    ASSERT_NE(bar->nameEdit, nullptr);
    EXPECT_EQ(std::string(bar->nameEdit->Text()), "Rex");
    TakeSent();
    struct Case {
        const char* name;
        bool accepted;
    };
    for (const Case c : {Case{"9lives", false}, Case{"Sir  ..Rex", false}, Case{"Fido", true}}) {
        SCOPED_TRACE(c.name);
        bar->nameEdit->SetText(c.name);
        // The focus is given to the field in every round, so the Enter key (13) reaches it even
        // after a message box has opened.
        SetKeyboardFocus(bar->nameEdit);
        HandleGameKey(13);
        const Bytes sent = TakeSent();
        if (c.accepted) {
            // The rename packet has a fixed 35 bytes: the id, four for the serial and 30 for the
            // name, padded with zeros.
            Bytes expected = {0x75};
            const Bytes s = SerialBytes(0x200);
            expected.insert(expected.end(), s.begin(), s.end());
            expected.insert(expected.end(), {'F', 'i', 'd', 'o'});
            expected.resize(35, 0);
            EXPECT_EQ(sent, expected);
        } else {
            EXPECT_TRUE(sent.empty());
            // The refusal is shown in a waiting gump, which is looked for in the top-level list.
            bool boxShown = false;
            for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
                boxShown = boxShown || g->IsWaitingGump();
            }
            EXPECT_TRUE(boxShown);
        }
    }
}

TEST_F(StatusBars, AnUnknownMobilesBarIsGreyUntilItShowsUp) {
    // With no mobile to point to, the bar knows its owner only by ownerSerial and shows the status
    // given to it.
    auto* bar = new CStatusGump(nullptr, true);
    bar->ownerSerial = 0x222;
    bar->Link(nullptr);
    bar->x = 10;
    bar->y = 10;
    std::strcpy(bar->status.name, "Far");
    bar->UpdateFromStatus(true, true, true, true);
    ui.Frame();
    // 2052 in hue 902 is not its own grey, and the back of the empty bar is hued too.
    EXPECT_NE(ui.ShownPixel(12, 12), 0x6318);
    // Zero would mean that nothing was drawn here; together with the line above, this shows the
    // face drawn but in another colour.
    EXPECT_NE(ui.ShownPixel(12, 12), 0);
    EXPECT_NE(ui.ShownPixel(10 + 34 + 110, 10 + 40), 0x1084);
    TakeSent();
    CMobile* far = Mobile(0x222);
    bar->UpdateFromStatus(true, true, true, true);
    // The update finds the mobile by serial and ties the two together in both directions, then
    // asks the server for its status, with 0x222 in the last four bytes.
    EXPECT_EQ(bar->owner, far);
    EXPECT_EQ(far->gump, bar);
    EXPECT_EQ(TakeSent(), (Bytes{0x34, 0xED, 0xED, 0xED, 0xED, 0x04, 0x00, 0x00, 0x02, 0x22}));
}

TEST_F(StatusBars, NegativeValuesAreDrawnSevenPixelsFurtherLeft) {
    auto* window = new CStatusGump(player, false);
    window->Link(nullptr);
    window->x = 0;
    window->y = 0;
    std::strcpy(window->status.name, "Me");
    // The first lit column of each row's text.
    auto firstInk = [&](int32_t row) {
        for (int32_t x = 330; x < 400; ++x) {
            for (int32_t y = row; y < row + 10; ++y) {
                if (ui.ShownPixel(x, y) != 0x2108) {
                    return x;
                }
            }
        }
        return -1;
    };
    window->status.armour = 5;
    window->UpdateFromStatus(true, true, true, true);
    ui.Frame();
    const int32_t positive = firstInk(84);
    // The field is unsigned, so -5 is stored as 65531 and has to be read back as a signed value to
    // be drawn with its minus.
    window->status.armour = static_cast<uint16_t>(-5);
    window->UpdateFromStatus(true, true, true, true);
    ui.Frame();
    EXPECT_EQ(positive, 355);
    // 355 - 348 gives the seven pixels.
    EXPECT_EQ(firstInk(84), 348);
}

TEST_F(StatusBars, EachFaceIsDrawnAsItsReference) {
    // One record serves all the faces, so the pictures differ by face, hue and buttons and only
    // once by value.
    StatusRecord s;
    std::strcpy(s.name, "Ravel the Wise");
    s.strength = 90;
    s.dexterity = 45;
    s.intelligence = 100;
    s.hitPoints = 70;
    s.maxHitPoints = 90;
    s.stamina = 45;
    s.maxStamina = 45;
    s.mana = 30;
    s.maxMana = 100;
    s.money = 1234;
    s.weight = 80;
    s.maxWeight = 355;
    s.armour = static_cast<uint16_t>(-4);
    s.statCap = 225;
    s.followers = 1;
    s.maxFollowers = 5;
    s.extended = {10, 20, 30, 40, 7, 11, 14};
    auto* full = new CStatusGump(player, false);
    full->Link(nullptr);
    full->x = 0;
    full->y = 0;
    full->status = s;
    full->UpdateFromStatus(true, true, true, true);
    ui.Frame();
    EXPECT_TRUE(Matches(0, 0, full->width, full->height, "status_full"));
    // The player's bar, another mobile's in its notoriety hue, a party member's with buttons.
    full->CollapseToBar();
    // The collapsed bar goes to y = 200, where the other two join it at 160 and 320.
    full->x = 0;
    full->y = 200;
    CMobile* foe = Mobile(0x200, 6);
    CStatusGump* theirs = Bar(foe, 160, 200);
    theirs->status = s;
    // A lower value makes this health fill short: StatusFillWidth gives 24 of 109 pixels for 20 of
    // 90.
    theirs->status.hitPoints = 20;
    theirs->UpdateFromStatus(true, true, true, true);
    CMobile* friendly = Mobile(0x201, 1);
    const std::array<uint32_t, 2> members{statustest::kPlayerSerial, 0x201};
    CPartyTable::SetMembers(members);
    CStatusGump* ours = Bar(friendly, 320, 200);
    ours->status = s;
    ours->UpdateFromStatus(true, true, true, true);
    // The player is now in the party as well, so the bar is updated again before the frame to be
    // drawn as a member's.
    full->status = s;
    full->UpdateFromStatus(true, true, true, true);
    ui.Frame();
    // The region is 3 * 150 + 20 = 470 wide: three bars and the two gaps of ten between them.
    EXPECT_TRUE(Matches(0, 200, 3 * kBarW + 20, kBarH, "status_bars"));
    EXPECT_NE(ours->partyButtons[0], nullptr);
    // A snapped group.
    CPartyTable::Clear();
    // Clearing the table does not touch an open bar by itself; this update is what takes the party
    // buttons away.
    full->UpdateFromStatus(true, true, true, true);
    EXPECT_EQ(full->partyButtons[0], nullptr);
    // The drop overlaps the player's bar by two pixels at its lower right corner, and the region
    // of two bars by two holds the pair after the snap.
    DragTo(theirs, 0 + kBarW - 2, 200 + kBarH - 2);
    ui.Frame();
    EXPECT_EQ(theirs->groupHead, full);
    EXPECT_TRUE(Matches(0, 200, 2 * kBarW, 2 * kBarH, "status_group"));
}

}  // namespace
