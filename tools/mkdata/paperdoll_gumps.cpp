// The paperdoll window's pictures.
#include "gumps.h"

namespace mkdata {

namespace {

const DemoGump kPaperdollWindowGumps[] = {
    // The paperdoll's place pictures (a new one stands its width from the right edge), its
    // backgrounds for the own and another's paperdoll, and the minimized picture.
    {10, 260, 290, GumpStyle::Parchment, nullptr},
    {11, 260, 290, GumpStyle::Parchment, nullptr},
    {2000, 260, 290, GumpStyle::Parchment, nullptr},
    {2001, 260, 290, GumpStyle::Parchment, nullptr},
    {2030, 70, 24, GumpStyle::Parchment, nullptr},
    // The profile and party badges, the server's picture and the ability book's.
    {2002, 14, 14, GumpStyle::Gem, nullptr},
    {113, 32, 32, GumpStyle::Gem, nullptr},
    {11060, 24, 24, GumpStyle::Gem, nullptr},
    // The side slot's box.
    {9028, 20, 20, GumpStyle::Field, nullptr},
    // The command buttons down the right side.
    {2031, 62, 22, GumpStyle::Button, "Help"},
    {2006, 62, 22, GumpStyle::Button, "Options"},
    {2009, 62, 22, GumpStyle::Button, "Log Out"},
    {22453, 62, 22, GumpStyle::HoverFirstButton, "Quests"},
    {2015, 62, 22, GumpStyle::Button, "Skills"},
    {22450, 62, 22, GumpStyle::HoverFirstButton, "Guild"},
    {2021, 62, 22, GumpStyle::Button, "Peace"},
    {2024, 62, 22, GumpStyle::Button, "War"},
    {2027, 62, 22, GumpStyle::Button, "Status"},
};

}  // namespace

void AddPaperdollWindowGumps(testkit::IndexedFileWriter& gumps) {
    for (const DemoGump& g : kPaperdollWindowGumps) {
        AddDemoGump(gumps, g);
    }
}

}  // namespace mkdata
