// CYesNoGump: the small modal question with a yes and a no button that other subsystems ask
// (quitting, the criminal warnings). Each button closes the question and then calls its
// callback; the window is dragged by the mouse and close-all leaves it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/yes_no_question.h"
#include "gump/core/gump.h"

class CYesNoGump : public CGump {
public:
    CYesNoGump(std::string_view text, YesNoCallback accept, YesNoCallback decline);
    ~CYesNoGump() override;

    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }

    // Closes the question, then calls the chosen button's callback.
    void Answer(bool accept);

    const std::string text;

private:
    YesNoCallback accept_;
    YesNoCallback decline_;
    bool dragging_ = false;
};
