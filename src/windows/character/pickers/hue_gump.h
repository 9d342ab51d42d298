// CHueGump: the hue picker window: a 20 x 10 grid of hues, a shade slider with arrow areas
// beside it and a preview in the chosen hue. The server asks for it (packet 0x95, one window per
// serial) and is answered when it closes; the options window opens it for its colour items and
// is told the choice, or -1 for a right click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"

class CButtonGump;
class CThumbGump;

inline constexpr int32_t kHueGumpArt = 2310;

// Set by a right click on a picker just before it goes; cleared when it has gone.
extern bool HuePickCancelled;
// Set while a press that began on a picker's grid is held.
extern bool HueGridPicking;

class CHueGump : public CGump {
public:
    // The client's own form: the art is the one previewed (textFlag 0) or the text is (textFlag
    // non-zero). The shade follows the hue.
    CHueGump(int32_t x, int32_t y, int32_t art, int32_t textFlag, std::string_view text,
             uint16_t hue);
    // The server's form, centred: the graphic's item art is previewed; the reply value is
    // passed back with the choice when the window closes.
    CHueGump(uint32_t serial, uint16_t replyValue, uint16_t graphic);
    ~CHueGump() override;

    // Redraws the grid, the marker and the preview over the window's picture.
    void Layout();

    bool IsHueGump() const override { return true; }
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;

    CThumbGump* thumb = nullptr;
    CButtonGump* lessButton = nullptr;
    CButtonGump* moreButton = nullptr;
    int32_t buttonHeld = 0;
    int32_t artPreview = 0;
    int32_t textPreview = 0;
    int32_t itemPreview = 0;
    int32_t fromServer = 0;
    uint8_t reportToOptions = 0;
    uint32_t serial = 0;
    uint16_t replyValue = 0;
    uint16_t graphic = 0;
    std::string text;
    int32_t gridLeft = 34;
    int32_t gridTop = 34;
    int32_t gridRight = 193;
    int32_t gridBottom = 113;
    uint16_t selectedHue = 3;
    uint16_t shade = 1;

private:
    void Build();
    void PickAt(int32_t x, int32_t y);
    bool InGrid(int32_t x, int32_t y) const;
    void DrawPreview();
    void DrawItemPreview();
    static void OnLess(CGump* window);
    static void OnMore(CGump* window);

    std::vector<uint16_t> picture_;  // the window's art, drawn once
};
