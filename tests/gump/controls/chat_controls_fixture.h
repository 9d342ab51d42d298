// What the control-family tests share: the headless harness with small solid arts for the
// scroll bar (250-253 arrows 10x10, 254 thumb 10x20, 256 track 10x4), the list popup's edges
// (2700 4x3, 2701 3x4) and the HTML widget's frames (3500-3508 of colour 0x0800 + part and
// 3000-3008 of 0x0900 + part, 4x4 each), the test fonts as the chat font (space 3), and a
// window of the family that records what its children tell it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gump/controls/control_gump.h"
#include "gump/core/gump_system.h"
#include "testkit/gump_harness.h"
#include "tests/gump/test_fonts.h"

// Stands in as the parent window for the control family and logs the calls its children make,
// while the fixture gives a test fresh arts, fonts and chat settings. A test creates the window
// with new, hangs controls on it, drives them through the harness and then compares the recorded
// vectors. SetUp has a fixed order: save the globals, add the arts, write the fonts, open the
// data, load the fonts. The chat settings are globals shared with the controls, so TearDown puts
// the saved values back.
class RecordingControlWindow : public CControlGump {
public:
    explicit RecordingControlWindow(int32_t w = 300, int32_t h = 200, int32_t px = 0,
                                    int32_t py = 0) {
        x = px;
        y = py;
        width = w;
        height = h;
        stride = w;
        AllocateFrame(0, w, h);
        Link(nullptr);
    }
    // Tests the rectangle and no pixels, so a window that was never drawn still takes the mouse.
    // The far edges are outside: at width 300, x 299 hits and x 300 misses.
    bool HitTest(int32_t px, int32_t py) override {
        return px >= 0 && py >= 0 && px < width && py < height;
    }
    void OnChildEvent(std::u16string_view event, CGump* sender) override {
        events.emplace_back(event);
        lastSender = sender;
    }
    void OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId) override {
        scrolled.push_back({offset, maxOffset, childId});
    }
    bool OnChildSubmit(std::u16string_view text, CGump*) override {
        submits.emplace_back(text);
        // The text is logged even when refused; a refusal makes the pane keep its entry line
        // instead of starting a new one.
        return acceptSubmit;
    }
    void OnChildScroll(int32_t position, int32_t range, CGump*) override {
        thumbMoves.push_back({position, range, 0});
    }
    void OnChildScrollLine(int32_t down, CGump*) override { lineSteps.push_back(down); }
    void OnButton(int32_t id) override { buttons.push_back(id); }
    void OnTab() override { ++tabs; }
    void OnLButtonDown(int32_t px, int32_t py) override { presses.push_back({px, py, 0}); }
    void OnLButtonUp(int32_t px, int32_t py) override {
        // This override replaces the inherited release handling, so it has to drop the mouse
        // capture itself, or a capture taken at the press would outlast the click.
        SetCapturedGump(nullptr);
        releases.push_back({px, py, 0});
    }
    CWString GetToolTipString(int32_t, int32_t) override { return CWString(u"window tip"); }

    struct Triple {
        int32_t a, b, c;
        bool operator==(const Triple&) const = default;
    };
    std::vector<std::u16string> events, submits;
    std::vector<Triple> scrolled, thumbMoves, presses, releases;
    std::vector<int32_t> lineSteps, buttons;
    int tabs = 0;
    CGump* lastSender = nullptr;
    bool acceptSubmit = true;
};

class ChatControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The values follow the field order of Saved, so a field added there needs its value at
        // the same place here.
        saved_ = {g_ChatFontNumber, g_ChatSpaceWidth, g_ChatAntiAlias, g_ChatColorMenuOption,
                  g_ChatColorText};
        for (int32_t art = 250; art <= 253; ++art) {
            harness.AddSolidGumpArt(static_cast<uint32_t>(art), 10, 10, 0x0300);
        }
        harness.AddSolidGumpArt(254, 10, 20, 0x0400);
        // The colour gives the art's row, which lets a test check the tiling: y 5 of the bar shows
        // 0x0101, since 5 mod 4 is 1.
        harness.AddGumpArt(256, 10, 4, [](int32_t, int32_t y) { return uint16_t(0x0100 + y); });
        harness.AddGumpArt(2700, 4, 3, [](int32_t x, int32_t) { return uint16_t(0x0200 + x); });
        harness.AddSolidGumpArt(2701, 3, 4, 0x0210);
        for (uint32_t part = 0; part < 9; ++part) {
            harness.AddSolidGumpArt(3500 + part, 4, 4, static_cast<uint16_t>(0x0800 + part));
            harness.AddSolidGumpArt(3000 + part, 4, 4, static_cast<uint16_t>(0x0900 + part));
        }
        // Has to run before OpenData, so that a derived fixture's arts are in the files when they
        // are opened.
        AddArts();
        WriteTestUnicodeFonts(harness.DataDir());
        harness.OpenData();
        LoadUnicodeFonts();
        SetSpaceWidth(3);
        g_ChatFontNumber = 1;
        g_ChatSpaceWidth = 3;
        g_ChatAntiAlias = 0;
        g_ChatColorMenuOption = 0x7FFF;
        g_ChatColorText = 0x1234;
    }
    void TearDown() override {
        UnloadUnicodeFonts();
        g_ChatFontNumber = saved_.font;
        g_ChatSpaceWidth = saved_.space;
        g_ChatAntiAlias = saved_.antiAlias;
        g_ChatColorMenuOption = saved_.menuColour;
        g_ChatColorText = saved_.textColour;
        // Set to 0 rather than restored: a test that stops at a failed ASSERT may leave 565 mode
        // on, which would change the pixels the next test expects.
        g_Use565 = 0;
    }

    // Arts a derived fixture adds to the data files.
    virtual void AddArts() {}

    testkit::GumpHarness harness;

private:
    struct Saved {
        int32_t font, space;
        uint8_t antiAlias;
        int32_t menuColour, textColour;
    } saved_{};
};
