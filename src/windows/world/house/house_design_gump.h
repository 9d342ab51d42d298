// The house design tool window.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CHouseDesignGump : public CGump {
public:
    // Made when design mode starts; destroying it ends design mode.
    CHouseDesignGump(int32_t x, int32_t y);
    ~CHouseDesignGump() override;
    bool IsHouseDesignGump() const override { return true; }
    // Escape in the designer: the selection and the tool are dropped.
    void CancelTool();
    // Rebuilds the tool window from the designer's state.
    void Refresh();
    // The pick tool's result: the component becomes the selection.
    void SelectComponent(int32_t graphic, int32_t type, int32_t category, int32_t id,
                         bool alternate);
};
