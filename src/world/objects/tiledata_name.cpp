/*
 * Builds item names from two separate sources: the tile record's own text, parsed one character at
 * a time for article and number, and the localized string table, looked up by graphic and extended
 * with the amount.
 */
#include "world/objects/tiledata_name.h"

#include <cstring>
#include <string_view>

#include "app/language/cliloc.h"
#include "app/text/wstring.h"
#include "world/objects/static_item.h"
#include "world/objects/tile_data.h"

std::string FormatTiledataName(uint32_t graphic, bool plural) {
    const ItemTileData& tile = GetItemTileData(graphic);
    std::string out;
    if (!plural) {
        switch (tile.flags & 0xC000) {
            case 0x4000:
                out = "a ";
                break;
            case 0x8000:
                out = "an ";
                break;
            case 0xC000:
                out = "the ";
                break;
            default:
                break;
        }
    }
    const std::string_view name(tile.name, strnlen(tile.name, 20));
    bool inChoice = false;
    bool afterSlash = false;
    // For "loa%ves/f%" the plural gives "loaves" and the singular "loaf". With no slash, as in
    // "arrow%s%", the singular drops the choice altogether. A slash outside a choice is ordinary
    // text.
    for (char c : name) {
        if (c == '%') {
            inChoice = !inChoice;
            afterSlash = false;
            continue;
        }
        if (inChoice && c == '/') {
            afterSlash = true;
            continue;
        }
        // Inside a choice the plural keeps the text before the slash, the singular the text
        // after it.
        if (!inChoice || plural != afterSlash) {
            out += c;
        }
    }
    return out;
}

std::u16string GetItemDisplayName(const CStaticItem& object) {
    CWString text;
    GetClilocString(text, 1020000 + object.graphic);
    std::u16string out(text.View());
    if ((object.GetTileFlags() & kTileFlagStackable) && object.amount > 1 &&
        !IsSpellScrollGraphic(object.graphic)) {
        out += u" : ";
        // The digits are plain ASCII, so widening each one is a correct conversion.
        for (char c : std::to_string(object.amount)) {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}
