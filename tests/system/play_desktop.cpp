#include "tests/system/play_desktop.h"

#include <chrono>

#include "tests/system/player_moves.h"

#include <X11/keysym.h>

namespace systemtest {

namespace {

using namespace std::chrono_literals;

// Where the player and the mobiles beside it stand on the screen (Ann two tiles west, Rex three
// up the screen, the wisp three east and two north), a little above their tiles' centres.
constexpr int kPlayerX = 320, kPlayerY = 228;
constexpr int kAnnX = 276, kAnnY = 186;
constexpr int kRexX = 392, kRexY = 140;
constexpr int kWispX = 430, kWispY = 240;
// A bar's size.
constexpr int kBarW = 150, kBarH = 60;
// The first container window's corner.
constexpr int kFirstWindowX = 32, kFirstWindowY = 32;

bool Noted(GameSession& game, const std::string& note, size_t count = 1) {
    return game.WaitUntil([&] { return game.ShardNotes(note) >= count; }, 10s);
}

// Waits until the picture changed in at least `pixels` pixels from `before` and settled.
bool Changed(GameSession& game, testkit::RgbImage& before, int pixels) {
    std::optional<testkit::RgbImage> after = game.WaitForChange(before, pixels, 10s);
    if (!after)
        return false;
    before = *after;
    return true;
}

}  // namespace

void WritePlayDesktopMacros(const GameSession& game) {
    game.WriteMacros({{"F1 0 0 0", {u"Open Backpack"}},
                      {"F2 0 0 0", {u"Open Paperdoll"}},
                      {"F3 0 0 0", {u"Open Skills"}},
                      {"F4 0 0 0", {u"Open Journal"}},
                      {"F5 0 0 0", {u"Open Overview"}}},
                     testkit::ActionForm::Wide, "macros.txt");
}

bool OpenPlayDesktop(GameSession& game, std::string& error) {
    const uint32_t player = game.PlayerSerial();
    if (player == 0) {
        error = "no player serial";
        return false;
    }
    std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    if (!world) {
        error = "the world did not settle";
        return false;
    }
    testkit::RgbImage shot = *world;
    struct Bar {
        const char* name;
        int fromX, fromY, x, y;
        uint32_t serial;
    };
    for (const Bar& bar :
         {Bar{"Ann's bar", kAnnX, kAnnY, 20, 300, player + 1},
          Bar{"Rex's bar", kRexX, kRexY, 20 + kBarW - 4, 303, player + 2},
          Bar{"the wisp's bar", kWispX, kWispY, 20, 300 + kBarH, player + 3},
          Bar{"the player's bar", kPlayerX, kPlayerY, 20 + kBarW, 300 + kBarH, player}}) {
        PullHealthBar(game, {bar.fromX, bar.fromY}, {bar.x, bar.y});
        if (!Noted(game, "status of " + Hex(bar.serial)) ||
            !Changed(game, shot, kBarW * kBarH / 2)) {
            error = std::string(bar.name) + " did not come";
            return false;
        }
    }
    // A double click on the player's bar opens the full window where the bar began; its button
    // opens the buff bar.
    game.DoubleClick(20 + kBarW + 20, 300 + kBarH + 20);
    if (!Changed(game, shot, 20000)) {
        error = "the full status window did not come";
        return false;
    }
    const int fullX = kPlayerX + 10 - kBarW / 2, fullY = kPlayerY - kBarH / 2;
    game.Click(fullX + 46, fullY + 55);
    if (!Changed(game, shot, 500)) {
        error = "the buff bar did not come";
        return false;
    }

    const uint32_t backpack = 0x40000000u | player;
    game.Key(XK_F1);
    if (!Noted(game, "opened " + Hex(backpack)) || !Changed(game, shot, 10000)) {
        error = "the backpack did not open";
        return false;
    }
    // The bag lies at (120, 110) in the backpack.
    game.DoubleClick(kFirstWindowX + 130, kFirstWindowY + 120);
    if (!Noted(game, "opened " + Hex(backpack + 4)) || !Changed(game, shot, 5000)) {
        error = "the bag did not open";
        return false;
    }
    struct Opened {
        unsigned long key;
        const char* name;
        int pixels;
    };
    for (const Opened& o :
         {Opened{XK_F2, "the paperdoll", 20000}, Opened{XK_F3, "the skills", 10000},
          Opened{XK_F4, "the journal", 5000}, Opened{XK_F5, "the radar", 5000}}) {
        game.Key(o.key);
        if (!Changed(game, shot, o.pixels)) {
            error = std::string(o.name) + " did not open";
            return false;
        }
    }
    // The pointer rests away from every window.
    game.MoveTo(600, 460);
    game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    return true;
}

}  // namespace systemtest
