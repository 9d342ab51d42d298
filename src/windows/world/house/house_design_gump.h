// The house design tool window.
#pragma once

#include "gump/core/gump.h"

class CHouseDesignGump : public CGump {
public:
    bool IsHouseDesignGump() const override { return true; }
    // Escape in the designer: the selection and the tool are dropped.
    void CancelTool();
    // Rebuilds the tool window from the designer's state.
    void Refresh();
};
