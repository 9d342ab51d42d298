// What the control tests share: the headless gump harness with the arts a test adds, hues whose
// every colour is the hue's own number (so a pixel tells which hue drew it), Unicode fonts made
// from the readable test font, a window that records what its controls tell it, and the bytes
// sent on a game connection.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/font_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/hues_writer.h"
#include "testkit/unifont_writer.h"

namespace controltest {

// A top-level window that counts the notifications of its children.
class RecordingWindow : public CGump {
public:
    RecordingWindow(int32_t w = 300, int32_t h = 200) {
        width = w;
        height = h;
        Link(nullptr);
    }
    bool HitTest(int32_t x, int32_t y) override {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    void OnChildChanged(CGump* child) override {
        ++changed;
        lastChanged = child;
    }
    void OnTab() override { ++tabs; }
    void OnEnter() override { ++enters; }
    void OnEscape() override { ++escapes; }
    void OnChildClicked(CGump*) override { ++clicked; }
    void OnChildReleased(CGump*) override { ++released; }
    void OnDropDown(CGump*) override { ++dropDowns; }
    void OnScroll(int32_t position, int32_t range, CGump*) override {
        scrolls.push_back({position, range});
    }
    void OnScrollDone(int32_t position, int32_t range, CGump*) override {
        scrollsDone.push_back({position, range});
    }
    void OnButton(int32_t id) override { buttons.push_back(id); }
    void OnRButtonDown(int32_t, int32_t) override { ++rightDowns; }
    void OnRButtonUp(int32_t, int32_t) override { ++rightUps; }
    void Resize(int32_t w, int32_t h, int32_t flag) override { resizes.push_back({w, h, flag}); }

    struct Pair {
        int32_t a, b;
        bool operator==(const Pair&) const = default;
    };
    struct Size {
        int32_t w, h, flag;
        bool operator==(const Size&) const = default;
    };
    int changed = 0, tabs = 0, enters = 0, escapes = 0, clicked = 0, released = 0, dropDowns = 0;
    int rightDowns = 0, rightUps = 0;
    CGump* lastChanged = nullptr;
    std::vector<Pair> scrolls, scrollsDone;
    std::vector<int32_t> buttons;
    std::vector<Size> resizes;
};

// Hue h (1..1000) has every colour equal to h.
inline void LoadNumberedHues() {
    std::vector<testkit::HueRecord> records(1000);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].colours.fill(static_cast<uint16_t>(i + 1));
    }
    LoadHuesFrom(testkit::WriteHues(records));
}

class ControlTest : public ::testing::Test {
protected:
    // Writes the data files with the arts added so far, the readable bitmap font (slots 0-9) and
    // the readable Unicode font (all seven files), and loads the numbered hues.
    void OpenData() {
        const auto font = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        harness.DataDir().Write("unifont.mul", font);
        for (int i = 1; i < 7; ++i) {
            harness.DataDir().Write("unifont" + std::to_string(i) + ".mul", font);
        }
        harness.OpenData();
        std::array<std::optional<testkit::FontGlyphs>, kAsciiFontCount> fonts;
        for (int i = 0; i < 10; ++i) {
            fonts[i] = testkit::ReadableFont();
        }
        FreeAsciiFonts();
        LoadAsciiFontsFrom(testkit::WriteFonts(fonts));
        LoadUnicodeFonts();
        LoadNumberedHues();
    }
    void TearDown() override {
        UnloadUnicodeFonts();
        ResetHues();
    }

    testkit::GumpHarness harness;
};

// A game connection in the game phase whose send queue holds the packets sent, as built.
class SentPackets {
public:
    SentPackets() {
        CreateGameConnection();
        SetGamePhase(true);
    }
    ~SentPackets() { ShutdownConnections(); }
    std::vector<uint8_t> Bytes() const {
        auto queue = GetCurrentConnection()->SendQueue();
        return {queue.begin(), queue.end()};
    }
};

}  // namespace controltest
