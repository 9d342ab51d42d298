// The survey's notice after login: login complete (0x55) shows it only when the hardware survey
// found the world's map file missing; it is a centred, framed text with one button that closes
// it, dragged by the mouse, leaving the other windows free; drawn against a reference picture.
#include "frontend/html_yes_no_gump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <vector>

#include "app/language/cliloc.h"
#include "app/shell/system_survey.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/cliloc_writer.h"
#include "testkit/reference_image.h"
#include "tests/frontend/front_end_fixture.h"
#include "tests/gump/core/test_gumps.h"

namespace {

// Cliloc number under which SetUp stores the notice's text. The text is loaded from bytes built in
// the test, so the reference picture does not hang on a language file.
constexpr uint32_t kQuestion = 1062552;

// The machine's answers that would be slow or differ between machines; whether the map file is
// there is asked of the data directory as in the real program.
class QuickProbes : public CSurveyProbes {
public:
    // Every answer here is a constant, so the survey gives the same result on each run; the 1 MHz
    // below replaces a measurement that would take time.
    bool ScreenSize(int32_t& w, int32_t& h) override {
        w = 1024;
        h = 768;
        return true;
    }
    int32_t ColourDepth() override { return 32; }
    bool HasDvdDrive() override { return false; }
    uint32_t MeasuredCpuMhz() override { return 1; }
    // An empty optional means no adapter was identified, an answer the survey has to accept.
    std::optional<platform::PciIds> DisplayAdapterIds() override { return std::nullopt; }
};

// Adds button art, the notice's text and a fresh survey to the front-end fixture. The survey's
// findings and the cliloc table outlive a single test, so both are cleared again in TearDown.
class HtmlYesNoGumpTest : public fronttest::FrontEndTest {
protected:
    // The 30x20 size matters: the tests work out the button's place from it. This art is added
    // before the base SetUp because that one ends with OpenData.
    void SetUp() override {
        for (uint32_t id = 2074; id <= 2076; ++id)
            harness.AddSolidGumpArt(id, 30, 20, fronttest::ArtColour(id));
        FrontEndTest::SetUp();
        // The <BR> makes the text two lines long, so the reference picture covers a line break as
        // well.
        ClilocTable().LoadBytes(
            testkit::ClilocWriter()
                .Add(kQuestion, "Some data files are missing.<BR>Please install them.")
                .Take());
        // Drops the findings of any earlier test, so that the partial-install flag can come only
        // from the survey this test runs.
        ResetSystemSurvey();
    }
    void TearDown() override {
        ResetSystemSurvey();
        ClilocTable().Free();
        FrontEndTest::TearDown();
    }

    // The survey as start-up runs it, then login complete through the dispatcher.
    void LogInWithSurvey(bool mapFileThere) {
        // The harness's data set has every required file.
        if (!mapFileThere)
            std::filesystem::remove(harness.DataDir().Path() / "map0.mul");
        // The file is already gone by this point if it was to be missing: the survey looks in the
        // data directory when it runs, and a later removal would go unseen.
        QuickProbes probes;
        InitSystemSurvey(probes);
        const uint8_t packet[] = {0x55};
        // The packet is its id byte alone. The handler is called directly, so no connection is
        // needed, but the survey must have run first because its flag decides whether the notice
        // opens.
        FindPacketHandler(0x55)(std::span<const uint8_t>(packet));
    }

    // Walks the top-level windows and picks the notice out by its type; null means it is not open.
    // The tests use this for both outcomes, so callers that need the notice assert on the result
    // first.
    static CHtmlYesNoGump* Find() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (auto* notice = dynamic_cast<CHtmlYesNoGump*>(g))
                return notice;
        }
        return nullptr;
    }
};

