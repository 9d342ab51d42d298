// The house design tool window's pictures: its panel (left part, top strip, right parts for
// houses of four and of three floors), the set-page tabs, the category, tool, page, floor,
// floor display and roof buttons, the toggles, the doors page's decorations and the line
// between the stairs rows (the cell area's tile and the text buttons' art are the menus').
#include "gumps.h"

namespace mkdata {

namespace {

// A button whose pressed art is two ids on: normal, hover, pressed.
constexpr GumpStyle kTriple = GumpStyle::HoverFirstButton;

// The alternate walls toggle: off 22059, on 22062.
constexpr DemoGump kAlternateToggle{22059, 20, 16, kTriple, "A"};

const DemoGump kHouseDesignGumps[] = {
    // The panel below the top edge: the left part holds the tools and the counters, the
    // right parts the floor buttons; the strip runs above the cell area.
    {22000, 121, 155, GumpStyle::Parchment, nullptr},
    {22001, 16, 19, GumpStyle::Highlight, nullptr},
    {22002, 122, 155, GumpStyle::Parchment, nullptr},
    {22009, 122, 155, GumpStyle::Parchment, nullptr},
    // The set pages' tab and the name plate on it.
    {22003, 260, 17, GumpStyle::Highlight, nullptr},
    {22004, 40, 12, GumpStyle::Gem, nullptr},
    {22050, 40, 12, kTriple, "Back"},
    {22053, 12, 40, GumpStyle::ArrowButton, "<"},
    {22056, 12, 40, GumpStyle::ArrowButton, ">"},
    {22100, 28, 28, kTriple, "W"},
    {22103, 28, 28, kTriple, "D"},
    {22106, 28, 28, kTriple, "F"},
    {22109, 28, 28, kTriple, "S"},
    {22408, 28, 28, kTriple, "R"},
    {22115, 28, 28, kTriple, "M"},
    {22118, 28, 26, kTriple, "E"},
    {22121, 28, 26, kTriple, "P"},
    {22124, 28, 26, kTriple, "="},
    {22153, 20, 18, kTriple, "?"},
    // Floor buttons, set A (top, middle, first floor; the current floor's own pair after each).
    {22250, 16, 20, kTriple, "T"},
    {22253, 16, 20, kTriple, "t"},
    {22256, 16, 20, kTriple, "M"},
    {22259, 16, 20, kTriple, "m"},
    {22262, 16, 20, kTriple, "1"},
    {22265, 16, 20, kTriple, "i"},
    // Floor buttons, set B: the floors of a house drawn as steps.
    {22221, 30, 22, GumpStyle::Gem, nullptr},
    {22222, 30, 16, GumpStyle::Gem, nullptr},
    {22224, 30, 14, GumpStyle::Gem, nullptr},
    {22225, 30, 22, GumpStyle::Highlight, nullptr},
    {22226, 30, 16, GumpStyle::Highlight, nullptr},
    {22228, 30, 14, GumpStyle::Highlight, nullptr},
    // Floor display buttons by state: shown, see-through, hidden; top, middle, first floor.
    {22300, 44, 20, kTriple, "On"},
    {22303, 44, 20, kTriple, "Dim"},
    {22306, 44, 20, kTriple, "Off"},
    {22309, 44, 20, kTriple, "On"},
    {22312, 44, 20, kTriple, "Dim"},
    {22315, 44, 20, kTriple, "Off"},
    {22318, 44, 20, kTriple, "On"},
    {22321, 44, 20, kTriple, "Off"},
    {22324, 44, 20, kTriple, "Dim"},
    // The doors page's decorations.
    {22400, 20, 20, GumpStyle::Gem, nullptr},
    {22401, 20, 20, GumpStyle::Gem, nullptr},
    {22402, 20, 20, GumpStyle::Gem, nullptr},
    {22403, 20, 20, GumpStyle::Gem, nullptr},
    {22405, 20, 20, GumpStyle::Gem, nullptr},
    {22406, 20, 20, GumpStyle::Gem, nullptr},
    {22407, 20, 20, GumpStyle::Gem, nullptr},
    {22411, 40, 16, kTriple, "-"},
    {22414, 40, 16, kTriple, "+"},
    // The line between the stairs rows, and the back button's spacer (only its width counts).
    {2604, 16, 2, GumpStyle::Highlight, nullptr},
    {5538, 40, 4, GumpStyle::Highlight, nullptr},
};

}  // namespace

void AddHouseDesignGumps(testkit::IndexedFileWriter& gumps) {
    for (const DemoGump& g : kHouseDesignGumps) {
        AddDemoGump(gumps, g);
    }
    AddDemoGump(gumps, kAlternateToggle);
    AddDemoGumpPiece(gumps, kAlternateToggle, 2, 22062);
}

}  // namespace mkdata
