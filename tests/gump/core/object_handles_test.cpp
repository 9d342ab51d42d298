// Object handles: name labels over the objects in view while Ctrl and Shift are held.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/settings/settings.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "gump/core/object_handles.h"
#include "platform/input_state.h"
#include "testkit/gump_harness.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"

namespace {

// Puts items and mobiles at a fixed screen rectangle, raises the name labels and checks which
// objects got one. Labels are raised in two ways: a harness tick with Ctrl and Shift held, or a
// direct call to SetObjectHandlesShown. Results are read by counting the label gumps in the
// top-level list or by looking a label up by serial. The labels are hidden again before the
// objects of a case are destroyed.
int CountLabels() {
    int n = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        n += g->IsNameLabelGump() ? 1 : 0;
    }
    return n;
}

void PlaceInView(CItem& o, uint32_t serial) {
    o.serial = serial;
    o.graphic = 5;
    o.statusFlags = kStatusFlagMovable;
    o.left = 100;
    o.top = 100;
    o.right = 144;
    o.bottom = 144;
}

class ObjectHandlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ObjectHandles = 1;
        harness.SetInWorld(true);
    }
    void HoldCtrlShift(bool down) {
        harness.HoldKey(platform::kVkControl, down);
        harness.HoldKey(platform::kVkShift, down);
    }
    // Declared before the harness, so destroyed after it: the objects outlive the harness's
    // teardown.
    std::vector<std::unique_ptr<CItem>> items;
    testkit::GumpHarness harness;
};

TEST_F(ObjectHandlesTest, AtMostAHundredLabelsShowWhileCtrlAndShiftAreHeld) {
    // 120 objects exceed the limit, so the count below shows the cap and not the number of
    // objects.
    for (uint32_t i = 0; i < 120; ++i) {
        items.push_back(std::make_unique<CItem>());
        PlaceInView(*items.back(), 0x40000000 + i);
    }
    harness.Tick();
    EXPECT_EQ(CountLabels(), 0);
    HoldCtrlShift(true);
    harness.Tick();
    EXPECT_EQ(CountLabels(), kMaxObjectHandles);
    CGump* label = FindObjectHandle(0x40000000 + 119);  // the newest object comes first
    ASSERT_NE(label, nullptr);
    // The label is centred over the object: its rectangle runs from 100 to 144, so the middle is
    // 122, and the label starts 71 to the left and 20 above the top, at (51, 80).
    EXPECT_EQ(label->x * 1000 + label->y, (122 - 71) * 1000 + (100 - 20));
    // Letting go of one of the two keys is enough to take the labels away.
    harness.HoldKey(platform::kVkShift, false);
    harness.Tick();
    EXPECT_EQ(CountLabels(), 0);
    EXPECT_EQ(FindObjectHandle(0x40000000 + 119), nullptr);
}

TEST_F(ObjectHandlesTest, OnlyObjectsInTheWorldAndInViewGetALabel) {
    struct Case {
        const char* what;
        bool mobile;
        void (*change)(CItem&);
        bool labelled;
    };
    CItem box;
    // Static because a lambda that captures nothing, as the function pointer in Case requires, can
    // still name it.
    static CItem* holder = &box;
    const Case cases[] = {
        {"movable item", false, [](CItem&) {}, true},
        {"heavy fixed item", false,
         [](CItem& o) {
             o.statusFlags = 0;
             // Tile data is shared by every object of the graphic, so the loop sets the weight
             // back to 0 after each case.
             GetMutableItemTileData(o.graphic).weight = 255;
         },
         false},
        {"light item without the movable flag", false, [](CItem& o) { o.statusFlags = 0; }, true},
        {"hidden", false, [](CItem& o) { o.statusFlags |= kStatusFlagHidden; }, false},
        {"graphic 0", false, [](CItem& o) { o.graphic = 0; }, false},
        {"special graphic", false, [](CItem& o) { o.graphic = 8605; }, false},
        {"in a container", false, [](CItem& o) { o.container = holder; }, false},
        {"left of the view", false, [](CItem& o) { o.right = -1; }, false},
        {"below the view", false, [](CItem& o) { o.top = 481; }, false},
        {"mobile of graphic 0", true, [](CItem& o) { o.graphic = 0; }, true},
        {"special mobile", true, [](CItem& o) { o.graphic = 8605; }, true},
    };
    HoldCtrlShift(true);
    for (const Case& c : cases) {
        std::unique_ptr<CItem> o =
            c.mobile ? std::unique_ptr<CItem>(new CMobile()) : std::make_unique<CItem>();
        PlaceInView(*o, 0x1234);
        // Runs after PlaceInView, so a case alters one working object: "left of the view" moves
        // only the right edge to -1 and leaves left at 100.
        c.change(*o);
        harness.Tick();
        EXPECT_EQ(FindObjectHandle(0x1234) != nullptr, c.labelled) << c.what;
        SetObjectHandlesShown(false, false);
        EXPECT_EQ(CountLabels(), 0);
        o.reset();
        GetMutableItemTileData(5).weight = 0;
        HoldCtrlShift(true);
    }
    // Mobiles only.
    CItem item;
    PlaceInView(item, 1);
    CMobile mobile;
    PlaceInView(mobile, 2);
    // The second argument limits the labels to mobiles. The item is set up like the "movable item"
    // case, which gets a label, so only this argument keeps it out.
    SetObjectHandlesShown(true, true);
    EXPECT_EQ(FindObjectHandle(1), nullptr);
    EXPECT_NE(FindObjectHandle(2), nullptr);
    SetObjectHandlesShown(false, false);
}

}  // namespace
