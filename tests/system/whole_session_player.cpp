// The player's own windows in the whole-session test, opened in turn as a player opens them:
// the menubar and the journal, the containers with the property window, its icon and the amount
// picker, the health bars and the status windows, the paperdolls with the party, the profile and
// the options, the skills and the books with their icons, the book on the ground and the hue
// picker.
// Each step keeps whole_session_<name>.png while its window is shown and closes what would hide
// the world from the next.
#include <memory>
#include <thread>

#include "tests/system/pixel_counts.h"
#include "tests/system/player_moves.h"
#include "tests/system/whole_session.h"

#include <X11/keysym.h>

namespace systemtest {

namespace {

using namespace std::chrono_literals;

// The menubar's toggle, its journal button and the end of its buttons on the demo's arts.
constexpr Point kMenuToggle{15, 12};
constexpr Point kJournalButton{30 + 62 + 2 * 70 + 35, 12};
constexpr int kMenuBarEnd = 30 + 5 * 62 + 3 * 70;
// Container windows cascade from (32, 32) in steps of 16 as they open.
constexpr int kFirstContainer = 32, kCascadeStep = 16;
// The mobiles beside the player: Ann two tiles west (a woman), Rex up the screen to the right.
constexpr Point kAnn{276, 186}, kRex{392, 140};
constexpr Point kPlayerBarFrom{320, 228};
constexpr int kBarW = 150, kBarH = 60, kBarsTop = 40;
// The own paperdoll's party area, profile scroll and Options button.
constexpr Point kPartyArea{kDollLeft + 40, 203};
constexpr Point kProfileScroll{kDollLeft + 27, 203};
constexpr Point kOptionsButton{kDollLeft + 185 + 30, 71 + 10};
// The party window, 479 x 480, centred: its add and message buttons.
constexpr int kPartyLeft = (640 - 479) / 2;
constexpr Point kPartyAdd{kPartyLeft + 80, 395}, kPartyMessage{kPartyLeft + 80, 320};
constexpr Point kPartyOk{kPartyLeft + 225, 440};
// The options window, 579 wide, centred at the top: its left tabs, 66 pixels apart.
constexpr int kOptionsLeft = (640 - 579) / 2;
constexpr Point kMacroTab{kOptionsLeft + 30, 45 + 66 * 4 + 30};
// The skills window's corner and first row.
constexpr int kSkillsLeft = 100, kSkillsTop = 100, kSkillRow0 = kSkillsTop + 76;
// The books are centred: 372 x 206, 226 with the margin below.
constexpr int kBookLeft = (640 - 372) / 2, kBookTop = (480 - 226) / 2;
// Where the icons are let go, down the right edge of the view.
constexpr Point kSkillIconAt{560, 200}, kSpellIconAt{560, 420}, kAbilityIconAt{560, 320};
// The demo items on the ground beside the player.
constexpr uint16_t kBookGraphic = 0x0FF0, kDyeTubGraphic = 0x0FAB;

// The stripes of the property icons on the demo's art.
constexpr Rgb8 kIconStripe{90, 60, 30};

// What the steps learn from one another.
struct SessionState {
    uint32_t player = 0;
    uint32_t backpack = 0;
};

bool Fail(std::string& error, const std::string& what) {
    error = what;
    return false;
}

// Pixels that changed between two shots inside a w x h box at `corner`.
int ChangedIn(const testkit::RgbImage& before, const testkit::RgbImage& after, Point corner, int w,
              int h) {
    return CountChangedPixels(before, after, corner.x, corner.y, corner.x + w, corner.y + h);
}

// The step's picture, kept while its window is shown.
testkit::RgbImage Shown(GameSession& game, const std::string& name) {
    return Settled(game, "whole_session_" + name);
}

Point Container(int n) {
    return {kFirstContainer + n * kCascadeStep, kFirstContainer + n * kCascadeStep};
}

void RightClick(GameSession& game, Point at) {
    game.Press(Button3, at.x, at.y);
    game.Release(Button3, at.x, at.y);
}

bool Opened(GameSession& game, uint32_t serial) {
    return game.WaitUntil([&] { return game.ShardNoted("opened " + Hex(serial)); }, 10s);
}

// A container window opened by `open`: asked of the shard and drawn over most of its box.
bool OpensContainer(GameSession& game, const std::string& name, uint32_t serial, int n, int w,
                    int h, const std::function<void()>& open, std::string& error) {
    const testkit::RgbImage before = Settled(game, "whole_session_before_" + name);
    open();
    if (!Opened(game, serial))
        return Fail(error, "the shard opened no " + name);
    const testkit::RgbImage shown = Shown(game, name);
    if (ChangedIn(before, shown, Container(n), w, h) < w * h / 4)
        return Fail(error, "the " + name + "'s window is not drawn at its place");
    return true;
}

// A container on the ground at `tile` used by double clicks, its window the n-th to open.
bool OpensGroundContainer(GameSession& game, const std::string& name, uint32_t serial, int n, int w,
                          int h, Point tile, std::string& error) {
    bool used = false;
    if (!OpensContainer(
            game, name, serial, n, w, h, [&] { used = UseOnGround(game, tile, serial); }, error))
        return false;
    return used || Fail(error, "the " + name + " was not used");
}

// A book opened by a macro key: drawn over most of its box.
bool OpensBook(GameSession& game, unsigned long key, const std::string& name,
               testkit::RgbImage& shown, std::string& error) {
    const testkit::RgbImage before = Settled(game, "whole_session_before_" + name);
    game.Key(key);
    if (!game.WaitForChange(before, 20000, 10s))
        return Fail(error, "no " + name + " came");
    shown = Shown(game, name);
    if (ChangedIn(before, shown, {kBookLeft, kBookTop}, 372, 206) < 372 * 206 / 2)
        return Fail(error, "the " + name + " is not drawn at its place");
    return true;
}

// An icon dragged out of a window: drawn where the pointer let go.
bool DragsOutIcon(GameSession& game, Point from, Point to, const std::string& name,
                  std::string& error) {
    const testkit::RgbImage before = game.Shot();
    Drag(game, from, to, 10);
    if (!game.WaitForChange(before, 300, 5s))
        return Fail(error, "dragging out the " + name + " changed nothing");
    const testkit::RgbImage shown = Shown(game, name);
    if (ChangedIn(before, shown, {to.x - 15, to.y - 15}, 30, 30) < 300)
        return Fail(error, "no " + name + " where the pointer let go");
    return true;
}

// Right clicks a window and waits until it is gone from its place.
bool Closes(GameSession& game, Point at, int pixels, const std::string& name, std::string& error) {
    const testkit::RgbImage before = game.Shot();
    RightClick(game, at);
    if (!game.WaitForChange(before, pixels, 10s))
        return Fail(error, "the " + name + " stayed after a right click");
    return true;
}

// A double click `above` pixels over the tile of the demo item of `graphic` on the ground: the
// shard hears its use and a window changes `pixels` pixels of `before`; the shot, or nothing
// with `error` set.
std::optional<testkit::RgbImage> UsesGroundItem(GameSession& game, uint16_t graphic, int above,
                                                int pixels, const testkit::RgbImage& before,
                                                uint32_t& serial, std::string& error) {
    const Point at = ScreenOf(GroundItemTile(game, graphic, serial), PlayerTile(game));
    if (serial == 0) {
        Fail(error, "the shard placed no such item");
        return std::nullopt;
    }
    game.DoubleClick(at.x, at.y - above);
    if (!game.WaitUntil([&] { return game.ShardNoted("use " + Hex(serial)); }, 10s)) {
        Fail(error, "the double click did not use it");
        return std::nullopt;
    }
    std::optional<testkit::RgbImage> shown = game.WaitForChange(before, pixels, 5s);
    if (!shown)
        Fail(error, "no window came");
    return shown;
}

}  // namespace

std::vector<WindowStep> PlayerWindowSteps() {
    auto state = std::make_shared<SessionState>();
    std::vector<WindowStep> steps;

    steps.push_back({"menubar", [state](GameSession& game, std::string& error) {
                         state->player = game.PlayerSerial();
                         state->backpack = 0x40000000u | state->player;
                         if (state->player == 0)
                             return Fail(error, "the shard noted no player");
                         const testkit::RgbImage open = Settled(game, "whole_session_world");
                         game.Click(kMenuToggle.x, kMenuToggle.y);
                         const auto folded = game.WaitForChange(open, 2000, 10s);
                         if (!folded)
                             return Fail(error, "the toggle did not fold the menubar");
                         game.Click(kMenuToggle.x, kMenuToggle.y);
                         if (!game.WaitForChange(*folded, 2000, 10s))
                             return Fail(error, "the toggle did not open the menubar again");
                         const testkit::RgbImage shown = Shown(game, "menubar");
                         if (CountChangedPixels(*folded, shown, 40, 0, kMenuBarEnd, 24) < 5000)
                             return Fail(error, "the menubar's buttons are not drawn at the top");
                         return true;
                     }});

    steps.push_back({"journal", [](GameSession& game, std::string& error) {
                         const testkit::RgbImage before = game.Shot();
                         game.Click(kJournalButton.x, kJournalButton.y);
                         if (!game.WaitForChange(before, 2000, 10s))
                             return Fail(error, "the menubar's journal button opened nothing");
                         const testkit::RgbImage shown = Shown(game, "journal");
                         if (ChangedIn(before, shown, {0, 30}, 200, 100) < 2000)
                             return Fail(error, "the journal is not drawn at the top left");
                         return Closes(game, {100, 80}, 2000, "journal", error);
                     }});

    steps.push_back({"spellbook", [](GameSession& game, std::string& error) {
                         testkit::RgbImage index;
                         if (!OpensBook(game, XK_F11, "spellbook", index, error))
                             return false;
                         // The first entry of the first circle turns to the book's first spell.
                         game.Click(kBookLeft + 60, kBookTop + 50);
                         if (!game.WaitForChange(index, 1000, 5s))
                             return Fail(error, "the index entry turned no page");
                         return true;
                     }});

    // The spell's picture dragged off its page; then a right click lays the book down to its small
    // picture.
    steps.push_back({"spell_icon", [](GameSession& game, std::string& error) {
                         return DragsOutIcon(game, {kBookLeft + 70, kBookTop + 60}, kSpellIconAt,
                                             "spell icon", error) &&
                                Closes(game, {kBookLeft + 186, kBookTop + 150}, 20000, "spellbook",
                                       error);
                     }});

    steps.push_back({"ability_book", [](GameSession& game, std::string& error) {
                         testkit::RgbImage index;
                         return OpensBook(game, XK_F12, "ability_book", index, error);
                     }});

    // The primary ability's picture on the index dragged out; then the first ability's spread,
    // and the book laid down.
    steps.push_back(
        {"ability_icon", [](GameSession& game, std::string& error) {
             if (!DragsOutIcon(game, {kBookLeft + 228, kBookTop + 115}, kAbilityIconAt,
                               "ability icon", error))
                 return false;
             const testkit::RgbImage before = game.Shot();
             game.Click(kBookLeft + 60, kBookTop + 45);
             if (!game.WaitForChange(before, 1000, 5s))
                 return Fail(error, "the ability book's index turned no page");
             Settled(game, "whole_session_ability_spread");
             return Closes(game, {kBookLeft + 186, kBookTop + 150}, 20000, "ability book", error);
         }});

    steps.push_back({"backpack", [state](GameSession& game, std::string& error) {
                         return OpensContainer(
                             game, "backpack", state->backpack, 0, 230, 204,
                             [&] { game.Key(XK_F9); }, error);
                     }});

    // The coins lie at (44, 65) in the backpack; the window comes right of and below the pointer
    // resting on them.
    steps.push_back(
        {"property_window", [state](GameSession& game, std::string& error) {
             const Point coins{Container(0).x + 52, Container(0).y + 72};
             const testkit::RgbImage before = game.Shot();
             game.MoveTo(coins.x - 3, coins.y);
             std::this_thread::sleep_for(100ms);
             game.MoveTo(coins.x, coins.y);
             if (!game.WaitUntil(
                     [&] { return game.ShardNoted("properties of " + Hex(state->backpack + 1)); },
                     10s))
                 return Fail(error, "the resting pointer asked for no properties");
             if (!game.WaitUntil(
                     [&] {
                         return ChangedIn(before, game.Shot(), {coins.x + 10, coins.y + 10}, 100,
                                          40) > 400;
                     },
                     10s))
                 return Fail(error, "no property window beside the pointer");
             Shown(game, "property_window");
             return true;
         }});

    // While the window follows the pointer, its icon stands where the folded window was: the
    // icon's two dark stripes (the folded window shows one).
    steps.push_back({"property_icon", [](GameSession& game, std::string& error) {
                         const testkit::RgbImage shown = Shown(game, "property_icon");
                         const int stripes = CountPixelsNear(
                             shown, kPropertyIconAt.x, kPropertyIconAt.y, kPropertyIconAt.x + 36,
                             kPropertyIconAt.y + 28, kIconStripe, 24);
                         if (stripes < 2 * 2 * 14 * 9 / 10)
                             return Fail(error, "no property icon where the folded window stood");
                         return true;
                     }});

    // The coins pulled out of their stack ask how many; seven lifted go back into the backpack.
    steps.push_back(
        {"stack_amount_picker", [state](GameSession& game, std::string& error) {
             const Point coins{Container(0).x + 52, Container(0).y + 72};
             const uint32_t serial = state->backpack + 1;
             const testkit::RgbImage before = Settled(game, "whole_session_coins");
             game.Press(Button1, coins.x, coins.y);
             for (int i = 1; i <= 4; ++i) {
                 game.MoveTo(coins.x + 4 * i, coins.y);
                 std::this_thread::sleep_for(50ms);
             }
             const Point pointer{coins.x + 16, coins.y};
             const auto asked = game.WaitForChange(before, 2000, 5s);
             game.Release(Button1, pointer.x, pointer.y);
             if (!asked)
                 return Fail(error, "no amount picker");
             const testkit::RgbImage shown = Shown(game, "stack_amount_picker");
             if (ChangedIn(before, shown, {pointer.x - 50, pointer.y - 37}, 160, 70) < 160 * 70 / 3)
                 return Fail(error, "the amount picker is not drawn at the pointer");
             const size_t moved = game.ShardNotes("moved into");
             game.Type("7");
             game.Key(XK_Return);
             if (!game.WaitUntil(
                     [&] { return game.ShardNoted("pick up " + Hex(serial) + " amount 7"); }, 10s))
                 return Fail(error, "the picker's seven coins were not lifted");
             game.Click(Container(0).x + 182, Container(0).y + 118);
             if (!game.WaitUntil([&] { return game.ShardNotes("moved into") > moved; }, 10s))
                 return Fail(error, "the seven coins were not dropped in the backpack");
             return true;
         }});

    // The bag lies at (120, 110) in the backpack.
    steps.push_back({"bag", [state](GameSession& game, std::string& error) {
                         return OpensContainer(
                             game, "bag", state->backpack + 4, 1, 160, 150,
                             [&] { game.DoubleClick(Container(0).x + 130, Container(0).y + 120); },
                             error);
                     }});

    // The chest two cells south of the player, the corpse three south-east.
    steps.push_back({"chest", [state](GameSession& game, std::string& error) {
                         return OpensGroundContainer(
                             game, "chest", 0x40000000u | (state->player + 10), 2, 180, 190,
                             {kPlayerTile.x - 2 * kHalfTile, kPlayerTile.y + 2 * kHalfTile}, error);
                     }});

    steps.push_back({"corpse", [state](GameSession& game, std::string& error) {
                         return OpensGroundContainer(
                             game, "corpse", 0x40000000u | (state->player + 13), 3, 144, 212,
                             {kPlayerTile.x, kPlayerTile.y + 6 * kHalfTile}, error);
                     }});

    // Saying "bank" opens the bank box; then the five windows are closed, the last first.
    steps.push_back({"bank", [state](GameSession& game, std::string& error) {
                         const uint32_t bank = 0x40000000u | (state->player + 17);
                         if (!OpensContainer(
                                 game, "bank", bank, 4, 172, 162,
                                 [&] {
                                     game.Type("bank");
                                     game.Key(XK_Return);
                                 },
                                 error))
                             return false;
                         for (int n = 4; n >= 0; --n) {
                             if (!Closes(game, {Container(n).x + 60, Container(n).y + 60}, 500,
                                         "container window " + std::to_string(n), error))
                                 return false;
                         }
                         return true;
                     }});

    steps.push_back(
        {"health_bar", [state](GameSession& game, std::string& error) {
             const testkit::RgbImage before = Settled(game, "whole_session_no_bars");
             PullHealthBar(game, kAnn, {20, kBarsTop});
             if (!game.WaitUntil(
                     [&] { return game.ShardNoted("status of " + Hex(state->player + 1)); }, 10s))
                 return Fail(error, "the pulled bar asked for no status");
             const testkit::RgbImage shown = Shown(game, "health_bar");
             if (ChangedIn(before, shown, {20, kBarsTop}, kBarW, kBarH) < kBarW * kBarH / 2)
                 return Fail(error, "no bar where Ann's was let go");
             return true;
         }});

    // Rex's bar let go just short of Ann's right edge snaps flush beside it.
    steps.push_back(
        {"snapped_group", [state](GameSession& game, std::string& error) {
             const testkit::RgbImage before = game.Shot();
             PullHealthBar(game, kRex, {20 + kBarW - 4, kBarsTop + 3});
             if (!game.WaitUntil(
                     [&] { return game.ShardNoted("status of " + Hex(state->player + 2)); }, 10s))
                 return Fail(error, "Rex's bar asked for no status");
             const testkit::RgbImage shown = Shown(game, "snapped_group");
             if (ChangedIn(before, shown, {20 + kBarW, kBarsTop}, kBarW, kBarH) <
                 kBarW * kBarH * 9 / 10)
                 return Fail(error, "Rex's bar is not flush beside Ann's");
             return true;
         }});

    // The player's own bar, opened by a double click into the full window where it began.
    steps.push_back(
        {"status_window", [state](GameSession& game, std::string& error) {
             const testkit::RgbImage before = game.Shot();
             PullHealthBar(game, kPlayerBarFrom, {20, 200});
             if (!game.WaitUntil([&] { return game.ShardNoted("status of " + Hex(state->player)); },
                                 10s))
                 return Fail(error, "the player's bar asked for no status");
             const testkit::RgbImage bar = Settled(game, "whole_session_player_bar");
             if (ChangedIn(before, bar, {20, 200}, kBarW, kBarH) < kBarW * kBarH / 2)
                 return Fail(error, "no bar where the player's was let go");
             // A loaded machine can draw the two clicks apart: the player clicks again.
             bool opened = false;
             for (int tries = 0; tries < 3 && !opened; ++tries) {
                 game.DoubleClick(40, 220);
                 opened = game.WaitForChange(bar, 20000, 5s).has_value();
             }
             if (!opened)
                 return Fail(error, "no full status window");
             const testkit::RgbImage shown = Shown(game, "status_window");
             const Point full{kPlayerBarFrom.x + 10 - kBarW / 2, kPlayerBarFrom.y - kBarH / 2};
             if (ChangedIn(bar, shown, full, 639 - full.x, 170) < 300 * 150)
                 return Fail(error, "the full window is not where its bar began");
             return true;
         }});

    // The full window's button opens the buff bar at the bottom left; the shard's buff fills its
    // first slot. The full window is closed after.
    steps.push_back(
        {"buff_bar", [](GameSession& game, std::string& error) {
             const Point full{kPlayerBarFrom.x + 10 - kBarW / 2, kPlayerBarFrom.y - kBarH / 2};
             const testkit::RgbImage before = game.Shot();
             game.Click(full.x + 46, full.y + 55);
             const auto bar = game.WaitForChange(before, 500, 5s);
             if (!bar)
                 return Fail(error, "the full window's button opened no buff bar");
             game.Command("buff:1001:30");
             if (!game.WaitUntil([&] { return game.ShardNoted("buff 1001 30"); }, 10s))
                 return Fail(error, "the shard sent no buff");
             if (!game.WaitForChangeIn(*bar, {0, 300, 200, 480}, 18 * 18 / 2, 5s))
                 return Fail(error, "the buff's icon did not come");
             const testkit::RgbImage shown = Shown(game, "buff_bar");
             if (CountChangedPixels(before, shown, 0, 300, 200, 480) < 72 * 32 / 2)
                 return Fail(error, "the buff bar is not at the bottom left");
             return Closes(game, {full.x + 200, full.y + 120}, 20000, "full status window", error);
         }});

    steps.push_back({"paperdoll_own", [](GameSession& game, std::string& error) {
                         const testkit::RgbImage before = Settled(game, "whole_session_no_doll");
                         if (!OpenOwnPaperdoll(game, before, error))
                             return false;
                         const testkit::RgbImage shown = Shown(game, "paperdoll_own");
                         if (CountChangedPixels(before, shown, kDollLeft, 0, 640, 290) < 200 * 250)
                             return Fail(error, "the paperdoll is not at the top right");
                         return true;
                     }});

    // The party window from the paperdoll's party area; Ann added by the add button and a target
    // on her bar.
    steps.push_back(
        {"party_window", [](GameSession& game, std::string& error) {
             const testkit::RgbImage before = game.Shot();
             game.DoubleClick(kPartyArea.x, kPartyArea.y);
             if (!game.WaitForChange(before, 50000, 10s))
                 return Fail(error, "the party area opened no party window");
             const testkit::RgbImage shown = Shown(game, "party_window");
             if (ChangedIn(before, shown, {kPartyLeft, 0}, 479, 480) < 100000)
                 return Fail(error, "the party window is not in the middle");
             game.Click(kPartyAdd.x, kPartyAdd.y);
             if (!game.WaitUntil([&] { return game.ShardNoted("party add asks a target"); }, 10s))
                 return Fail(error, "the add button asked the shard for nothing");
             std::this_thread::sleep_for(300ms);
             game.Click(30, kBarsTop + 20);
             if (!game.WaitUntil([&] { return game.ShardNoted("party formed with"); }, 10s))
                 return Fail(error, "the target on Ann's bar formed no party");
             return true;
         }});

    // The party chat by its macro key; a party message comes back into it as Ann's. Then both
    // party windows are closed.
    steps.push_back(
        {"party_chat", [](GameSession& game, std::string& error) {
             const testkit::RgbImage before = Settled(game, "whole_session_party");
             game.Key(XK_F8);
             const auto chat = game.WaitForChangeIn(before, {1, 1, 201, 101}, 4000, 10s);
             if (!chat)
                 return Fail(error, "the macro opened no party chat at the top left");
             game.Click(kPartyMessage.x, kPartyMessage.y);
             std::this_thread::sleep_for(300ms);
             game.Type("to the chat");
             game.Key(XK_Return);
             if (!game.WaitUntil([&] { return game.ShardNoted("text \"to the chat\""); }, 10s))
                 return Fail(error, "the party message did not reach the shard");
             if (!game.WaitForChangeIn(*chat, {1, 1, kPartyLeft, 101}, 30, 10s))
                 return Fail(error, "the echo was not written in the party chat");
             const testkit::RgbImage echoed = Shown(game, "party_chat");
             game.Click(kPartyOk.x, kPartyOk.y);
             if (!game.WaitForChange(echoed, 50000, 10s))
                 return Fail(error, "the party window's OK left it open");
             return Closes(game, {40, 60}, 2000, "party chat", error);
         }});

    // The own profile by a double click on the paperdoll's scroll.
    steps.push_back({"profile", [](GameSession& game, std::string& error) {
                         const testkit::RgbImage before = game.Shot();
                         game.DoubleClick(kProfileScroll.x, kProfileScroll.y);
                         if (!game.WaitUntil([&] { return game.ShardNoted("profile of"); }, 10s))
                             return Fail(error, "the scroll asked for no profile");
                         if (!game.WaitForChange(before, 20000, 10s))
                             return Fail(error, "no profile window came");
                         const testkit::RgbImage shown = Shown(game, "profile");
                         if (ChangedIn(before, shown, {170, 90}, 250, 290) < 200 * 200)
                             return Fail(error, "the profile is not at its place");
                         return Closes(game, {290, 240}, 20000, "profile", error);
                     }});

    // The options window from the paperdoll's Options button, turned to its macro page.
    steps.push_back({"options_macros", [](GameSession& game, std::string& error) {
                         const testkit::RgbImage before = game.Shot();
                         game.Click(kOptionsButton.x, kOptionsButton.y);
                         const auto general = game.WaitForChange(before, 100000, 10s);
                         if (!general)
                             return Fail(error, "the Options button opened no options window");
                         Settled(game, "whole_session_options");
                         game.Click(kMacroTab.x, kMacroTab.y);
                         if (!game.WaitForChange(*general, 2000, 10s))
                             return Fail(error, "the macro tab turned no page");
                         const testkit::RgbImage shown = Shown(game, "options_macros");
                         if (ChangedIn(before, shown, {kOptionsLeft, 0}, 579, 440) < 150000)
                             return Fail(error, "the options window is not at the top middle");
                         return Closes(game, {kOptionsLeft + 300, 300}, 50000, "options window",
                                       error) &&
                                Closes(game, {kDollLeft + 100, 150}, 20000, "own paperdoll", error);
                     }});

    // The woman beside the player: her paperdoll by a double click on her.
    steps.push_back(
        {"paperdoll_other", [](GameSession& game, std::string& error) {
             const testkit::RgbImage before = game.Shot();
             const size_t asked = game.ShardNotes("paperdoll of");
             game.DoubleClick(kAnn.x, kAnn.y - 10);
             if (!game.WaitUntil([&] { return game.ShardNotes("paperdoll of") > asked; }, 10s))
                 return Fail(error, "the double click on Ann asked for no paperdoll");
             if (!game.WaitForChange(before, 20000, 10s))
                 return Fail(error, "no paperdoll came for Ann");
             const testkit::RgbImage shown = Shown(game, "paperdoll_other");
             if (CountChangedPixels(before, shown, kDollLeft, 0, 640, 290) < 200 * 250)
                 return Fail(error, "Ann's paperdoll is not at the top right");
             return Closes(game, {kDollLeft + 100, 150}, 20000, "Ann's paperdoll", error);
         }});

    steps.push_back(
        {"skills", [](GameSession& game, std::string& error) {
             const testkit::RgbImage before = game.Shot();
             const size_t asked = game.ShardNotes("skills asked");
             game.Key(XK_F10);
             if (!game.WaitUntil([&] { return game.ShardNotes("skills asked") > asked; }, 10s))
                 return Fail(error, "the macro asked for no skills");
             const auto open = game.WaitForChange(before, 20000, 5s);
             if (!open)
                 return Fail(error, "no skills window");
             // Miscellaneous holds every skill: its arrow lists them.
             game.Click(kSkillsLeft + 35, kSkillRow0 + 5);
             if (!game.WaitForChange(*open, 200, 5s))
                 return Fail(error, "the skill group did not open");
             const testkit::RgbImage shown = Shown(game, "skills");
             if (ChangedIn(before, shown, {kSkillsLeft, kSkillsTop + 20}, 300, 260) < 300 * 260 / 2)
                 return Fail(error, "the skills window is not at its place");
             return true;
         }});

    // The second skill of the list, dragged past the window's right edge, becomes its icon; then
    // the window is closed and the icon stays.
    steps.push_back({"skill_icon", [](GameSession& game, std::string& error) {
                         const int anatomyY = kSkillRow0 + 2 * 17 + 5;
                         return DragsOutIcon(game, {kSkillsLeft + 60, anatomyY},
                                             {kSkillIconAt.x, anatomyY}, "skill icon", error) &&
                                Closes(game, {kSkillsLeft + 150, kSkillsTop + 200}, 20000,
                                       "skills window", error);
                     }});

    // The book on the ground beside the player, by a double click on it.
    steps.push_back({"book", [](GameSession& game, std::string& error) {
                         uint32_t book = 0;
                         const testkit::RgbImage before = game.Shot();
                         if (!UsesGroundItem(game, kBookGraphic, 4, 20000, before, book, error))
                             return Fail(error, "the book: " + error);
                         const testkit::RgbImage shown = Shown(game, "book");
                         if (ChangedIn(before, shown, {0, 30}, 400, 200) < 30000)
                             return Fail(error, "the book is not at the top left");
                         return Closes(game, {200, 120}, 20000, "book", error);
                     }});

    // The dye tub beside the player asks for a hue; a cell and the close button answer.
    steps.push_back(
        {"hue_picker", [](GameSession& game, std::string& error) {
             uint32_t tub = 0;
             const testkit::RgbImage before = game.Shot();
             if (!UsesGroundItem(game, kDyeTubGraphic, 8, 5000, before, tub, error))
                 return Fail(error, "the dye tub: " + error);
             const testkit::RgbImage shown = Shown(game, "hue_picker");
             const Point picker{(640 - 290) / 2, (480 - 170) / 2};
             if (ChangedIn(before, shown, {picker.x + 34, picker.y + 34}, 160, 80) < 160 * 80 / 2)
                 return Fail(error, "the hue grid is not in the middle");
             game.Click(picker.x + 34 + 3 * 8 + 2, picker.y + 34 + 2 * 8 + 2);
             game.Click(picker.x + 208 + 10, picker.y + 138 + 10);
             if (!game.WaitUntil([&] { return game.ShardNoted("hue " + Hex(tub) + " picked"); },
                                 10s))
                 return Fail(error, "the picked hue did not reach the shard");
             return true;
         }});

    return steps;
}

}  // namespace systemtest
