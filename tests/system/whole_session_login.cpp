// The windows the first login of the whole-session test opens over the world: the tip of a
// player who keeps the tips on (ticked "Don't show again" and closed, so no later login shows
// one), and the fighting style window that the character's desktop, saved by an earlier
// session, opens again (the desktop also keeps where the folded property window stands). Each
// keeps whole_session_<name>.png while it is shown.
#include <fstream>

#include "testkit/desktop_file_writer.h"
#include "tests/system/player_moves.h"
#include "tests/system/whole_session.h"

namespace systemtest {

namespace {

using namespace std::chrono_literals;

// The tip window opens at (200, 100), 300 high and wider than its next button's right end; its
// "Don't show again" box sits 27 pixels above the grip (10 high in the demo set), 12 square.
constexpr GameSession::Area kTip{200, 100, 200 + 267, 100 + 300};
constexpr Point kDontShowAgain{200 + 96 + 6, 100 + 300 - 10 - 27 + 6};
// A point of the tip's text, clear of the fighting style window.
constexpr Point kTipText{260, 160};
// Where the saved desktop left the fighting style window (290 x 210 on the demo's art).
constexpr Point kFightingStyleAt{340, 260};
constexpr GameSession::Area kFightingStyle{kFightingStyleAt.x, kFightingStyleAt.y,
                                           kFightingStyleAt.x + 290, kFightingStyleAt.y + 210};
constexpr uint8_t kFightingStyleRecord = 7, kPropertyPlaceRecord = 23;
// With a desktop read, the first login of the run opens the buff bar at the bottom left too.
constexpr GameSession::Area kStartupBuffBar{0, 440, 120, 480};
constexpr Point kOnBuffBar{30, 462};

bool Fail(std::string& error, const std::string& what) {
    error = what;
    return false;
}

int Size(GameSession::Area area) {
    return (area.right - area.left) * (area.bottom - area.top);
}

// A right click on a window, and the steady picture once most of its area changed.
std::optional<testkit::RgbImage> ClosedByRightClick(GameSession& game,
                                                    const testkit::RgbImage& shown, Point at,
                                                    GameSession::Area area) {
    game.Press(Button3, at.x, at.y);
    game.Release(Button3, at.x, at.y);
    return game.WaitForChangeIn(shown, area, Size(area) / 2, 10s);
}

}  // namespace

std::vector<uint8_t> WriteSavedDesktop(const GameSession& game) {
    const std::vector<uint8_t> bytes =
        testkit::DesktopFileWriter()
            .Window(kFightingStyleRecord, kFightingStyleAt.x, kFightingStyleAt.y, 0)
            .Place(kPropertyPlaceRecord, kPropertyIconAt.x, kPropertyIconAt.y)
            .Bytes();
    std::filesystem::create_directories(game.CharacterDir());
    std::ofstream(game.CharacterDir() / "desktop.qms", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::vector<WindowStep> LoginWindowSteps() {
    std::vector<WindowStep> steps;

    // The tip asked at the login comes over the world; the player ticks the box and closes it.
    steps.push_back({"tips", [](GameSession& game, std::string& error) {
                         if (!game.WaitUntil([&] { return game.ShardNoted("tip 1 sent"); }, 10s))
                             return Fail(error, "the login asked for no tip");
                         const testkit::RgbImage shown = Settled(game, "whole_session_tips");
                         game.Click(kDontShowAgain.x, kDontShowAgain.y);
                         const std::optional<testkit::RgbImage> ticked =
                             game.WaitForChangeIn(shown,
                                                  {kDontShowAgain.x - 6, kDontShowAgain.y - 6,
                                                   kDontShowAgain.x + 6, kDontShowAgain.y + 6},
                                                  10, 5s);
                         if (!ticked)
                             return Fail(error, "the \"Don't show again\" box was not ticked");
                         if (!ClosedByRightClick(game, *ticked, kTipText, kTip))
                             return Fail(error, "the tip is not drawn at its place");
                         return true;
                     }});

    steps.push_back(
        {"fighting_style", [](GameSession& game, std::string& error) {
             const testkit::RgbImage shown = Settled(game, "whole_session_fighting_style");
             const Point inside{kFightingStyleAt.x + 145, kFightingStyleAt.y + 90};
             if (!ClosedByRightClick(game, shown, inside, kFightingStyle))
                 return Fail(error,
                             "the saved desktop's fighting style window is not at its place");
             // The buff bar step opens the bar itself.
             const testkit::RgbImage closed = game.Shot();
             game.Press(Button3, kOnBuffBar.x, kOnBuffBar.y);
             game.Release(Button3, kOnBuffBar.x, kOnBuffBar.y);
             if (!game.WaitForChangeIn(closed, kStartupBuffBar, 500, 10s))
                 return Fail(error, "the buff bar opened at the login stayed after a right click");
             return true;
         }});
    return steps;
}

}  // namespace systemtest
