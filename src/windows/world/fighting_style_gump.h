// CFightingStyleGump: the window where the player chooses one of two fighting styles and, for
// the first, two values with sliders; apply and OK send the choice to the server. At most one
// exists.
#pragma once

#include <cstdint>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"

class CButtonGump;
class CThumbGump;

class CFightingStyleGump : public CGump {
public:
    // Replaces an open one.
    CFightingStyleGump(int32_t x, int32_t y);
    ~CFightingStyleGump() override;

    bool IsFightingStyleGump() const override { return true; }
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    void OnChildChanged(CGump* child) override;

    bool StyleAOn() const;
    // A slider's place on its track as 0 to 100.
    static int32_t SliderValue(const CThumbGump& slider);
    // Stores and sends the chosen style and values.
    void Apply();
    // Style B on, nothing sent.
    void ChooseDefault();
    void MinimizeWindow();
    void RestoreWindow();

    ClickTracker clicks;
    CThumbGump* slider1 = nullptr;
    CThumbGump* slider2 = nullptr;
    CButtonGump* styleBToggle = nullptr;
    CButtonGump* styleAToggle = nullptr;
    CButtonGump* nudges[4] = {};

private:
    void ShowSliders();
};

// The open window, or null.
CFightingStyleGump* GetFightingStyleGump();
