// Gumps that die while the framework is busy with them: from their own callbacks, during the
// update and render walks and during close-all. Run under AddressSanitizer, a walk that followed
// a dead gump fails here.
#include <gtest/gtest.h>

#include <set>

#include "gump/core/gump_factory.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/message_box.h"
#include "gump/dialogs/waiting_gump.h"
#include "testkit/gump_harness.h"
#include "tests/gump/core/test_gumps.h"
#include "world/objects/item.h"

namespace {

int CountTopLevel() {
    int n = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        ++n;
    }
    return n;
}

class GumpLifetimeTest : public ::testing::Test {
protected:
    CContainerItem box;
    testkit::GumpHarness harness;
};

TEST_F(GumpLifetimeTest, TheDestructorDeletesChildrenFirstAndClearsEveryPointerToIt) {
    auto* window = new TestGump(0, 0, 50, 50);
    window->owner = &box;
    box.gump = window;
    box.containerGump = window;
    std::vector<std::string> order;
    auto* child = new TestGump(0, 0, 5, 5, 0x1234, window);
    auto* grandChild = new TestGump(0, 0, 2, 2, 0x1234, child);
    child->onDestroy = [&](TestGump*) { order.push_back("child"); };
    grandChild->onDestroy = [&](TestGump* g) {
        order.push_back(g->parent == child ? "grandchild" : "orphan");
    };
    window->onDestroy = [&](TestGump*) { order.push_back("window"); };
    SetKeyboardFocus(grandChild);
    delete window;
    // The derived destructor runs before the base one, which deletes the children.
    EXPECT_EQ(order, (std::vector<std::string>{"window", "child", "grandchild"}));
    EXPECT_EQ(box.gump, nullptr);
    EXPECT_EQ(box.containerGump, nullptr);
    EXPECT_EQ(GetKeyboardFocus(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
    EXPECT_EQ(GetBackTopLevelGump(), nullptr);
}

TEST_F(GumpLifetimeTest, UpdateWalkSurvivesGumpsDeletingThemselvesAndTheirNeighbours) {
    std::vector<TestGump*> gumps;
    for (int i = 0; i < 6; ++i) {
        gumps.push_back(new TestGump(0, 0, 10, 10));
    }
    // Front to back: 5 4 3 2 1 0. Gump 4 deletes itself and gump 3, the next one the walk visits.
    std::set<TestGump*> updated;
    for (TestGump* g : gumps) {
        g->onUpdate = [&](TestGump* self) { updated.insert(self); };
    }
    TestGump* next = gumps[3];
    gumps[4]->onUpdate = [&](TestGump* self) {
        updated.insert(self);
        delete next;
        delete self;
    };
    UpdateGumps();
    EXPECT_EQ(updated, (std::set<TestGump*>{gumps[5], gumps[4], gumps[2], gumps[1], gumps[0]}));
    EXPECT_EQ(CountTopLevel(), 4);
}

TEST_F(GumpLifetimeTest, RenderWalkSurvivesDeletionAndLeavesTheWorldClean) {
    harness.FillWorld([](int32_t x, int32_t y) { return uint16_t((x * 7 + y * 13) & 0x7FFF); });
    auto* back = new TestGump(10, 10, 40, 40, 0x0101);
    auto* middle = new TestGump(20, 20, 40, 40, 0x0202);
    auto* front = new TestGump(30, 30, 40, 40, 0x0303);
    // While drawing, the middle gump deletes itself and the front one; a new gump appears.
    middle->onDraw = [&](TestGump* self) {
        delete front;
        delete self;
        new TestGump(0, 0, 100, 100, 0x0404);
    };
    harness.Frame();
    EXPECT_EQ(back->draws, 1);
    EXPECT_EQ(CountTopLevel(), 2);
    EXPECT_EQ(harness.ShownPixel(15, 15), 0x0101);
    for (int32_t y = 0; y < 120; ++y) {
        for (int32_t x = 0; x < 120; ++x) {
            ASSERT_EQ(harness.WorldPixel(x, y), uint16_t((x * 7 + y * 13) & 0x7FFF))
                << x << "," << y;
        }
    }
    // The new gump was not saved in that frame, so it waited for the next one.
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(5, 5), 0x0404);
}

TEST_F(GumpLifetimeTest, CloseAllContinuesWhenDestructorsDeleteOtherGumps) {
    auto* keep = new TestGump(0, 0, 10, 10);
    keep->closable = false;
    auto* victim = new TestGump(0, 0, 10, 10);
    auto* killer = new TestGump(0, 0, 10, 10);
    auto* withChildren = new TestGump(0, 0, 10, 10);
    new TestGump(0, 0, 5, 5, 0x1234, withChildren);
    // Front to back: withChildren, killer, victim, keep. The killer's destructor takes the
    // victim with it, the very gump close-all visits next.
    killer->onDestroy = [victim](TestGump*) { delete victim; };
    CloseAllClosableGumps();
    EXPECT_EQ(GetTopLevelGumps(), keep);
    EXPECT_EQ(keep->nextSibling, nullptr);
}

TEST_F(GumpLifetimeTest, AGumpClosedByItsOwnReleaseLeavesTheRoutingSound) {
    auto* window = new TestGump(100, 100, 50, 50);
    auto* behind = new TestGump(100, 100, 50, 50);
    behind->BringToFront(false);
    window->BringToFront(false);
    window->onLeftUp = [](TestGump* self) { delete self; };
    harness.Click(110, 110);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), behind);
    harness.Tick();
    harness.Click(110, 110);
    EXPECT_EQ(behind->events.back(), "lup 10,10");
}

TEST_F(GumpLifetimeTest, AHoveredGumpThatDiesWhileHoveredIsForgotten) {
    auto* window = new TestGump(0, 0, 50, 50);
    window->onHover = [](TestGump* self) { delete self; };
    harness.MoveMouse(10, 10);
    harness.Tick();
    EXPECT_EQ(GetHoveredGump(), nullptr);
    harness.Tick();
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
}

TEST_F(GumpLifetimeTest, AMessageBoxForgetsTheGumpsThatDieBeforeIt) {
    harness.OpenData();
    auto* opener = new TestGump(0, 0, 10, 10);
    auto* field = new TestGump(0, 0, 10, 10);
    SetKeyboardFocus(field);
    CWaitingGump* box = ShowMessageBox("Bye", opener, 0, false);
    EXPECT_EQ(box->GetPreviousFocus(), field);
    delete field;
    delete opener;
    EXPECT_EQ(box->GetPreviousFocus(), nullptr);
    EXPECT_EQ(box->GetOpener(), nullptr);
    box->OnKey(13);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
    EXPECT_EQ(GetModalGump(), nullptr);
}

}  // namespace
