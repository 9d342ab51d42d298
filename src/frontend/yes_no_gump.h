// CYesNoGump: the small modal question with a yes and a no button that other subsystems ask
// (quitting, the criminal warnings). Each button closes the question and then calls its
// callback; the window is dragged by the mouse and close-all leaves it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/small_dialog_gump.h"
#include "frontend/yes_no_question.h"

class CYesNoGump : public CSmallDialogGump {
public:
    CYesNoGump(std::string_view text, YesNoCallback accept, YesNoCallback decline);
    ~CYesNoGump() override;

    // Closes the question, then calls the chosen button's callback.
    void Answer(bool accept);

    const std::string text;

private:
    YesNoCallback accept_;
    YesNoCallback decline_;
};
