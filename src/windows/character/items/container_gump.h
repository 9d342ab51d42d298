// Container windows: the contents of a container item (or the pieces of a board) drawn over its
// gump art at the server's places, the item under the pointer highlighted, and clicks turned
// into looks, uses, lifts and drops.
#pragma once

#include <cstdint>
#include <vector>

#include "gump/core/gump.h"

class CTradeGump;

class CContainerGump : public CGump {
public:
    // width x height is the art's size; gump 60 gets a second frame (its minimized picture) and
    // a minimize button. With wholeRectangleHit every point of the rectangle belongs to the
    // window, else only its non-transparent pixels do.
    CContainerGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames, int32_t width,
                   int32_t height, int32_t gumpId, int32_t wholeRectangleHit);
    ~CContainerGump() override;

    bool IsContainerGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    CItem* ObjectAt(int32_t x, int32_t y) override;
    void Update() override;

    // The topmost item shown under a local point, or null.
    CItem* ItemAt(int32_t x, int32_t y);
    // Drops the held item at a local point of the window: true when the drop request went out,
    // false when the drop is refused (the item stays on the pointer).
    bool DropDraggedItem(int32_t x, int32_t y);
    // Redraws the art and the contents within a rectangle of the window (window coordinates).
    void DrawContents(const Rect& area);
    // Keeps a newly placed item inside the item area of the window's art and redraws it.
    void ClampItemPosition(CItem* item);

    int32_t gumpId = 0;
    // 20 for the tall board 2330: the art is drawn that much lower.
    int32_t topMargin = 0;
    CItem* itemUnderPointer = nullptr;
    // The secure trade window owning this side, or null.
    CTradeGump* tradeWindow = nullptr;
    int32_t dragConsumed = 0;
    int32_t buttonHeld = 0;
    uint32_t firstPressTime = 0;
    int32_t clickState = 0;
    int32_t animationCounter = 0;
    int32_t animationFrame = 0;
    uint8_t wholeRectangleHit = 0;
    // The union of the areas asked to be redrawn since the window opened (or the owner emptied
    // it), in window coordinates that name their last row and column.
    Rect redrawArea;

private:
    bool IsBoard() const;
    // Frame 1 (the minimized picture) while minimized, else frame 0.
    const GumpFrame* ShownFrame() const;
    // The object a single click or a lift acts on: the one pressed at the last left press, else
    // the item under the pointer.
    CItem* ClickedObject() const;
    void SingleClickAction();
    void PickUp();
    // The rectangle an item covers in the window, empty without a picture.
    Rect ItemRect(const CItem* item) const;
    void RedrawItem(const CItem* item);
    void DrawItems(const Rect& clip, uint16_t* pixels, int32_t pitch);
    void AnimateCandle();

    int32_t pressX_ = 0;
    int32_t pressY_ = 0;
    // Closing: the contents are going and nothing is drawn.
    bool closing_ = false;
    std::vector<uint16_t> scratch_;
};

// The opening (or closing) sound of a container art; 0 for none.
int32_t GetContainerSound(int32_t gumpId, bool opening);
// The open window of the player's layer-29 container (the bank box), or null.
CContainerGump* GetBankWindow();

// After a step: closes the bank window and every container window whose container is no longer
// within reach.
void CloseOutOfReachContainers();
// Closes the window of the player's bank when it is open.
void CloseBankWindow();
