// CIconGump: the base of every draggable single-picture window (the spell, skill and ability
// icons, and later the property icon, the dice and the mahjong pieces): its picture is its one
// frame, it is dragged by holding the button, a double click activates it, a right release
// closes it, and the close-all operations leave it on the screen.
#pragma once

#include <cstdint>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"

// The release of a press tracked like an icon's: the press ends; true when it completed a
// double click (a drag or a single click is not one).
bool EndIconClick(ClickTracker& clicks);
// The held pointer at a local point of a window tracked like an icon: the click timing notes
// the move and the window follows the pointer.
void DragIconLike(CGump& gump, ClickTracker& clicks, int32_t x, int32_t y);

// An icon's art at (x, y) of a frame: in hue 33 when marked, else as it is.
void DrawIconArt(GumpFrame& frame, int32_t art, int32_t x, int32_t y, bool marked);

class CIconGump : public CGump {
public:
    CIconGump(int32_t x, int32_t y);

    // The icon's action, at the local point of the release that completed a double click.
    virtual void Activate(int32_t x, int32_t y);

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    bool IsClosable() const override { return false; }

    // Makes the icon follow the pointer from its centre, as when it is dragged out of a window.
    void StartDragFromCentre();

    // Held, long press (dragged), first press tick and click state.
    ClickTracker clicks;

protected:
    // The picture anew: the art at (0, 0), in hue 33 when marked, else as it is.
    void DrawPicture(int32_t art, bool marked);
};
