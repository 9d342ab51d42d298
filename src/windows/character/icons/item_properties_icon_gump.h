// CItemPropertiesIconGump: the small picture that stands for the property window in modes 2 and
// 3 when "ItemPropsIcon" is on; it can be dragged anywhere and a double click on it cycles the
// display's mode.
#pragma once

#include <cstdint>

#include "windows/character/icons/icon_gump.h"

class CItemPropGump;

class CItemPropertiesIconGump : public CIconGump {
public:
    // Linked at the top level with the mode's picture; invisible unless the server sends
    // property lists.
    CItemPropertiesIconGump(int32_t x, int32_t y, CItemPropGump* window);
    ~CItemPropertiesIconGump() override;

    bool HitTest(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void Activate(int32_t x, int32_t y) override;

    CItemPropGump* window = nullptr;
};
