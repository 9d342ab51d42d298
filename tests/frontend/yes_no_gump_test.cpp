// The yes/no question as a window: centred and modal, its buttons close it before calling their
// callback, a newer question replaces an open one, and it is dragged by the mouse.
#include <gtest/gtest.h>

#include "frontend/yes_no_gump.h"
#include "gump/core/gump_system.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

// These counters outlive a test, so SetUp clears them.
int g_accepted = 0;
int g_declined = 0;
// What the open question was when a callback ran: the window is gone by then.
std::string g_seenByCallback = "unset";

// Records the open question's text, which is empty once the window has closed.
void Accept() {
    ++g_accepted;
    g_seenByCallback = GetOpenYesNoText();
}
void Decline() {
    ++g_declined;
}

class YesNoGumpTest : public fronttest::FrontEndTest {
protected:
    void SetUp() override {
        // The box's art is 180 by 110, the size the centring check relies on; the button arts are
        // 30 by 20.
        harness.AddSolidGumpArt(2070, 180, 110, fronttest::ArtColour(2070));
        for (uint32_t id = 2071; id <= 2076; ++id)
            harness.AddSolidGumpArt(id, 30, 20, fronttest::ArtColour(id));
        FrontEndTest::SetUp();
        g_accepted = g_declined = 0;
        g_seenByCallback = "unset";
    }
};

TEST_F(YesNoGumpTest, TheButtonsCloseTheQuestionThenAnswerIt) {
    AskYesNo("Quit?", Accept, Decline);
    auto* box = static_cast<CYesNoGump*>(GetModalGump());
    ASSERT_NE(box, nullptr);
    // Half the box is taken from the screen's centre: 320 - 90 = 230 and 240 - 55 = 185.
    EXPECT_EQ(box->x, 320 - 90);
    EXPECT_EQ(box->y, 240 - 55);
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(box->x + 5, box->y + 5), fronttest::ArtColour(2070));
    EXPECT_EQ(harness.ShownPixel(box->x + 105, box->y + 80), fronttest::ArtColour(2074));
    EXPECT_EQ(harness.ShownPixel(box->x + 40, box->y + 80), fronttest::ArtColour(2071));

    // Five pixels inside the accept button, whose art was just sampled at (105, 80).
    harness.Click(box->x + 110, box->y + 85);
    harness.Tick();
    EXPECT_EQ(g_accepted, 1);
    // An empty text differs from "unset", so this also proves that the callback ran.
    EXPECT_EQ(g_seenByCallback, "") << "closed before the callback";
    EXPECT_EQ(GetModalGump(), nullptr);

    AskYesNo("Again?", Accept, Decline);
    box = static_cast<CYesNoGump*>(GetModalGump());
    ASSERT_NE(box, nullptr);
    harness.Click(box->x + 45, box->y + 85);
    harness.Tick();
    EXPECT_EQ(g_declined, 1);
    // Still 1 from the first question: declining must not accept as well.
    EXPECT_EQ(g_accepted, 1);
    EXPECT_EQ(GetOpenYesNoText(), "");

    // Without a decline callback "no" only closes.
    AskYesNo("Once more?", Accept, nullptr);
    box = static_cast<CYesNoGump*>(GetModalGump());
    harness.Click(box->x + 45, box->y + 85);
    harness.Tick();
    EXPECT_EQ(GetModalGump(), nullptr);
    EXPECT_EQ(g_declined, 1);
}

TEST_F(YesNoGumpTest, ANewerQuestionReplacesTheOpenOneAndTheBoxIsDragged) {
    AskYesNo("First?", Accept, Decline);
    AskYesNo("Second?", Accept, Decline);
    EXPECT_EQ(GetOpenYesNoText(), "Second?");
    int boxes = 0;
    // Counts by debug name among the top-level windows, so a replaced box left behind would show
    // as 2.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        boxes += std::string(g->GetDebugName()) == "YesNo gump" ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1);

    CGump* box = GetModalGump();
    // Saved first, because the drag changes the box's own position.
    const int32_t x0 = box->x, y0 = box->y;
    harness.LeftDown(x0 + 10, y0 + 10);
    harness.MoveMouse(x0 + 40, y0 + 30);
    // The tick lets the move take effect before the button is released.
    harness.Tick();
    harness.LeftUp(x0 + 40, y0 + 30);
    // The box moves by the pointer's travel: 40 - 10 = 30 across and 30 - 10 = 20 down.
    EXPECT_EQ(box->x, x0 + 30);
    EXPECT_EQ(box->y, y0 + 20);
    EXPECT_EQ(g_accepted + g_declined, 0) << "a drag answers nothing";
    // Closes the question left open; it comes after the check above because "no" runs Decline.
    AnswerYesNo(false);
}

}  // namespace
