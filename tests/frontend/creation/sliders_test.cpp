// The balanced sliders: the group keeps its total when one slider moves (the truncated half to
// the first other slider, the ranges holding), the thumb formula, dragging a thumb with the
// mouse, and the stored choices raising low stats to 10.
#include <gtest/gtest.h>

#include "frontend/creation/creation_choices.h"
#include "frontend/creation/sliders.h"
#include "frontend/login_screens.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

// Keeps the codes in the order they arrive. The code itself is the second argument given to the
// slider group.
class RecordingListener : public CreationPageListener {
public:
    void OnProfessionPageNotify(int32_t code) override { codes.push_back(code); }
    std::vector<int32_t> codes;
};

class SlidersTest : public fronttest::FrontEndTest {
protected:
    void SetUp() override {
        // A slider takes its measurements from this art: 6 pixels for each end, 24 for a middle
        // piece and 16 for the thumb. The widths expected later follow from these numbers.
        harness.AddSolidGumpArt(213, 6, 10, 0x1111);
        harness.AddSolidGumpArt(214, 24, 10, 0x2222);
        harness.AddSolidGumpArt(215, 6, 10, 0x3333);
        harness.AddSolidGumpArt(216, 16, 10, 0x4444);
        FrontEndTest::SetUp();
        window = new controltest::RecordingWindow(640, 480);
    }
    // A group of three linked sliders with the ranges and values given.
    CSliderGroup& Make(int32_t total, int32_t low, int32_t high, std::array<int32_t, 3> values) {
        // A new group replaces the old one, which is destroyed here, so a reference from an
        // earlier call must not be used after the next one.
        group = std::make_unique<CSliderGroup>(total, 12, &listener);
        for (int32_t i = 0; i < 3; ++i) {
            // The kinds run 4, 5, 6 from the first slider to the last, and the group's lastKind is
            // compared with them later.
            auto* s = new CSliderGump(10, 10 + 40 * i, i + 4, low, high, values[size_t(i)]);
            s->Link(window);
            group->Add(s);
        }
        return *group;
    }
    std::array<int32_t, 3> Values() const {
        return {group->sliders[0]->value, group->sliders[1]->value, group->sliders[2]->value};
    }

    controltest::RecordingWindow* window = nullptr;
    RecordingListener listener;
    // Declared after the listener on purpose of order: members are destroyed in reverse, so the
    // group goes while the listener it points to still exists.
    std::unique_ptr<CSliderGroup> group;
};

TEST_F(SlidersTest, BalancingKeepsTheTotalWithinTheRanges) {
    // Stats 60, 10, 10 with the first set to 20 add up to 40, so 40 is missing and each other
    // slider gains 20. In the odd case 5 is missing: the first other gains 2 and the second gains
    // 3. A slider at the end of its range takes nothing, and its share goes to the other one.
    struct Case {
        const char* what;
        int32_t total, low, high;
        std::array<int32_t, 3> before;
        int32_t moved;
        int32_t to;
        std::array<int32_t, 3> after;
    } cases[] = {
        {"skills: first to 0", 100, 0, 50, {50, 50, 0}, 0, 0, {0, 50, 50}},
        {"stats: first to 20", 80, 10, 60, {60, 10, 10}, 0, 20, {20, 30, 30}},
        {"odd excess: the first other gets the truncated half",
         80,
         10,
         60,
         {30, 25, 25},
         0,
         25,
         {25, 27, 28}},
        {"a full slider passes the rest on", 100, 0, 50, {50, 30, 20}, 2, 0, {50, 50, 0}},
        {"an empty slider passes the rest on", 100, 0, 50, {0, 50, 50}, 1, 0, {50, 0, 50}},
        {"raising takes from both", 80, 10, 60, {20, 30, 30}, 2, 60, {10, 10, 60}},
        {"the last slider moved", 80, 10, 60, {60, 10, 10}, 2, 40, {30, 10, 40}},
    };
    for (const Case& c : cases) {
        CSliderGroup& g = Make(c.total, c.low, c.high, c.before);
        // The value is set directly, so the total is off until the next call. The slider handed to
        // that call keeps its new value and the other two make up the difference.
        g.sliders[size_t(c.moved)]->value = c.to;
        BalanceSliderGroup(g, g.sliders[size_t(c.moved)]);
        EXPECT_EQ(Values(), c.after) << c.what;
        EXPECT_EQ(g.Sum(), c.total) << c.what;
    }
}

