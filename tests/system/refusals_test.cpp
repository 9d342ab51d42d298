// The real program under a private X server against the test shard, meeting every refusal of the
// login road one after another on one client: each denial of the account login, a login server
// that drops the connection after the account login (the "Verifying Account... " box stays), the
// game server's errors at the game login and at the play request, and each refused delete. Every
// case shows its own message in the demo data's words, closes with Enter, and leaves the client
// where the next case begins: the login fields again, a fresh main menu after the boxes whose OK
// logs out, or the character selection. A few boxes are kept as refusal_*.png in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"
#include "tests/system/pixel_counts.h"
#include "tests/system/x_client.h"

// X11's names last (see game_session.h).
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using namespace systemtest::front;

// The front end's message boxes write in this colour on the demo data set; the server list's
// first column heading in this one.
constexpr uint8_t kBoxInk[3] = {165, 222, 206};
constexpr systemtest::Rgb8 kHeadingInk{98, 162, 203};

// Where the shard refuses: the account login, the game login (no character selection yet), the
// play request on the character selection, or a delete there.
enum class Stage { Login, GameLogin, Play, Delete };
// Where the client is once the box is closed.
enum class Then { LoginFields, Characters };

struct Refusal {
    // The shard's scenario, "name:value".
    const char* scenario;
    // Words of the message, space separated (the font's space is narrower than its letters, so
    // they are found one by one); none when no box is shown.
    const char* words;
    Then then;
    bool keep = false;
};

constexpr Then kFields = Then::LoginFields;
constexpr Then kCharacters = Then::Characters;

// In the order they are met: each begins where the one before left the client.
constexpr Refusal kRefusals[] = {
    // Denials of the account login, by reason; 254 shows no box but a fresh main menu.
    {"deny:0", "accepted check", kFields, true},
    {"deny:1", "Someone already", kFields},
    {"deny:2", "blocked staff", kFields},
    {"deny:3", "correct", kFields},
    {"deny:4", "reached properly", kFields},
    {"deny:5", "session ended", kFields},
    {"deny:6", "verified", kFields},
    {"deny:7", "free places", kFields},
    {"deny:8", "reached", kFields},
    {"deny:9", "cannot", kFields},
    {"deny:200", "reached", kFields},
    {"deny:255", "reached", kFields},
    {"deny:254", "", kFields},
    // A login server gone after the account login: the "Verifying Account... " box stays
    // (no second box opens over it) and its OK brings the fields back.
    {"drop-after-login", "Verifying Account", kFields, true},
    // Errors of the game login, before any character selection.
    {"game-error:0", "shard you", kFields},
    {"game-error:5", "Another character", kFields},
    {"game-error:4", "could not finish", kFields},
    // Errors of the play request, over the character selection.
    {"play-error:2", "refused", kCharacters, true},
    {"play-error:6", "busy", kCharacters},
    {"play-error:7", "wait moment", kCharacters},
    {"play-error:3", "finish", kCharacters},
    {"play-error:0", "log that", kCharacters},
    // Refused deletes, by reason, on the same character selection.
    {"delete-refused:0", "invalid", kCharacters},
    {"delete-refused:1", "exist", kCharacters},
    {"delete-refused:2", "played", kCharacters},
    {"delete-refused:3", "enough days", kCharacters, true},
    {"delete-refused:4", "queued", kCharacters},
    {"delete-refused:9", "carry", kCharacters},
    // The play errors that end the login.
    {"play-error:9", "still world", kFields},
    {"play-error:10", "client", kFields},
};

struct ScenarioKind {
    const char* prefix;
    Stage stage;
    // The start of the shard's note when it refuses; the value follows.
    const char* note;
};

constexpr ScenarioKind kKinds[] = {
    {"deny", Stage::Login, "denied with "},
    {"drop-after-login", Stage::Login, "dropped"},
    {"game-error", Stage::GameLogin, "game login refused with "},
    {"play-error", Stage::Play, "play refused with "},
    {"delete-refused", Stage::Delete, "delete refused with "},
};

const ScenarioKind& KindOf(const std::string& scenario) {
    const std::string prefix = scenario.substr(0, scenario.find(':'));
    for (const ScenarioKind& kind : kKinds) {
        if (prefix == kind.prefix)
            return kind;
    }
    ADD_FAILURE() << "no kind for " << scenario;
    return kKinds[0];
}

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

