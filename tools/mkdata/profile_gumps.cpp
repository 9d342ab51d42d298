// The profile window's pictures.
#include "gumps.h"

namespace mkdata {

namespace {

const DemoGump kProfileWindowGumps[] = {
    // The parchment strip (top, two middle pieces, bottom) and the minimized picture.
    {2080, 270, 70, GumpStyle::Parchment, nullptr},
    {2081, 270, 40, GumpStyle::Parchment, nullptr},
    {2082, 270, 40, GumpStyle::Parchment, nullptr},
    {2083, 270, 70, GumpStyle::Parchment, nullptr},
    {2516, 90, 36, GumpStyle::Parchment, nullptr},
    // The scroll thumb (the resize button is the skills window's, skills_window_gumps.cpp).
    {31, 14, 18, GumpStyle::Thumb, nullptr},
    // The two dividers: left end, middle piece, right end.
    {92, 16, 6, GumpStyle::Thumb, nullptr},
    {93, 24, 4, GumpStyle::Thumb, nullptr},
    {94, 16, 6, GumpStyle::Thumb, nullptr},
    {95, 16, 8, GumpStyle::Gem, nullptr},
    {96, 24, 4, GumpStyle::Thumb, nullptr},
    {97, 16, 8, GumpStyle::Gem, nullptr},
};

}  // namespace

void AddProfileWindowGumps(testkit::IndexedFileWriter& gumps) {
    for (const DemoGump& g : kProfileWindowGumps) {
        AddDemoGump(gumps, g);
    }
}

}  // namespace mkdata
