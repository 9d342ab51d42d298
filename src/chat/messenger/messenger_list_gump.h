// CMessengerListGump: what the mailbox list and the address list share: a nine-part frame over
// the control, a list area inside it, 18-pixel rows rebuilt from the tables on every redraw, a
// scroll bar at the right edge scrolling in whole rows, and Escape dropping the focus.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/draw/rect.h"
#include "gump/controls/control_gump.h"

class CScrollBarControl;

inline constexpr int32_t kMessengerRowHeight = 18;

class CMessengerListGump : public CControlGump {
public:
    explicit CMessengerListGump(CGump* parent);
    ~CMessengerListGump() override;

    // Takes the rectangle (in the parent), makes a new picture, insets the list area and places
    // the scroll bar.
    void PlaceList(const Rect& rect);
    // The frame, the rows and the scroll bar again.
    virtual void Redraw() = 0;

    bool IsMailboxListGump() const override { return true; }
    void OnKey(uint32_t key) override;
    void OnChildScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnChildScrollLine(int32_t down, CGump* sender) override;

    Rect area;
    int32_t contentHeight = 1;
    int32_t scrollOffset = 0;
    CScrollBarControl* scrollBar = nullptr;

protected:
    void DrawListFrame();
    void DestroyRows();
    // rows x 18 + top - bottom + extra, rounded up to a multiple of 18; 1 when not above 0.
    void SetContentHeight(int32_t rows, int32_t extra);
    void UpdateScrollBar();

    std::vector<CGump*> rows_;
};
