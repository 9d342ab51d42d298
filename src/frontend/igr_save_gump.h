// CIGRSaveGump: the buttonless notice that stands while the settings go to the server before a
// logout or quit. It is modal, takes every click and is dragged by the mouse; the logout or quit
// that showed it goes on when the server answers and deletes it with every gump.
#pragma once

#include <cstdint>
#include <string_view>

#include "frontend/login_phase.h"

class CIGRSaveGump : public CLoginPhaseGump {
public:
    explicit CIGRSaveGump(std::u16string_view text);
    ~CIGRSaveGump() override;

    bool HitTest(int32_t, int32_t) override { return true; }
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
};
