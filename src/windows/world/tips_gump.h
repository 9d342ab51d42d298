// The tips window: a tip of the day or a notice from the server, in lines of its own width,
// scrolled by a thumb and a track, made taller or shorter by its grip; a tip also has previous
// and next buttons that ask the server for another tip, and a "Don't show again" box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"

class CThumbGump;
class ToggleControl;

inline constexpr size_t kTipsMaxLines = 100;
inline constexpr int32_t kTipsMinHeight = 220;

class CTipsGump : public CGump {
public:
    // `tip` marks a tip of the day (with its browsing buttons) rather than a notice, which opens
    // at (20, 20) whatever x and y say. Lines past 100 are dropped, rows cut to 79 bytes.
    CTipsGump(int32_t x, int32_t y, std::vector<std::string> lines, bool tip);
    ~CTipsGump() override;

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;

    // Asks the server for the tip after (1) or before (0) the last one, and closes the window.
    void RequestTip(uint8_t direction);

    int32_t FirstLine() const { return firstLine; }
    int32_t TextBottom() const { return textBottom; }
    CThumbGump* Thumb() const { return thumb; }
    ToggleControl* DontShowToggle() const { return dontShowToggle; }

    std::vector<std::string> lines;
    bool isTip = false;

private:
    void LayOutTextArea();
    void Redraw();
    void TrackClick(int32_t px, int32_t py);

    ToggleControl* dontShowToggle = nullptr;
    CThumbGump* thumb = nullptr;
    int32_t textLeft = 38;
    int32_t textTop = 68;
    int32_t textRight = 0;
    int32_t textBottom = 0;
    int32_t firstLine = 0;
    int32_t lineCount = 0;
    int32_t repeatCount = 0;
    uint32_t clickTick = 0;
    int32_t clickState = 0;
    bool buttonDown = false;
    bool dragging = false;
};
