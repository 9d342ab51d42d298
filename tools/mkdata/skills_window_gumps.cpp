// The skills window's pictures: its parchment strip, buttons, arrows, lock faces, thumb, rules
// and the minimized tab.
#include "tools/mkdata/gumps.h"

#include <iterator>

namespace mkdata {

const DemoGump kSkillsWindowGumps[] = {
    // The strip: top, two middle pieces, bottom.
    {8000, 336, 64, GumpStyle::Parchment, nullptr},
    {8001, 336, 40, GumpStyle::Parchment, nullptr},
    {8002, 336, 40, GumpStyle::Parchment, nullptr},
    {8003, 336, 48, GumpStyle::Parchment, nullptr},
    {2105, 90, 24, GumpStyle::Parchment, nullptr},
    {2100, 50, 16, GumpStyle::Highlight, nullptr},
    {2102, 60, 12, GumpStyle::Highlight, nullptr},
    {2091, 200, 3, GumpStyle::Backdrop, nullptr},
    {2101, 4, 1, GumpStyle::Backdrop, nullptr},
    // Minimize, resize (plain and lit), scroll up and down, the thumb.
    {2093, 16, 10, GumpStyle::Gem, nullptr},
    {2094, 24, 10, GumpStyle::Thumb, nullptr},
    {2095, 24, 10, GumpStyle::Thumb, nullptr},
    {2084, 16, 16, GumpStyle::Arrow, "^"},
    {2085, 16, 16, GumpStyle::Arrow, "v"},
    {2088, 14, 16, GumpStyle::Thumb, nullptr},
    // A group's arrow, open and closed; a skill's use button, plain and lit.
    {2086, 12, 12, GumpStyle::Arrow, "v"},
    {2087, 12, 12, GumpStyle::Arrow, "^"},
    {2103, 10, 10, GumpStyle::Gem, nullptr},
    {2104, 10, 10, GumpStyle::Gem, nullptr},
    // The lock faces: raise, lower, locked.
    {2436, 12, 12, GumpStyle::Arrow, "^"},
    {2438, 12, 12, GumpStyle::Arrow, "v"},
    {2092, 12, 12, GumpStyle::Gem, nullptr},
    // The show-real and show-caps boxes, empty and checked.
    {2360, 12, 12, GumpStyle::CheckBox, nullptr},
};
const size_t kSkillsWindowGumpCount = std::size(kSkillsWindowGumps);

}  // namespace mkdata
