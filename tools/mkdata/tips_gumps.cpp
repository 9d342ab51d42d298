// The tips window's pictures: the titles of a tip and a notice, their minimized tabs, the
// previous and next buttons and the "Don't show again" box (the strip, the thumb, the rules,
// the arrows and the grip are the profile and skills windows').
#include "gumps.h"

namespace mkdata {

namespace {

const DemoGump kTipsWindowGumps[] = {
    {2506, 40, 14, GumpStyle::Highlight, nullptr},
    {2507, 90, 36, GumpStyle::Parchment, nullptr},
    {2508, 16, 16, GumpStyle::Gem, nullptr},
    {2509, 16, 16, GumpStyle::Gem, nullptr},
    // The box, empty (2510) and checked (2511).
    {2510, 12, 12, GumpStyle::CheckBox, nullptr},
    {2514, 70, 14, GumpStyle::Highlight, nullptr},
    {2515, 90, 36, GumpStyle::Parchment, nullptr},
};

}  // namespace

void AddTipsWindowGumps(testkit::IndexedFileWriter& gumps) {
    for (const DemoGump& g : kTipsWindowGumps) {
        AddDemoGump(gumps, g);
    }
}

}  // namespace mkdata
