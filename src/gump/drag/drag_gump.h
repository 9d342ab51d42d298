// CDragGump: the picture of the carried item. It holds the mouse capture while the item is in
// hand, highlights the paperdoll slot the item could be worn on, lets the right button and the
// hover through to the world view so that the player keeps walking, and on the left release
// decides where the item goes and sends the drop or wear request.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CPaperdollGump;
class CStaticItem;

// The held serial of a carried thing that is no server item.
inline constexpr uint32_t kNotServerItem = 0xFFFFFFFF;

class CDragGump : public CGump {
public:
    // Takes the capture, draws the held item's picture, centres itself on the mouse and runs
    // one captured move there.
    CDragGump();
    ~CDragGump() override;

    bool IsDragGump() const override { return true; }
    void OnMouseMove(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    void OnRButtonDown(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    // The drop; the gump deletes itself when a request went out.
    void OnLButtonUp(int32_t px, int32_t py) override;

    // The drop onto a world object: false when the caller should drop on the ground under it.
    // The gump may be deleted when it answers true.
    bool DropOnObject(CStaticItem* object);

    CPaperdollGump* highlightedPaperdoll = nullptr;
    bool rightButtonHeld = false;
    // The layer the held item is worn on, found on every move.
    int32_t wearLayer = 0;

private:
    // Draws the picture into the one frame and sizes the gump to it.
    void BuildPicture();
    void Unhighlight();
    // Passes a right-button event at a local point on to the world view when it is under it.
    void ForwardRightButton(int32_t px, int32_t py, bool down);
    void DropOnWorldView(CGump* view, int32_t sx, int32_t sy);
    void DropOnPaperdoll(CPaperdollGump* paperdoll, int32_t sx, int32_t sy);
    void DropOnContainerGump(CGump* target, int32_t sx, int32_t sy);
    // Sends the drop request into a container or onto a mobile and ends the drag.
    void DropInto(uint32_t containerSerial);
    void SendDrop(uint16_t x, uint16_t y, int8_t z, uint32_t containerSerial);
};

// The refusal sound of a drop that cannot be made.
void PlayDropRefusal();
// The layer a graphic is worn on: its tile data's layer, with the animation-id overrides while
// property lists are off.
int32_t WearLayerOf(uint32_t graphic);
