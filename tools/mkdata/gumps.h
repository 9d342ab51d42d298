// The interface pictures of the demo set (gump art): the splash and main menu with the product
// name, buttons in their normal, pressed and hover states, text-field backgrounds, nine-piece
// frames, scroll-bar parts, check boxes, the list highlight, the backpack, a status bar and the
// other pictures the windows draw, and the icons of the spells and the weapon abilities.
#pragma once

#include <cstdint>

#include "testkit/indexed_file_writer.h"

namespace mkdata {

enum class GumpStyle : uint8_t {
    MainMenu,
    Splash,
    LoginBackdrop,  // the scenery and the product name, for the login panel
    Banner,         // the product name alone, drawn over the menu pictures
    Backdrop,       // a plain tiled or banner picture
    Parchment,
    StoneFrame,        // nine pieces from the id on
    ParchmentFrame,    // nine pieces from the id on
    Button,            // normal; the next ids pressed, then hover
    PairButton,        // normal; the next id pressed
    HoverFirstButton,  // normal; the next ids hover, then pressed
    ArrowButton,       // as the one before, with an arrow the way its label points
    Field,
    FocusedField,
    Arrow,  // a small up or down mark
    Thumb,
    Track,
    CheckBox,
    Highlight,
    Backpack,
    StatusBar,
    Gem,
};

struct DemoGump {
    uint16_t id;
    uint16_t width;
    uint16_t height;
    GumpStyle style;
    const char* label;  // buttons and arrows; nullptr elsewhere
};

// Every gump the set writes (a frame or a button entry stands for its whole set of ids).
extern const DemoGump kDemoGumps[];
extern const size_t kDemoGumpCount;
// The skills window's (skills_window_gumps.cpp).
extern const DemoGump kSkillsWindowGumps[];
extern const size_t kSkillsWindowGumpCount;

// Writes each picture; frames as their nine pieces, buttons as their three states.
void AddGumps(testkit::IndexedFileWriter& gumps);
// Writes one picture (all the pieces of a frame or the states of a button).
void AddDemoGump(testkit::IndexedFileWriter& gumps, const DemoGump& gump);
// Writes one piece of a picture's set (a frame piece, a button state) under its own id.
void AddDemoGumpPiece(testkit::IndexedFileWriter& gumps, const DemoGump& gump, int piece,
                      uint32_t id);
// The messenger windows' pictures: the fourth frame skin, the minimized pictures and buttons.
void AddMessengerGumps(testkit::IndexedFileWriter& gumps);
// The paperdoll window's pictures: its backgrounds, badges, side slot and command buttons.
void AddPaperdollWindowGumps(testkit::IndexedFileWriter& gumps);
// The status window's and the party windows' pictures.
void AddStatusAndPartyGumps(testkit::IndexedFileWriter& gumps);
// The profile window's pictures: its parchment strip, dividers, buttons and thumb.
void AddProfileWindowGumps(testkit::IndexedFileWriter& gumps);
// The tips window's pictures (tips_gumps.cpp).
void AddTipsWindowGumps(testkit::IndexedFileWriter& gumps);
// The house design tool window's pictures (house_design_gumps.cpp).
void AddHouseDesignGumps(testkit::IndexedFileWriter& gumps);

}  // namespace mkdata
