// The gump over the game area that shows the world and takes the mouse actions on it.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CItem;
class CMobile;
class CStaticItem;

// The window over the game area: clicks look, double clicks use, drags lift or pull a status
// bar, holding the right button walks towards the pointer and a right double click walks there
// by the pathfinder. The single click waits for the double-click time. The highlighted mobile
// and the outlined item are kept as serials and looked up on every use.
class CWorldViewGump : public CGump {
public:
    CWorldViewGump();
    ~CWorldViewGump() override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonDown(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseWheel(int32_t px, int32_t py, int32_t notches) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void OnMouseLeave() override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    bool AcceptsDrop() const override { return true; }
    bool UsesScreenOffset() const override { return true; }
    bool IsWorldViewGump() const override { return true; }
    bool IsClosable() const override { return false; }

    // Uses an object as a double click would: the own paperdoll, a use or an attack request,
    // every corpse of the cell. Nothing while a target cursor is up.
    static void UseObject(CItem* object);
    // The start of a drag from the world: a mobile's status bar, or the item lifted.
    void OpenStatusBarByDrag(CItem* object);
    // Walks to the object under the point by the pathfinder.
    static void PathfindToCursor(int32_t px, int32_t py);
    void OnSingleClick(int32_t px, int32_t py);
    void OnDoubleClick(int32_t px, int32_t py);

    // Left button.
    int32_t pressX = 0, pressY = 0;
    bool leftDown = false;
    int32_t clickState = 0;
    uint32_t clickTime = 0;
    bool handled = false;
    bool dragging = false;
    // Right button.
    int32_t rightX = 0, rightY = 0;
    bool rightDown = false;
    bool walking = false;
    int32_t rightState = 0;
    uint32_t rightTime = 0;
    int32_t lastX = 0, lastY = 0;
    uint32_t highlightedSerial = 0;
    uint32_t outlinedSerial = 0;

private:
    void StartDrag();
    void SettleWaitingClick();
};

// The world view forgets the mobile wherever it refers to it (the highlighted mobile): it is
// being destroyed.
void ForgetWorldViewMobile(const CMobile* mobile);
// The object pressed on the world view for a drag is forgotten (it was lifted).
void ClearWorldViewPressedObject();

// Tells the world-view gump of a new game-window size.
void NotifyWorldViewResized(int32_t width, int32_t height);
// The one world view gump, or null before it is made.
CGump* GetWorldViewGump();
// The world object under a point of the world view's local coordinates (pass 0), or null.
CStaticItem* ObjectAtScreenPoint(int32_t x, int32_t y, int32_t pass);
// Where the player last clicked in the world view (view coordinates): the place a look's text
// is shown at.
void GetLastWorldClickPoint(int32_t& x, int32_t& y);
void SetLastWorldClickPoint(int32_t x, int32_t y);