class Refusals : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
    }

    bool Shows(const std::vector<std::string>& words) {
        const testkit::RgbImage shot = game.Shot();
        for (const std::string& word : words) {
            if (!systemtest::FindGlyphText(shot, word, kBoxInk))
                return false;
        }
        return true;
    }

    // The shard told what to do with the logins from now on, and its note of it seen.
    void Script(const std::string& scenario) {
        const std::string note = "scenario " + scenario;
        const size_t before = game.ShardNotes(note);
        game.Command("scenario:" + scenario);
        ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes(note) > before; }, 10s))
            << game.Diagnostics();
    }

    // On the login fields (the password empty): the password typed, log in.
    void LogIn() {
        if (!accountTyped_) {
            game.Click(kAccountField.x, kAccountField.y);
            game.Type("alice");
            accountTyped_ = true;
        }
        game.Click(kPasswordField.x, kPasswordField.y);
        game.Type("pw");
        game.Click(kForwardArrow.x, kForwardArrow.y);
    }

    // On the login fields: log in, and the server list drawn.
    void ToServers() {
        const size_t logins = game.ShardNotes("account alice logged in");
        LogIn();
        const bool loggedIn = game.WaitUntil(
            [&] { return game.ShardNotes("account alice logged in") > logins; }, 20s);
        if (!loggedIn)
            game.Keep("refusal_no_login");
        ASSERT_TRUE(loggedIn) << game.Diagnostics();
        ASSERT_TRUE(game.WaitUntil(
            [&] {
                return systemtest::CountPixelsNear(game.Shot(), 155, 70, 300, 90, kHeadingInk) > 20;
            },
            10s))
            << game.Diagnostics();
    }

    // From the login fields to the character selection of the default shard.
    void ToCharacters() {
        ASSERT_NO_FATAL_FAILURE(Script("none"));
        const size_t gameLogins = game.ShardNotes("game login alice");
        ASSERT_NO_FATAL_FAILURE(ToServers());
        game.Click(kForwardArrow.x, kForwardArrow.y);
        ASSERT_TRUE(
            game.WaitUntil([&] { return game.ShardNotes("game login alice") > gameLogins; }, 20s))
            << game.Diagnostics();
        ASSERT_TRUE(game.WaitForChange(game.Shot(), 2000, 10s)) << game.Diagnostics();
    }

    systemtest::GameSession game;

private:
    bool accountTyped_ = false;
};

TEST_F(Refusals, EachRefusalShowsItsMessageAndTheClientGoesOn) {
    Then at = Then::LoginFields;
    for (const Refusal& c : kRefusals) {
        SCOPED_TRACE(c.scenario);
        const std::string scenario = c.scenario;
        const ScenarioKind& kind = KindOf(scenario);
        const size_t colon = scenario.find(':');
        const std::string note =
            kind.note + (colon == std::string::npos ? "" : scenario.substr(colon + 1));
        const std::vector<std::string> words = Words(c.words);
        const bool fromCharacters = kind.stage == Stage::Play || kind.stage == Stage::Delete;
        if (fromCharacters && at != Then::Characters) {
            ASSERT_NO_FATAL_FAILURE(ToCharacters());
            at = Then::Characters;
        }
        ASSERT_EQ(at == Then::Characters, fromCharacters) << "the cases are out of order";
        ASSERT_NO_FATAL_FAILURE(Script(scenario));
        const size_t refused = game.ShardNotes(note);
        switch (kind.stage) {
            case Stage::Login:
                LogIn();
                break;
            case Stage::GameLogin:
                ASSERT_NO_FATAL_FAILURE(ToServers());
                game.Click(kForwardArrow.x, kForwardArrow.y);
                break;
            case Stage::Play:
                game.Click(kForwardArrow.x, kForwardArrow.y);
                break;
            case Stage::Delete: {
                game.Click(kFirstCharacter.x, kFirstCharacter.y);
                std::this_thread::sleep_for(300ms);
                const testkit::RgbImage selection = game.Shot();
                game.Click(kDeleteButton.x, kDeleteButton.y);
                // The question over the selection, then its accept.
                ASSERT_TRUE(game.WaitForChange(selection, 500, 10s)) << game.Diagnostics();
                game.Click(kDeleteYes.x, kDeleteYes.y);
                break;
            }
        }
        ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes(note) > refused; }, 20s))
            << game.Diagnostics();
        size_t accountNotes = 0;
        if (words.empty()) {
            ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
        } else {
            // What the shard does shows after its note: the box is looked at a moment later.
            std::this_thread::sleep_for(500ms);
            const bool shown = game.WaitUntil([&] { return Shows(words); }, 10s);
            std::string name = "refusal_" + scenario;
            std::replace(name.begin(), name.end(), ':', '_');
            const testkit::RgbImage box = c.keep ? game.Keep(name) : game.Shot();
            ASSERT_TRUE(shown) << "not all of \"" << c.words << "\" in the box\n"
                               << game.Diagnostics();
            accountNotes = game.ShardNotes("account alice");
            game.Key(XK_Return);
            ASSERT_TRUE(game.WaitUntil([&] { return !Shows({words[0]}); }, 10s))
                << "Enter left the box up\n"
                << game.Diagnostics();
            if (c.then == Then::LoginFields)
                ASSERT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
            else
                ASSERT_TRUE(game.WaitForChange(box, 500, 10s)) << game.Diagnostics();
        }
        // The key closed the box and went nowhere else: no second attempt reached the shard.
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(game.ShardNotes(note), refused + 1) << game.Diagnostics();
        if (!words.empty())
            EXPECT_EQ(game.ShardNotes("account alice"), accountNotes) << game.Diagnostics();
        ASSERT_TRUE(game.ClientAlive()) << game.Diagnostics();
        at = c.then;
    }
    game.Keep("refusal_end");
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
