// The options window in the headless harness: the arts it draws as solid blocks of their own
// colours, readable Unicode fonts, a hue table whose row r is all 0x2000 + r, a synthetic
// "options" table written as the user's language file, and the settings store recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"
#include "testkit/gump_harness.h"
#include "testkit/settings_recorder.h"
#include "windows/character/options/options_gump.h"

class OptionsTest : public ::testing::Test {
protected:
    // Most arts are solid in the colour of their own id.
    static constexpr uint16_t kCheckOff = 210;
    static constexpr uint16_t kCheckOn = 211;
    static constexpr uint16_t kThumb = 216;
    static constexpr uint16_t kSwatchEdge = 0x0212;
    static uint16_t TabColour(int32_t art) { return static_cast<uint16_t>(0x1000 + art); }

    void SetUp() override;
    // Arts a derived fixture's pages need, added before the data opens.
    virtual void AddPageArts() {}
    void TearDown() override;
    // The table every test opens, or another one.
    static std::vector<std::u16string> StandardTable();
    // Written as the user's "options" table, read when the window opens.
    void UseTable(const std::vector<std::u16string>& strings);

    // Opens the window through the gump factory, as the paperdoll's button and the macro do.
    COptionsGump* Open();
    // Window point to screen, and clicks there.
    void ClickAt(int32_t wx, int32_t wy);
    void ScreenOf(int32_t wx, int32_t wy, int32_t& sx, int32_t& sy) const;
    uint16_t PixelAt(int32_t wx, int32_t wy) const;
    void ClickTab(int32_t page);
    void ClickButton(int32_t id);
    // The message boxes open now, their texts.
    static std::vector<std::string> BoxTexts();
    static void CloseBoxes();
    void Type(std::string_view text);

    testkit::GumpHarness harness;
    testkit::SettingsRecorder settings;
    COptionsGump* window = nullptr;
};
