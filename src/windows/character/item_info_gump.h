// The item information popup of servers without property lists: a title and up to ten
// localized properties with a value, and an owner text, shown by the window holding the item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"

struct ItemInfoProperty {
    uint32_t cliloc = 0;
    uint16_t value = 0;
};

inline constexpr size_t kMaxItemInfoProperties = 10;

class CItemInfoGump : public CGump {
public:
    CItemInfoGump(uint32_t titleCliloc, CGump* holder, CItem* object);
    bool IsItemInfoGump() const override { return true; }

    void SetOwnerText(std::string text);
    // Kept while fewer than ten are.
    void AddProperty(uint32_t cliloc, uint16_t value);
    void Layout();

    uint32_t titleCliloc = 0;
    CGump* holder = nullptr;
    std::string ownerText;
    std::vector<ItemInfoProperty> properties;
    // Read by the layout; on from construction.
    bool layoutFlag = true;
};