TEST_F(SlidersTest, AShortfallGoesToTheFirstOtherSliderWithRoomForIt) {
    // A total no two sliders can reach: the minimum total is made up by one slider that can.
    CSliderGroup& g = Make(100, 0, 50, {0, 0, 0});
    // The values add up to 0, so the whole 100 is missing. Half of it is 50, which is just the top
    // of the range, and both other sliders end full while the first stays at 0.
    g.sliders[0]->value = 0;
    BalanceSliderGroup(g, g.sliders[0]);
    EXPECT_EQ(Values(), (std::array<int32_t, 3>{0, 50, 50}));
}

TEST_F(SlidersTest, TheThumbSitsWhereTheValueSaysAndDraggingSetsTheValue) {
    CSliderGroup& g = Make(100, 0, 50, {50, 50, 0});
    CSliderGump* first = g.sliders[0];
    // Two ends of 6 and three middle pieces of 24 make 84.
    EXPECT_EQ(first->width, 6 + 3 * 24 + 6);
    EXPECT_EQ(first->thumbWidth, 16);
    for (CSliderGump* s : g.sliders)
        s->PlaceThumb();
    // The thumb travels 96 - 16 = 80 pixels. Value 50 in a range of 0 to 50 puts it at 80, and
    // value 0 puts it at 0.
    EXPECT_EQ(first->thumb->x, (96 - 16) * 50 / 50);
    EXPECT_EQ(g.sliders[2]->thumb->x, 0);

    // Press on the thumb and drag it 40 pixels left: value 0 + 50 x 40 / 80 = 25.
    int32_t sx = 0, sy = 0;
    first->thumb->GetScreenPosition(sx, sy);
    harness.LeftDown(sx + 2, sy + 2);
    harness.MoveMouse(sx + 2 - 40, sy + 2);
    // The tick runs while the button is still down, so the drag is carried out before the release
    // ends it.
    harness.Tick();
    harness.LeftUp(sx + 2 - 40, sy + 2);
    EXPECT_EQ(first->thumb->x, 40);
    // The first slider drops from 50 to 25, which leaves 25 to place. The second is already full
    // at 50, so the third takes all of it.
    EXPECT_EQ(Values(), (std::array<int32_t, 3>{25, 50, 25}));
    EXPECT_EQ(g.lastKind, 4);
    ASSERT_FALSE(listener.codes.empty());
    // The last code is compared and not the count, as one drag may notify more than once.
    EXPECT_EQ(listener.codes.back(), 12);
}

TEST(CreationChoices, StatsBelowTenAreStoredAsTenAndSkillsAsBytes) {
    ResetCreationChoices();
    // Storing raises 5 to 10 but takes nothing off the others: the stored stats add up to 85, so
    // keeping a total is the slider group's work.
    const int32_t stats[3] = {5, 10, 65};
    const int32_t numbers[3] = {25, 46, 300};
    const int32_t values[3] = {50, 30, 20};
    StoreCreationChoices(stats, numbers, values, 7);
    const CreationChoices& c = GetCreationChoices();
    EXPECT_EQ(c.stats[0], 10);
    EXPECT_EQ(c.stats[1], 10);
    EXPECT_EQ(c.stats[2], 65);
    EXPECT_EQ(c.skills[0].number, 25);
    // A skill number is cut to its low byte, so 300 is stored as 44.
    EXPECT_EQ(c.skills[2].number, 300 & 0xFF);
    EXPECT_EQ(c.skills[1].value, 30);
    EXPECT_EQ(GetChosenProfession(), 7);
    // The choices are shared by the process, so they are reset at the end as well as at the start.
    ResetCreationChoices();
}

}  // namespace
