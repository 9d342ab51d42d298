// The target status window: the current target's name and health bar in a notoriety-hued
// frame, movable, remembered in place for the run; a click with the target cursor targets the
// object and a double click uses it. At most one exists.
#pragma once

#include <string>

#include "gump/core/gump.h"

class CTargetStatusGump : public CGump {
public:
    // The window of a serial; it becomes the one target status window.
    explicit CTargetStatusGump(uint32_t serial);
    ~CTargetStatusGump() override;
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    bool IsTargetStatusGump() const override { return true; }

    // Shows another serial in place: values cleared, the name taken again, the status asked.
    void Reset(uint32_t target);
    // Re-renders the background, the bar and the name.
    void Refresh();

    uint32_t serial = 0;
    int32_t maxHitPoints = 0;
    int32_t hitPoints = 0;
    std::string name;
    bool moved = false;
    bool buttonHeld = false;
    int32_t clickCount = 0;
    uint32_t clickTime = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
};

// The one target status window, or null.
CTargetStatusGump* GetTargetStatusGump();
// Resets the window for the serial, or makes it at the saved place.
void ShowTargetStatusGump(uint32_t serial);
// Where the window opens: (0, 30) until it was first dragged.
void GetSavedTargetStatusPosition(int32_t& x, int32_t& y);
void ResetSavedTargetStatusPosition();
// The place a saved desktop gives the next window.
void SetSavedTargetStatusPosition(int32_t x, int32_t y);
