// The four bars framing the game area when the main window is larger than it: top and bottom
// tiled from art 2700, left and right stacked from art 2701. Dragging one with the left button
// moves the game area inside the main window.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CGameAreaEdgeGump : public CGump {
public:
    enum Kind : int32_t { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

    explicit CGameAreaEdgeGump(int32_t kind);
    ~CGameAreaEdgeGump() override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonDown(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    bool UsesScreenOffset() const override { return true; }
    bool IsGameAreaEdgeGump() const override { return true; }
    bool HasColorKey() const override { return false; }
    bool IsClosable() const override { return false; }

    // Places the edge and paints its tiled art again.
    void Layout();

    // Makes the four edges (top, bottom, left, right) and links them.
    static void CreateAll();
    // Places the edge gumps again after the game window changed size.
    static void LayoutAll();
    // The edge of a kind, or null.
    static CGameAreaEdgeGump* Get(int32_t kind);

    int32_t kind = 0;
    int32_t grabX = 0;
    int32_t grabY = 0;
    bool dragging = false;
};
