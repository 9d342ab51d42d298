// The messenger windows' pictures.
#include "gumps.h"

namespace mkdata {

namespace {

// The buttons of the catalogue: normal, then hover, then pressed from the id on. Delete card
// (4002), address book (4008), reply (4014), delete (4017) and write (4029) are the party
// window's buttons (status_party_gumps.cpp).
const DemoGump kMessengerButtons[] = {
    {4005, 60, 22, GumpStyle::HoverFirstButton, "Forward"},
    {4011, 48, 22, GumpStyle::HoverFirstButton, "New"},
    {4020, 54, 22, GumpStyle::HoverFirstButton, "Cancel"},
    {4023, 40, 22, GumpStyle::HoverFirstButton, "OK"},
    {4026, 48, 22, GumpStyle::HoverFirstButton, "Edit"},
    // The minimized messenger: plain (4001) and with unread mail (4000).
    {4000, 50, 30, GumpStyle::Gem, nullptr},
    {4001, 50, 30, GumpStyle::Parchment, nullptr},
};

}  // namespace

void AddMessengerGumps(testkit::IndexedFileWriter& gumps) {
    for (const DemoGump& g : kMessengerButtons)
        AddDemoGump(gumps, g);
    // The fourth frame skin; its left edge (9203) and centre (9204) are the property window's
    // band pictures.
    const DemoGump frame{9200, 16, 16, GumpStyle::StoneFrame, nullptr};
    for (int piece : {0, 1, 2, 5, 6, 7, 8})
        AddDemoGumpPiece(gumps, frame, piece, 9200u + static_cast<uint32_t>(piece));
    // The OK and cancel buttons of the first skin, whose states run downwards from the normal
    // picture.
    const DemoGump ok{249, 40, 22, GumpStyle::Button, "OK"};
    const DemoGump cancel{243, 54, 22, GumpStyle::Button, "Cancel"};
    // Button pieces: 0 normal, 1 pressed, 2 hover.
    AddDemoGumpPiece(gumps, ok, 0, 249);
    AddDemoGumpPiece(gumps, ok, 1, 248);
    AddDemoGumpPiece(gumps, ok, 2, 247);
    AddDemoGumpPiece(gumps, cancel, 0, 243);
    AddDemoGumpPiece(gumps, cancel, 1, 241);
    AddDemoGumpPiece(gumps, cancel, 2, 242);
}

}  // namespace mkdata
