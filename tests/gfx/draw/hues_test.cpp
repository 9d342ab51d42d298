#include "gfx/draw/hues.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/hues_writer.h"
#include "tests/gfx/draw/gfx_state.h"

namespace {

using HuesTest = GfxStateTest;

std::vector<testkit::HueRecord> SixteenRecords() {
    std::vector<testkit::HueRecord> records(16);
    records[0] = testkit::RampHue(0x0001, "never searched");
    records[1] = testkit::RampHue(0x7C00, "red");
    records[2].colours[5] = 0x1234;  // an empty slot (start and end 0) with one colour
    records[3] = testkit::RampHue(0x03E0, "green");
    records[3].colours[7] = 0;       // a 0 colour in a used slot
    records[3].colours[9] = 0x8123;  // bit 15 set
    records[4] = testkit::RampHue(0x7C00, "red again");
    return records;
}

}  // namespace

TEST_F(HuesTest, NormalisesColoursAndStopsAtATruncatedGroup) {
    auto bytes = testkit::WriteHues(SixteenRecords());
    auto third = testkit::WriteHues(std::vector<testkit::HueRecord>(
        8, testkit::RampHue(0x001F)));  // a third group cut short below
    bytes.insert(bytes.end(), third.begin(), third.begin() + 4 + 88 + 40);

    EXPECT_FALSE(LoadHuesFrom(bytes));
    EXPECT_EQ(GetHueEntry(5).colours[0], 1);  // all-zero record
    EXPECT_EQ(GetHueEntry(1).colours[0], 1);  // ramp starts at 0
    EXPECT_EQ(GetHueEntry(1).colours[31], 0x7C00);
    EXPECT_EQ(GetHueEntry(2).colours[5], 0x1234);
    EXPECT_EQ(GetHueEntry(3).colours[7], 1);
    EXPECT_EQ(GetHueEntry(3).colours[9], 1);
    EXPECT_EQ(GetHueEntry(16).colours[31], 0x001F);  // the whole record of the third group
    EXPECT_EQ(GetHueEntry(17).colours[31], 1);       // cut: absent
    EXPECT_EQ(GetHueEntry(2999).colours[12], 1);
    EXPECT_EQ(std::string(GetHueEntry(3).name, 5), "green");
    EXPECT_EQ(&GetHueEntry(3005), &GetHueEntry(0));
    EXPECT_EQ(&GetHueEntry(-1), &GetHueEntry(0));

    EXPECT_TRUE(LoadHuesFrom(testkit::WriteHues(std::vector<testkit::HueRecord>(3000))));
}

TEST_F(HuesTest, NearestHueSkipsEmptySlotsAndKeepsTheFirstOfATie) {
    LoadHuesFrom(testkit::WriteHues(SixteenRecords()));
    EXPECT_EQ(FindNearestHue(0x7C00), 1);  // record 4 ties and loses
    EXPECT_EQ(FindNearestHue(0x03C0), 3);
    EXPECT_EQ(FindNearestHue(0x0000), 1);  // not record 0, nor the empty slots ending in 0
    ResetHues();
    EXPECT_EQ(FindNearestHue(0x7C00), 0);
}

TEST_F(HuesTest, RemapsOnlyGreyPixels) {
    LoadHuesFrom(testkit::WriteHues(SixteenRecords()));
    const uint16_t src[] = {0x4210, 0x7C00, 0, 0x0421};
    uint16_t dst[] = {9, 9, 9, 9};
    HueRemap16(dst, src, 4, 1);
    EXPECT_EQ(dst[0], GetHueEntry(1).colours[16]);
    EXPECT_EQ(dst[1], 0x7C00);
    EXPECT_EQ(dst[2], 9);
    EXPECT_EQ(dst[3], GetHueEntry(1).colours[1]);
}

TEST_F(HuesTest, PendingNotorietyColoursBecomeHueNumbers) {
    EXPECT_EQ(GetNotorietyHue(1), 89);
    EXPECT_EQ(GetNotorietyHue(7), 53);
    EXPECT_EQ(GetNotorietyHue(9), 0);
    SetPendingNotorietyColour(1, -77);
    SetPendingNotorietyColour(2, 0x03E1);  // green, nearest is record 3: hue number 4
    SetPendingNotorietyColour(3, 0x001F);  // as far from red as from green: the first wins
    LoadHuesFrom(testkit::WriteHues(SixteenRecords()));
    EXPECT_EQ(GetNotorietyHue(1), 77);
    EXPECT_EQ(GetNotorietyHue(2), 4);
    EXPECT_EQ(GetNotorietyHue(3), 2);
    SetPendingNotorietyColour(5, 0x7C01);
    ApplyPendingNotorietyColours();  // after the settings are read
    EXPECT_EQ(GetNotorietyHue(5), 2);
    ResetHues();
    SetPendingNotorietyColour(6, 0x7C01);
    ApplyPendingNotorietyColours();
    EXPECT_EQ(GetNotorietyHue(6), 0);
}
