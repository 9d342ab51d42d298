// CMenuBarGump: the strip at the top of the game view with a collapse toggle and eight text
// buttons that open the common windows (radar, own paperdoll, backpack, journal, skills, chat,
// help request, context help). Collapsed, only a 30-pixel stub with the toggle is left. At most
// one bar exists; the per-frame gump pass creates, raises and deletes it.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CTextButtonGump;
class ToggleControl;

inline constexpr int32_t kMenuBarWidth = 610;
inline constexpr int32_t kMenuBarHeight = 27;
inline constexpr int32_t kMenuBarStubWidth = 30;
inline constexpr int32_t kMenuBarButtonCount = 8;

class CMenuBarGump : public CGump {
public:
    // At (0, 0), expanded; the caller links it.
    CMenuBarGump();
    ~CMenuBarGump() override;

    bool IsExpanded() const;

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnChildChanged(CGump* child) override;

    uint8_t dragging = 0;
    ToggleControl* toggle = nullptr;
    // In table order; the last is the context help button.
    CTextButtonGump* buttons[kMenuBarButtonCount] = {};

private:
    // The frame, the size and the buttons' visibility follow the toggle.
    void FollowToggle();
};

CMenuBarGump* GetMenuBarGump();
// The bar's context help button, or null without a bar.
CTextButtonGump* GetMenuBarContextHelpButton();

// The help alert the context help button blinks: raised when a help topic arrives while no help
// window is open, cleared when one opens or the server says so. A bar made later shows it too.
void SetMenuBarHelpAlert(bool on);
bool IsMenuBarHelpAlertRaised();
