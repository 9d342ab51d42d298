// The plain button: its face follows hover and press, its hit area leaves out the edges, and a
// release tells the listener its code.
#include <gtest/gtest.h>

#include "frontend/simple_button_gump.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

// Keeps the codes in order of arrival, so a test can tell no notification from one or several.
class NotifiedWindow : public controltest::RecordingWindow {
public:
    bool OnNotify(int32_t code, int32_t, int32_t) override {
        codes.push_back(code);
        return true;
    }
    std::vector<int32_t> codes;
};

class SimpleButtonTest : public fronttest::FrontEndTest {
protected:
    void SetUp() override {
        for (uint32_t id : {7001u, 7002u, 7003u})
            harness.AddSolidGumpArt(id, 20, 10, fronttest::ArtColour(id));
        FrontEndTest::SetUp();
    }
    // Samples column 12 of row 8, a point the 20 by 10 art covers. The pitch counts pixels: at a
    // pitch of 40 the index is 332.
    static uint16_t Face(const CSimpleButtonGump& b) {
        return b.frames[0].pixels[size_t(8 * b.frames[0].pitch + 12)];
    }
};

TEST_F(SimpleButtonTest, TheFaceFollowsThePointerAndAReleaseNotifies) {
    auto* window = new NotifiedWindow();
    auto* button = new CSimpleButtonGump(30, 40, 40, 24, 7001, 7002, 7003, window, 17);
    button->Link(window);
    EXPECT_EQ(Face(*button), fronttest::ArtColour(7001));
    // Coordinates are the button's own: at a width of 40, columns 0 and 40 miss.
    EXPECT_FALSE(button->HitTest(0, 5));
    EXPECT_FALSE(button->HitTest(40, 5));
    EXPECT_TRUE(button->HitTest(1, 1));

    harness.MoveMouse(35, 45);
    // Hover shows after a tick, while the press and release below change the face at once.
    harness.Tick();
    EXPECT_EQ(Face(*button), fronttest::ArtColour(7002));
    harness.LeftDown(35, 45);
    EXPECT_EQ(Face(*button), fronttest::ArtColour(7003));
    EXPECT_TRUE(window->codes.empty());
    harness.LeftUp(35, 45);
    EXPECT_EQ(window->codes, (std::vector<int32_t>{17}));
    // The pointer is still over the button, so the hover face returns, not the plain one.
    EXPECT_EQ(Face(*button), fronttest::ArtColour(7002));
    harness.MoveMouse(200, 150);
    harness.Tick();
    EXPECT_EQ(Face(*button), fronttest::ArtColour(7001));
}

}  // namespace