// The whole installation has to be tried first: LogInWithSurvey(false) deletes the map file and
// nothing puts it back. The second survey must replace the findings of the first for the flag to
// change.
TEST_F(HtmlYesNoGumpTest, LoginCompleteShowsTheNoticeOnlyForAPartialInstallation) {
    LogInWithSurvey(true);
    EXPECT_FALSE(TestSystemInfoFlag(kSurveyPartialInstall));
    EXPECT_EQ(Find(), nullptr) << "a whole installation is not asked";

    LogInWithSurvey(false);
    ASSERT_TRUE(TestSystemInfoFlag(kSurveyPartialInstall));
    CHtmlYesNoGump* notice = Find();
    ASSERT_NE(notice, nullptr);
    // A 400x300 notice centred on the 640x480 screen has its corner at (120, 90).
    EXPECT_EQ(notice->x, 320 - 200);
    EXPECT_EQ(notice->y, 240 - 150);
    // The button's place is relative to the notice: (185, 270) for the 30x20 art.
    EXPECT_EQ(notice->Button()->x, (400 - 30) / 2);
    EXPECT_EQ(notice->Button()->y, 300 - 10 - 20) << "10 px above the bottom";
    EXPECT_EQ(GetModalGump(), nullptr) << "the notice holds no other window back";
}

TEST_F(HtmlYesNoGumpTest, TheButtonClosesTheNoticeAndADragMovesIt) {
    LogInWithSurvey(false);
    // Lies at (0, 0) to (60, 40), clear of the notice at (120, 90), so no click below lands on it.
    // The window list owns it, and TearDown deletes it if it is still there.
    auto* behind = new TestGump(0, 0, 60, 40);
    CHtmlYesNoGump* notice = Find();
    ASSERT_NE(notice, nullptr);
    harness.Frame();
    // Two pixels in is still within the 8x8 corner of the outer frame; twelve pixels in is past
    // it, on the corner art of the inner one.
    EXPECT_EQ(harness.ShownPixel(notice->x + 2, notice->y + 2), fronttest::ArtColour(5054));
    EXPECT_EQ(harness.ShownPixel(notice->x + 12, notice->y + 12), fronttest::ArtColour(3500));

    const int32_t x0 = notice->x, y0 = notice->y;
    // The grip is on the frame, away from the button. Moving the mouse by (40, 20) must move the
    // notice by the same amount, wherever in the frame it was taken hold of.
    harness.LeftDown(x0 + 5, y0 + 5);
    harness.MoveMouse(x0 + 45, y0 + 25);
    harness.Tick();
    harness.LeftUp(x0 + 45, y0 + 25);
    EXPECT_EQ(notice->x, x0 + 40);
    EXPECT_EQ(notice->y, y0 + 20);
    ASSERT_EQ(Find(), notice) << "a drag does not close it";

    harness.KeyDown(27);
    EXPECT_EQ(Find(), notice) << "Escape does not close it";

    auto count = [] {
        int n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
            ++n;
        return n;
    };
    // Counted before the click, so that the difference shows how many windows the button closed.
    const int before = count();
    // The button's coordinates are added to the notice's current ones, since the drag has moved
    // it: (160 + 185 + 5, 110 + 270 + 5) is (350, 385).
    harness.Click(notice->x + notice->Button()->x + 5, notice->y + notice->Button()->y + 5);
    harness.Tick();
    EXPECT_EQ(Find(), nullptr);
    EXPECT_EQ(count(), before - 1) << "only the notice went";
    // Compares addresses without following the pointer, so the check holds up even if the window
    // had been deleted.
    bool behindStays = false;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
        behindStays = behindStays || g == behind;
    EXPECT_TRUE(behindStays);
}

TEST_F(HtmlYesNoGumpTest, DrawsTheTextInItsFrame) {
    LogInWithSurvey(false);
    CHtmlYesNoGump* notice = Find();
    ASSERT_NE(notice, nullptr);
    harness.Frame();
    // The comparison covers just the notice's rectangle, so the rest of the screen cannot affect
    // it. A frame must have been drawn before, as the pixels come from the display's picture.
    const testkit::PixelRegion region{harness.display.picture.data(),
                                      harness.display.last.width,
                                      notice->x,
                                      notice->y,
                                      notice->width,
                                      notice->height,
                                      false};
    EXPECT_TRUE(testkit::MatchesReference(region, QM_FRONTEND_REFERENCE_DIR, QM_FRONTEND_OUTPUT_DIR,
                                          "survey_notice"));
}

}  // namespace
