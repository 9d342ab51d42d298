// TooltipGump: the small framed box that shows a gump's tooltip text, centred in the tooltip
// font and sized by trying wider boxes until the text is at least twice as wide as it is high,
// over a stippled background. The frame links it at the front and places it near the pointer;
// a right click or the pointer leaving it deletes it.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CHtmlGump;

// The tooltip's art, tiled every other pixel.
inline constexpr int32_t kTooltipBackgroundArt = 9274;
// Texts this long are shown as they are, without centring or font size.
inline constexpr size_t kTooltipPlainTextUnits = 1000;
// The trial widths stop here: a box wider than any screen helps nobody.
inline constexpr int32_t kTooltipMaxTrialWidth = 2048;
// The box grows no taller than this, however many lines the text has (the rest is cut off).
inline constexpr int32_t kTooltipMaxHeight = 2048;

class TooltipGump : public CGump {
public:
    TooltipGump(int32_t x, int32_t y, const CWString& text);

    // The laid-out size of the text plus the margins becomes the box's size.
    void Measure(const CWString& text);
    void BuildFrame();

    bool IsTooltipGump() const override { return true; }
    bool HasColorKey() const override { return false; }
    bool IsClosable() const override { return false; }
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseLeave() override;

    int32_t textLeft = 0;
    int32_t textTop = 0;
    int32_t innerWidth = 0;
    int32_t innerHeight = 0;
    CHtmlGump* textWidget = nullptr;
};

// The text as the box shows it: under 1000 characters centred in "<BASEFONT SIZE 7>" for
// "ToolTipFont" 0, SIZE 4 for 1 and SIZE 1 for any other value.
CWString TooltipHtml(const CWString& text);
