/*
 * Supplies the options window with its pictures and with the string table that describes its
 * pages. The helpers each paint one kind of control on a Canvas from a small set of shared
 * colours, and Add stores the canvas as gump art under a given id. AddOptionsWindowGumps walks the
 * button and tab tables and then adds the single pictures. WriteOptionsTable is independent of it
 * and writes the page texts to a file below the given directory. The tab pictures and the pages
 * are separate lists kept in the same order, so a new page needs an entry in both.
 */
#include "tools/mkdata/options_window.h"

#include <string>
#include <vector>

#include "testkit/gump_art_writer.h"
#include "testkit/language_files.h"
#include "tools/mkdata/files.h"
#include "tools/mkdata/paint.h"

namespace mkdata {

namespace {

constexpr Rgb kWood{150, 110, 60};
constexpr Rgb kLight{230, 200, 140};
constexpr Rgb kDark{60, 40, 20};
constexpr Rgb kPaper{226, 206, 160};
constexpr Rgb kInk{40, 24, 10};

// The canvas is read through a reference while the art is built, and its size goes into the index
// entry's extra value too.
void Add(testkit::IndexedFileWriter& gumps, uint32_t id, const Canvas& c) {
    auto art = testkit::GumpArtFromPixels(c.Width(), c.Height(),
                                          [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(id, testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(c.Width(), c.Height())));
}

enum class Look { Normal, Pressed, Hover };

Canvas Button(int w, int h, const char* label, Look look) {
    // Pressing darkens the wood and hovering brightens it. A pressed button also gets its light
    // and dark edges swapped, so that it looks sunk.
    const float shade = look == Look::Pressed ? 0.75f : look == Look::Hover ? 1.2f : 1.0f;
    Canvas c(w, h, Pack(Scale(kWood, shade)));
    c.Bevel(0, 0, w, h, 2, Pack(look == Look::Pressed ? kDark : Scale(kLight, shade)),
            Pack(look == Look::Pressed ? kLight : kDark));
    if (label) {
        // The label is centred by its measured width and a height of 7 pixels: h = 22 puts it at
        // (22 - 7) / 2 = 7. A null label leaves the face blank.
        c.Text((w - Canvas::TextWidth(label, 1)) / 2, (h - 7) / 2, label, 1, Pack({255, 240, 200}),
               Pack(kInk));
    }
    return c;
}

// A tab down the window's side: the shown page's is light parchment, the others darker wood.
Canvas Tab(const char* label, bool shown) {
    Canvas c(46, 60, Pack(shown ? kPaper : Scale(kWood, 0.8f)));
    c.Bevel(0, 0, 46, 60, 2, Pack(kLight), Pack(kDark));
    c.Text((46 - Canvas::TextWidth(label, 1)) / 2, 26, label, 1,
           Pack(shown ? kInk : Rgb{250, 230, 190}));
    return c;
}

Canvas Field(int w, int h) {
    Canvas c(w, h, Pack({236, 226, 200}));
    // The darker colour is passed first, the reverse of a raised button, which makes the field
    // look let into the page.
    c.Bevel(0, 0, w, h, 1, Pack({90, 70, 40}), Pack({200, 180, 140}));
    return c;
}

// A round choice mark, filled when chosen.
Canvas Choice(bool chosen) {
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Doubled coordinates put the centre between pixels 7 and 8 without fractions. The
            // disc ends at 15 * 15 = 225, a radius of 7.5 pixels. In row 7, column 1 gives 169 + 1
            // = 170, the dark ring; column 3 gives 82, paper; column 7 gives 2, the green dot if
            // chosen.
            const int dx = 2 * x - 15, dy = 2 * y - 15, d = dx * dx + dy * dy;
            if (d <= 225)
                c.Set(x, y, Pack(d >= 150 ? kDark : d < 50 && chosen ? Rgb{40, 120, 40} : kPaper));
        }
    return c;
}

// A frame with a transparent middle that the item fills with its colour.
Canvas Swatch() {
    Canvas c(20, 16);
    c.Bevel(0, 0, 20, 16, 2, Pack(kLight), Pack(kDark));
    return c;
}

// One button's three picture ids. They follow no common order (243, 241, 242 for one, 2472, 2473,
// 2474 for another), so each is written out instead of being counted from a base.
struct Button3 {
    uint32_t normal, pressed, hover;
    int w, h;
    const char* label;
};

// The bottom buttons, the filter page's and the password change's. Okay (249, 248, 247) is the
// party window's close button, and the tab columns' widths (202, 203) its pieces already.
constexpr Button3 kButtons[] = {
    {243, 241, 242, 62, 22, "Cancel"},
    {239, 240, 238, 62, 22, "Apply"},
    {246, 244, 245, 62, 22, "Default"},
    {2472, 2473, 2474, 28, 20, "Set"},
    {2455, 2454, 2453, 56, 20, "Cancel"},
    {2450, 2451, 2452, 56, 20, "Accept"},
    // The macro page's New, Delete, Previous and Next.
    {2460, 2461, 2462, 50, 20, "New"},
    {2463, 2464, 2465, 62, 20, "Delete"},
    {2466, 2467, 2468, 80, 20, "Previous"},
    {2469, 2470, 2471, 62, 20, "Next"},
};

// A zero in shown means that no picture is to be made for the open tab; other is filled in for
// every tab.
struct TabArt {
    uint32_t shown, other;
    const char* label;
};

// 225, 227 and 236 are already the property window's mode icons; those tabs keep them.
constexpr TabArt kTabs[] = {
    {217, 218, "Game"}, {219, 220, "Sound"}, {223, 224, "View"},
    {0, 237, "Macro"},  {0, 226, "Chat"},    {0, 228, "Look"},
    {229, 230, "Text"}, {231, 232, "Help"},  {234, 235, "Filter"},
};

struct Entry {
    const char16_t* label;
    const char16_t* marker;
};

// The pages: "##", "#TAB<d>", a title and a description, then label and marker pairs.
const std::vector<std::u16string> kTable = {
    u"Some of these changes take effect the next time you start the game.",
    u"##",
    u"#TAB0",
    u"Game",
    u"How your character moves and what the game tells you.",
    u"Always run",
    u"#CHECKBOX%AlwaysRun",
    u"Find a path to where you double click",
    u"#CHECKBOX%AllowPathfind",
    u"Show the names of those who come into view",
    u"#CHECKBOX%ShowIncomingNames",
    u"Report stat changes",
    u"#CHECKBOX%StatReport",
    u"Object properties",
    u"#RADIO[At Icon|Always Up|Follow Mouse|Single Click]%ItemPropsMode",
    u"##",
    u"#TAB1",
    u"Sound",
    u"Sound effects and music.",
    u"Sound effects",
    u"#CHECKBOX%Sound",
    u"Sound volume",
    u"#SLIDER[0-255]%SoundVol",
    u"Music",
    u"#CHECKBOX%Music",
    u"Music volume",
    u"#SLIDER[0-255]%MusicVol",
    u"Footsteps",
    u"#CHECKBOX%Footsteps",
    u"Music while fighting",
    u"#CHECKBOX%CombatMusic",
    u"##",
    u"#TAB3",
    u"View",
    u"What the world view draws.",
    u"Coloured lighting",
    u"#CHECKBOX%ColoredLighting",
    u"Darker nights",
    u"#CHECKBOX%DarkNights",
    u"See through objects around your character",
    u"#CHECKBOX%UseCircleTrans",
    u"See-through radius",
    u"#SLIDER[32-200]%CircleTransRadius",
    u"Use 16-bit 5-6-5 colour (after a restart)",
    u"#CHECKBOX%Use565$",
    u"##",
    u"#TAB4",
    u"Macros",
    u"Keys that run a row of commands.",
    u"Key",
    u"#DUMMY%",
    u"Shift",
    u"#DUMMY%",
    u"Alt",
    u"#DUMMY%",
    u"Ctrl",
    u"#DUMMY%",
    u"Commands",
    u"#DUMMY%",
    u"##",
    u"#TAB5",
    u"Chat",
    u"The conference chat's colours.",
    u"Text",
    u"#COLOR%ChatColorText",
    u"Names",
    u"#COLOR%ChatColorName",
    u"Your own text",
    u"#COLOR%ChatColorSelfText",
    u"System messages",
    u"#COLOR%ChatColorSystemMessage",
    u"Chat font",
    u"#UNIFONT%ChatFontNumber",
    u"##",
    u"#TAB6",
    u"Look",
    u"The colours others are shown in.",
    u"Innocent",
    u"#HUE%HighlightColorInnocent",
    u"Friend",
    u"#HUE%HighlightColorFriend",
    u"Criminal",
    u"#HUE%HighlightColorCriminal",
    u"Murderer",
    u"#HUE%HighlightColorMurderer",
    u"Your speech",
    u"#HUE%%SpeechHue",
    u"##",
    u"#TAB7",
    u"Text",
    u"Overhead texts and tooltips.",
    u"Scale how long texts stay by their length",
    u"#CHECKBOX%ScaleBarkTimes",
    u"Overhead text time",
    u"#SLIDER[50-200]%BarkTimeModifier",
    u"Tooltips",
    u"#CHECKBOX%UseToolTips",
    u"Tooltip delay",
    u"#SLIDER[0-5000]%ToolTipPreDelay",
    u"##",
    u"#TAB8",
    u"Help",
    u"The help popups.",
    u"Help popups",
    u"#CHECKBOX%PopupHelpEnabled",
    u"Keep popups until clicked",
    u"#CHECKBOX%PopupHelpSticky",
    u"Popup delay",
    u"#SLIDER[0-5000]%PopupHelpPreDelay",
    u"##",
    u"#TAB9",
    u"Filter",
    u"Words you do not want to read, and players you ignore.",
    u"Mask words",
    u"#DUMMY%",
    u"Ignored players",
    u"#DUMMY%",
    u"Ask for the password",
    u"#DUMMY%",
    u"Password",
    u"#DUMMY%",
    u"#END",
};

}  // namespace

void AddOptionsWindowGumps(testkit::IndexedFileWriter& gumps) {
    // All three looks share one size and label, so changing the state never moves or resizes the
    // button.
    for (const Button3& b : kButtons) {
        Add(gumps, b.normal, Button(b.w, b.h, b.label, Look::Normal));
        Add(gumps, b.pressed, Button(b.w, b.h, b.label, Look::Pressed));
        Add(gumps, b.hover, Button(b.w, b.h, b.label, Look::Hover));
    }
    for (const TabArt& t : kTabs) {
        // Without this test the tabs that have no picture of their own for the shown state would
        // write to gump 0.
        if (t.shown)
            Add(gumps, t.shown, Tab(t.label, true));
        Add(gumps, t.other, Tab(t.label, false));
    }
    // The gump factory opens the window only when both its pictures are there.
    Add(gumps, 5001, Canvas(20, 20, Pack(kPaper)));
    Add(gumps, 208, Choice(false));
    Add(gumps, 209, Choice(true));
    Add(gumps, 212, Swatch());
    // The password fields, the ignore list and the word list with their used-lines pictures.
    Add(gumps, 2440, Field(120, 22));
    // The two pictures of each list are made the same size.
    Add(gumps, 2433, Field(200, 90));
    Add(gumps, 2434, Field(200, 90));
    Add(gumps, 2431, Field(90, 70));
    Add(gumps, 2430, Field(90, 70));
    // The macro page: the command lines' argument field and the strip of the pop-up lists (top,
    // three middles, bottom).
    Add(gumps, 2446, Field(140, 22));
    // The five pieces of the strip are all 130 wide so that they join into one column: 6 rows for
    // the top, 14 for each middle and 6 for the bottom.
    Add(gumps, 2485, Field(130, 6));
    for (uint32_t id = 2486; id <= 2488; ++id)
        Add(gumps, id, Canvas(130, 14, Pack(kPaper)));
    Add(gumps, 2489, Field(130, 6));
    // The filter switches: off, on, and under the mouse.
    Canvas off(20, 20, Pack(kPaper));
    off.Bevel(0, 0, 20, 20, 2, Pack(kDark), Pack(kLight));
    // Copied after the edges are drawn, so both switches have the same sunk frame and differ only
    // in the green square, which leaves 5 pixels free on each side.
    Canvas on = off;
    on.FillRect(5, 5, 10, 10, Pack({40, 120, 40}));
    Add(gumps, 2151, off);
    Add(gumps, 2152, off);
    Add(gumps, 2153, on);
}

void WriteOptionsTable(const std::filesystem::path& dir) {
    testkit::StringTableSpec spec;
    spec.tableName = "options";
    // Two bytes for each character, to match the char16_t strings of the table.
    spec.characterSize = 2;
    // The meaning of a string comes from its place: after each "##" follow the tab, the title and
    // the description, then a marker behind every label. Leaving out a single string would pair
    // the labels of the rest of that page with the wrong markers. "#END" has to stay last.
    spec.strings = kTable;
    WriteBytes(dir / "language" / "options.enu", testkit::WriteStringTableIff(spec));
}

}  // namespace mkdata
