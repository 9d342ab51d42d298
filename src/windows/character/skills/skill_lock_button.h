// CSkillLockButton: the lock of one skill row of the skills window, its face the art of the
// lock shown (raise, lower, locked). A click in the player's window moves the player's lock on
// and tells the server; in a display-only window it tells the server the lock shown.
#pragma once

#include <cstdint>

#include "frontend/simple_button_gump.h"

inline constexpr uint8_t kSkillLockRaise = 0;
inline constexpr uint8_t kSkillLockLower = 1;
inline constexpr uint8_t kSkillLockLocked = 2;

// The art of a lock state (any other state shows as locked).
int32_t SkillLockArt(uint8_t state);

class CSkillLockButton : public CSimpleButtonGump {
public:
    CSkillLockButton(int32_t x, int32_t y, int32_t skill, uint8_t state, bool displayOnly);

    bool IsSkillLockButton() const override { return true; }
    void Draw(const Rect& clip) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    // The three faces become the art of the state shown, painted anew.
    void Redraw();

    int32_t skill = 0;
    uint8_t state = 0;
    bool displayOnly = false;
};
