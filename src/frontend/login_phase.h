// What every front-end screen shares: a full 640x480 gump placed in the centred game area that
// close-all never takes, art painted into its frame once, and the art buttons and read-only
// labels it is built from.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/controls/button_gump.h"
#include "gump/core/gump.h"

class InputControl;
struct GumpFrame;

inline constexpr int32_t kFrontEndWidth = 640;
inline constexpr int32_t kFrontEndHeight = 480;

class CLoginPhaseGump : public CGump {
public:
    CLoginPhaseGump();
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }
};

// Runs the update of each child, front to back.
void UpdateChildren(CGump& gump);

// Draws gump art into the frame at (x, y); transparent leaves the art's colour 0 out.
void DrawArtIntoFrame(GumpFrame& frame, int32_t art, int32_t x, int32_t y, bool transparent);

// A push button with its up, down and hover arts and a tooltip (kNoToolTipId for none), linked
// into the parent.
CButtonGump* AddArtButton(CGump* parent, int32_t x, int32_t y, int32_t up, int32_t down,
                          int32_t hover, int32_t toolTip, ButtonCallback callback);
// A read-only one-line text, linked into the parent.
InputControl* AddLabel(CGump* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                       uint16_t font, uint16_t hue, std::string_view text);
