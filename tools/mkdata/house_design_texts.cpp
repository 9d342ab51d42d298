/*
 * Copies a constant table of numbered English strings into the caller's cliloc writer, one Add per
 * row in table order. The table is private to this file, so a new text needs only a new row.
 */
#include "tools/mkdata/house_design_texts.h"

#include <cstdint>

namespace mkdata {

namespace {

struct Text {
    // Ids ascend without duplicates but have gaps, so an id can't be worked out from a row's
    // position.
    uint32_t id;
    const char* text;
};
// Text between tildes is a slot filled in at display time: ~1_PIECES~ takes the first argument,
// ~2_DOORS~ the second, so the numbers must survive rewording.
constexpr Text kHouseDesignTexts[] = {
    {1061016, "Walls"},
    {1061017, "Doors"},
    {1061018, "Floors"},
    {1061019, "Stairs"},
    {1061021, "Lamps and signs"},
    {1061022, "Erase a piece"},
    {1061023, "Pick a piece of the house"},
    {1061024, "Design commands"},
    {1061025, "Back to the sets"},
    {1061026, "Other pieces of the set"},
    {1061027, "Next page"},
    {1061028, "Previous page"},
    {1061029, "Show floor 1"},
    {1061030, "Show floor 2"},
    {1061031, "Show floor 3"},
    {1061032, "Show floor 4"},
    {1061033, "Go to floor 1"},
    {1061034, "Go to floor 2"},
    {1061035, "Go to floor 3"},
    {1061036, "Go to floor 4"},
    {1061037, "Help on house design"},
    {1061038, "What the changes will cost"},
    {1061039, "At most ~1_PIECES~ pieces and ~2_DOORS~ doors"},
    {1061041, "Keep a backup of the design"},
    {1061042, "Build the design"},
    {1061043, "Go back to the backup"},
    {1061044, "Bring the design up to date"},
    {1061045, "Clear the design"},
    {1061047, "Go back to the house as it stands"},
    {1062113, "Whole staircases"},
    {1062114, "Single stair pieces"},
    {1063364, "Roofs"},
    {1063392, "Raise the roof piece"},
    {1063393, "Lower the roof piece"},
    {1070759, "Roof level"},
};

}  // namespace

void AddHouseDesignTexts(testkit::ClilocWriter& cliloc) {
    for (const Text& t : kHouseDesignTexts)
        cliloc.Add(t.id, t.text);
}

}  // namespace mkdata
