// The character selection's two confirmations: the character password before play and the
// delete question. Both are dragged by the mouse, closed by a right click or Escape, and show
// the selection again when they go.
#pragma once

#include <string_view>

#include "frontend/login_phase.h"

class InputControl;

class CCharacterDialogGump : public CLoginPhaseGump {
public:
    ~CCharacterDialogGump() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnEscape() override;
};

class CPlayCharGump : public CCharacterDialogGump {
public:
    explicit CPlayCharGump(std::string_view name);
    void OnEnter() override;
    InputControl* password = nullptr;
};

class CDeleteCharGump : public CCharacterDialogGump {
public:
    explicit CDeleteCharGump(std::string_view name);
    bool HitTest(int32_t, int32_t) override { return visible != 0; }
    void OnEnter() override;
};

void PlayWithPassword(CGump* dialog);
void ConfirmDeleteCharacter(CGump* dialog);
// Plays the selection's row: the settings, the hues, then the play request.
void PlayRow(int32_t row, std::string_view password);
