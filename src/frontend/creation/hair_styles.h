// The hair and facial hair styles offered at creation and at a race change: per race a table of
// eleven hair rows (row 0 is "NONE") with the style's item id, its preview art for men and for
// women and whether each gender may wear it, and one table of eight facial hair rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct HairStyle {
    const char* name;
    uint16_t itemId;
    uint16_t menArt;
    uint16_t womenArt;
    bool men;
    bool women;
};

struct FacialStyle {
    const char* name;
    uint16_t itemId;
    uint16_t art;
};

inline constexpr int32_t kHairRows = 11;
inline constexpr int32_t kFacialRows = 8;

// Race 0 human, 1 elf (anything else reads the human table).
const std::array<HairStyle, kHairRows>& HairTable(int32_t race);
const std::array<FacialStyle, kFacialRows>& FacialTable();

bool IsHairAllowed(const HairStyle& style, int32_t gender);
// The preview: a row above 10 becomes 1, then the row moves on (wrapping after 10 to 1) until
// the gender may wear it.
int32_t FixHairRowForPreview(int32_t race, int32_t gender, int32_t row);
// A gender or race switch: a row the gender may not wear becomes row 3 for an elf, row 1 for a
// human.
int32_t FixHairRowForSwitch(int32_t race, int32_t gender, int32_t row);
// The rows of the race's table the gender may wear, in table order: what the drop-down lists.
std::vector<int32_t> AllowedHairRows(int32_t race, int32_t gender);
// Row k of that list, or -1 past its end.
int32_t AllowedHairRow(int32_t race, int32_t gender, int32_t k);
