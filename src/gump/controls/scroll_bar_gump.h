// CScrollBarGump: a vertical scroll bar made of a painted track, two repeat arrows and a thumb,
// all children of the bar. It turns their events into two calls on its listener: a line step
// (0 up, 1 down) and a thumb position while dragged. A press on the track is handed to the arrow
// on that side of the thumb, so holding it steps like holding the arrow.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CButtonGump;
class CScrollBarGump;
class CThumbGump;

// What a scroll bar tells the window that scrolls by it.
class ScrollBarOwner {
public:
    virtual void ScrollByLine(int32_t id, CScrollBarGump* bar) = 0;
    virtual void OnScrollPosition(int32_t position, int32_t range, CScrollBarGump* bar) = 0;

protected:
    ~ScrollBarOwner() = default;
};

class CScrollBarGump : public CGump {
public:
    // Links itself to the owner window; the listener is usually that window.
    CScrollBarGump(CGump* owner, ScrollBarOwner* listener);

    // Places and sizes the bar, paints the track and makes a new thumb. Must come before the bar
    // is shown.
    void SetRect(int32_t x, int32_t y, int32_t height);
    // Range 0 counts as 1.
    void SetPosition(int32_t position, int32_t range);

    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnHover() override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnButton(int32_t id) override;

    CButtonGump* upArrow = nullptr;
    CButtonGump* downArrow = nullptr;
    CGump* forwardTarget = nullptr;
    CThumbGump* thumb = nullptr;
    uint8_t forwarding = 0;

private:
    ScrollBarOwner* listener_;
};
