// CScrollBarControl: the vertical scroll bar of the control family: two repeating arrows and a
// thumb over a tiled track. Arrow steps reach the parent as CControlGump::OnChildScrollLine and
// thumb drags as CControlGump::OnChildScroll; a press in the track is handed to the arrow on the
// press's side of the thumb, so holding it steps like holding that arrow.
#pragma once

#include <cstdint>

#include "gump/controls/control_gump.h"

class CButtonGump;
class CThumbGump;

class CScrollBarControl : public CControlGump {
public:
    // Makes the arrows and the thumb, then links itself into the parent.
    explicit CScrollBarControl(CGump* parent);

    // Places the bar, as wide as art 256, tiles that art over the height, puts the down arrow at
    // the bottom and makes a new thumb at the top of the track.
    void SetRect(int32_t x, int32_t y, int32_t height);
    // Range 0 counts as 1.
    void SetPosition(int32_t position, int32_t range);

    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnHover() override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnScrollDone(int32_t position, int32_t range, CGump* sender) override;
    void OnButton(int32_t id) override;

    CButtonGump* upArrow = nullptr;
    CButtonGump* downArrow = nullptr;
    CGump* heldArrow = nullptr;
    CThumbGump* thumb = nullptr;
    uint8_t trackHeld = 0;
};
