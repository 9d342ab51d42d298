// The item information popup of servers without property lists: an overhead text over an item
// with a localized title and, under it, the owner's name and up to ten localized attributes with
// their values. An item has at most one; it joins the item's chain of overhead texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/world/overlays/bark_gump.h"

class CItem;

inline constexpr size_t kMaxItemInfoProperties = 10;
// An attribute value of 0xFFFF shows the attribute's text alone.
inline constexpr uint16_t kItemInfoNoValue = 0xFFFF;
// The longest owner text kept, in bytes.
inline constexpr size_t kMaxItemInfoOwnerText = 256;
// The hue of both lines and of their journal entries.
inline constexpr uint16_t kItemInfoHue = 1153;

class CItemInfoGump : public CBarkGump {
public:
    ~CItemInfoGump() override = default;
    bool IsItemInfoGump() const override { return true; }
    // Draws the popup again; the hue of a highlight does not change it.
    void RenderText(uint16_t drawHue) override;
    bool IsAsciiText() const override { return false; }
    std::u16string_view WideText() const override { return title; }

    // An empty text clears the owner text; a longer one is cut.
    void SetOwnerText(std::string_view ownerName);
    // Kept while fewer than ten are.
    void AddProperty(uint32_t cliloc, uint16_t value);
    // Composes, journals, draws and places the popup; called once, after the last pair.
    void Layout();

    const std::u16string& GetTitle() const { return title; }
    const std::u16string& GetBody() const { return body; }

    // 0: the attributes are withheld and a localized "[...]" stands in their place.
    int32_t listShown = 1;
    int32_t ownerTextSet = 0;
    std::array<uint32_t, kMaxItemInfoProperties> attributeIds{};
    std::array<uint16_t, kMaxItemInfoProperties> attributeValues{};
    int32_t count = 0;
    std::string ownerText;

private:
    friend CItemInfoGump* CreateItemInfoGump(uint32_t titleCliloc, CItem* item);
    CItemInfoGump(uint32_t titleCliloc, CItem* item, CGump* containerWindow);
    void ComposeBody();

    std::u16string title;
    std::u16string body;
    int32_t titleWidth = 0;
    int32_t bodyWidth = 0;
};

// Makes the popup over the item, linked in front and replacing the item's earlier one. Null when
// the item lies in a container whose window is not open.
CItemInfoGump* CreateItemInfoGump(uint32_t titleCliloc, CItem* item);
