// The spellbooks and the combat ability book in the real program under a private X server,
// against the test shard, opened as a player does with the macro keys of the character's macro
// file: F9 opens the magery spellbook from the backpack (the shard answers the request with the
// book's window and spells), F10 the combat ability book. An index entry turns to its spell, the
// spell is dragged off its page as an icon and cast from the book and from the icon; the ability
// book turns a page. Each step keeps a PNG (spellbook_*.png, ability_book_*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testkit/macro_file_writer.h"
#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using systemtest::CountChangedPixels;

// The books are centred in the 640 x 480 window; the demo books are 372 x 206 (226 with the
// margin below).
constexpr int kBookLeft = (640 - 372) / 2;
constexpr int kBookTop = (480 - 226) / 2;

class SpellbooksInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        // The macro file of the first character on the first shard, read when it enters.
        game.WriteMacros(
            {{"F9 0 0 0", {u"Open MageSpellbook"}}, {"F10 0 0 0", {u"Open CombatBook"}}},
            testkit::ActionForm::Narrow);
        ASSERT_TRUE(game.EnterWorld("spellbook_", error)) << error << game.Diagnostics();
    }

    testkit::RgbImage Settled(const std::string& name) { return systemtest::Settled(game, name); }
    int BookChanges(const testkit::RgbImage& a, const testkit::RgbImage& b) {
        return CountChangedPixels(a, b, kBookLeft, kBookTop, kBookLeft + 372, kBookTop + 206);
    }

    systemtest::GameSession game;
};

TEST_F(SpellbooksInPlay, TheSpellbookOpensAndASpellIsDraggedOutAndCast) {
    const testkit::RgbImage world = Settled("spellbook_world");
    game.Key(XK_F9);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("opened"); }, 10s))
        << game.Diagnostics();
    std::optional<testkit::RgbImage> index = game.WaitForChange(world, 20000, 5s);
    ASSERT_TRUE(index) << "no spellbook" << game.Diagnostics();
    const testkit::RgbImage shownIndex = Settled("spellbook_index");
    EXPECT_GT(BookChanges(world, shownIndex), 372 * 206 / 2) << "the book is not drawn";

    // The first entry of the first circle is the book's first spell, on page 9.
    game.Click(kBookLeft + 60, kBookTop + 50);
    std::optional<testkit::RgbImage> spell = game.WaitForChange(shownIndex, 1000, 5s);
    ASSERT_TRUE(spell) << "the index entry turned no page" << game.Diagnostics();
    const testkit::RgbImage shownSpell = Settled("spellbook_spell");

    // Its picture dragged off the page becomes its icon where the pointer lets go.
    const int iconX = kBookLeft + 70, iconY = kBookTop + 60;
    game.Press(Button1, iconX, iconY);
    for (int i = 1; i <= 10; ++i) {
        game.MoveTo(iconX + (560 - iconX) * i / 10, iconY + (420 - iconY) * i / 10);
        std::this_thread::sleep_for(40ms);
    }
    game.Release(Button1, 560, 420);
    const testkit::RgbImage dragged = Settled("spellbook_icon_dragged");
    EXPECT_GT(CountChangedPixels(shownSpell, dragged, 540, 400, 580, 440), 30 * 30)
        << "no icon at the pointer" << game.Diagnostics();
    EXPECT_LT(BookChanges(shownSpell, dragged), 372 * 206 / 20) << "the book moved";

    // A double click on the spell in the book casts it and lays the book down.
    game.DoubleClick(iconX, iconY);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("cast spell 1"); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> down = game.WaitForChange(dragged, 20000, 5s);
    ASSERT_TRUE(down) << "the book was not laid down" << game.Diagnostics();
    game.Keep("spellbook_cast");
    // And so does a double click on the icon.
    game.DoubleClick(560, 420);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNotes("cast spell 1") == 2; }, 10s))
        << game.Diagnostics();
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
}

TEST_F(SpellbooksInPlay, TheCombatBookOpensByItsMacroAndTurnsToAnAbility) {
    const testkit::RgbImage world = Settled("ability_book_world");
    game.Key(XK_F10);
    std::optional<testkit::RgbImage> index = game.WaitForChange(world, 20000, 5s);
    ASSERT_TRUE(index) << "no ability book" << game.Diagnostics();
    const testkit::RgbImage shownIndex = Settled("ability_book_index");
    // The first ability's entry turns to its spread.
    game.Click(kBookLeft + 60, kBookTop + 45);
    std::optional<testkit::RgbImage> spread = game.WaitForChange(shownIndex, 1000, 5s);
    ASSERT_TRUE(spread) << "the index entry turned no page" << game.Diagnostics();
    game.Keep("ability_book_spread");
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
}

}  // namespace
