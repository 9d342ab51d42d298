// CTextButtonGump: a button whose face is its art with a centred Unicode label, painted into its
// own buffer only when its look (normal, highlighted, pressed) changes. With flashing on it
// alternates between the normal and the highlighted look.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gump/controls/button_gump.h"

class CTextButtonGump : public CButtonGump {
public:
    CTextButtonGump(int32_t x, int32_t y, int32_t ignored, int32_t mode, int32_t initialFrame,
                    ButtonCallback callback, int32_t normalArt, int32_t pressedArt,
                    int32_t shownWhileMinimized);

    // Places the label centred in Unicode font 1, never left of or above the corner.
    void SetLabel(std::u16string_view text);
    void SetLabelCliloc(uint32_t id);
    void SetLabelColour(int32_t colour) { labelColour = colour; }

    void Draw(const Rect& clip) override;
    void Update() override;

    int32_t labelX = 0;
    int32_t labelY = 0;
    int32_t labelColour = 1;
    std::u16string label;
    // 0 none yet, 1 normal, 2 highlighted, 3 pressed.
    uint8_t cachedLook = 0;

private:
    void Repaint(uint8_t look);
};
