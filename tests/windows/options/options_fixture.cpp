/*
 * Builds a small made-up game installation for the options window tests, opens the window on it,
 * and offers helpers that click and read pixels in window coordinates. SetUp writes art, fonts and
 * a string table into the harness's data directory, opens it, then loads hues and localized text.
 * Open has to run before the click and pixel helpers, which measure from the window's position.
 * TearDown deletes the gumps first and then empties the global tables, filters and settings state,
 * which would otherwise carry over into the next test.
 */
#include "tests/windows/options/options_fixture.h"

#include "app/language/cliloc.h"
#include "app/language/string_table.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/shell/main_loop.h"
#include "gfx/draw/hues.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "testkit/cliloc_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/language_files.h"
#include "tests/gump/test_fonts.h"
#include "world/speech/word_filter.h"

// The order matters: art, font files and the string table must all be there before OpenData, and
// LoadUnicodeFonts reads the fonts only after it.
void OptionsTest::SetUp() {
    auto solid = [this](uint32_t id, int32_t w, int32_t h) {
        harness.AddSolidGumpArt(id, w, h, static_cast<uint16_t>(id));
    };
    for (uint32_t piece = 0; piece < 9; ++piece) {
        harness.AddSolidGumpArt(2600 + piece, 4, 4, 0x0100);
    }
    for (uint32_t id = 217; id <= 237; ++id) {
        harness.AddSolidGumpArt(id, 40, 50, TabColour(static_cast<int32_t>(id)));
    }
    for (uint32_t id = 238; id <= 249; ++id) {
        solid(id, 60, 20);
    }
    // The tab columns: the window is 555 pixels wider than both.
    solid(202, 50, 10);
    solid(203, 50, 10);
    // The scroll bar: arrows 250 and 252 (pressed the next id), thumb 254, track 255-257.
    for (uint32_t id = 250; id <= 257; ++id) {
        solid(id, 16, 16);
    }
    solid(208, 16, 16);
    solid(209, 16, 16);
    solid(210, 16, 16);
    solid(211, 16, 16);
    // A frame two pixels wide around a transparent middle the item fills.
    harness.AddGumpArt(212, 20, 16, [](int32_t x, int32_t y) -> uint16_t {
        return x < 2 || y < 2 || x >= 18 || y >= 14 ? kSwatchEdge : 0;
    });
    solid(213, 10, 8);
    solid(214, 20, 8);
    solid(215, 10, 8);
    solid(216, 8, 8);
    for (uint32_t id : {5000u, 5001u}) {
        solid(id, 20, 20);
    }
    harness.AddSolidGumpArt(2440, 80, 20, 0x0440);
    harness.AddSolidGumpArt(2433, 150, 90, 0x0433);
    harness.AddSolidGumpArt(2434, 150, 90, 0x0434);
    harness.AddSolidGumpArt(2431, 90, 70, 0x0431);
    harness.AddSolidGumpArt(2430, 90, 70, 0x0430);
    for (uint32_t id : {2151u, 2152u, 2153u}) {
        harness.AddSolidGumpArt(id, 16, 16, static_cast<uint16_t>(id));
    }
    for (uint32_t id : {2450u, 2451u, 2452u, 2453u, 2454u, 2455u, 2472u, 2473u, 2474u}) {
        harness.AddSolidGumpArt(id, 40, 16, static_cast<uint16_t>(id));
    }
    // The hue picker's.
    harness.AddSolidGumpArt(2310, 290, 170, 0x0421);
    for (uint32_t id : {2117u, 2118u}) {
        harness.AddSolidGumpArt(id, 12, 16, 0x0300);
    }
    for (uint32_t id : {2311u, 2312u, 2313u}) {
        harness.AddSolidGumpArt(id, 30, 20, 0x0200);
    }
    harness.AddSolidGumpArt(3604, 16, 16, 0x0101);
    // The hook for derived fixtures, placed here because art added after OpenData would come too
    // late.
    AddPageArts();
    WriteTestUnicodeFonts(harness.DataDir());
    UseTable(StandardTable());
    harness.OpenData();
    LoadUnicodeFonts();
    // Each record is one flat colour, 0x2000 plus its index, so a drawn pixel tells which hue was
    // used: 0x2005 means record 5. The highest, 2999, gives 0x2BB7 and still fits in 16 bits.
    std::vector<testkit::HueRecord> hues(3000);
    for (size_t r = 0; r < hues.size(); ++r) {
        hues[r].colours.fill(static_cast<uint16_t>(0x2000 + r));
    }
    LoadHuesFrom(testkit::WriteHues(hues));
    // The number matches the "#1234" label on the standard table's last page.
    ClilocTable().LoadBytes(testkit::ClilocWriter().Add(1234, "Localized").Take());
    ClearFilterLists();
    settings.Mark();
}

void OptionsTest::TearDown() {
    // The head of the list is read anew each time, so no pointer is followed out of a deleted
    // gump. This relies on a gump leaving the list when it is deleted.
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    FreeStringTables();
    ClearFilterLists();
    g_FilterPassword.clear();
    ResetConfigValues();
    ResetConfigFileState();
    ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
    ResetHues();
    UnloadUnicodeFonts();
}

std::vector<std::u16string> OptionsTest::StandardTable() {
    // After the opening text, "##" starts each page, followed by its "#TAB" number, title and
    // description, then pairs of a label and its control. Entries must stay in pairs, or labels
    // and controls fall out of step. Page numbers may skip, as in 1, 3, 9, and the 5-5 slider has
    // no room to move.
    std::vector<std::u16string> t = {
        u"Restart to see it",
        u"##",
        u"#TAB0",
        u"General",
        u"The first page",
        u"Sound on",
        u"#CHECKBOX%Sound",
        u"Volume",
        u"#SLIDER[0-100]%SoundVol",
        u"Fixed",
        u"#SLIDER[5-5]%MusicVol",
        u"Mode",
        u"#RADIO[At Icon|Always Up|Follow Mouse]%ItemPropsMode",
        u"Text",
        u"#COLOR%ChatColorText",
        u"Innocent",
        u"#HUE%HighlightColorInnocent",
        u"Unknown",
        u"#CHECKBOX%NoSuchSetting",
        u"##",
        u"#TAB1",
        u"Second",
        u"Page two",
        u"Footsteps",
        u"#CHECKBOX%Footsteps",
        u"Colours",
        u"#CHECKBOX%Use565$",
        u"Translate",
        u"#CHECKBOX%TranslationServerAutomatic",
        u"Font",
        u"#UNIFONT%ChatFontNumber",
        u"##",
        u"#TAB3",
        u"Long",
        u"Twelve sliders",
    };
    // Gives the labels "Slider a" to "Slider l", all twelve bound to the same setting.
    for (int i = 0; i < 12; ++i) {
        t.push_back(u"Slider " + std::u16string(1, static_cast<char16_t>(u'a' + i)));
        t.push_back(u"#SLIDER[0-10]%BarkTimeModifier");
    }
    for (const char16_t* s :
         {u"##", u"#TAB9", u"Filter", u"The filter", u"Words", u"#DUMMY%", u"Ignore", u"#DUMMY%",
          u"#1234", u"#DUMMY%", u"Password", u"#DUMMY%", u"Fifth", u"#DUMMY%", u"#END"}) {
        t.push_back(s);
    }
    return t;
}

void OptionsTest::UseTable(const std::vector<std::u16string>& strings) {
    testkit::StringTableSpec spec;
    spec.tableName = "options";
    spec.characterSize = 2;
    spec.strings = strings;
    harness.DataDir().Write("language/options.enu", testkit::WriteStringTableIff(spec));
    // Drops tables already loaded, so that the next lookup reads the file just written.
    FreeStringTables();
}

COptionsGump* OptionsTest::Open() {
    OpenGump(nullptr, 5000, nullptr, false, false);
    // Fetched again on every call, so a test that closes the window and opens it once more does
    // not keep the old pointer.
    window = GetOptionsGump();
    harness.Frame();
    return window;
}

void OptionsTest::ScreenOf(int32_t wx, int32_t wy, int32_t& sx, int32_t& sy) const {
    window->GetScreenPosition(sx, sy);
    sx += wx;
    sy += wy;
}

void OptionsTest::ClickAt(int32_t wx, int32_t wy) {
    int32_t sx, sy;
    ScreenOf(wx, wy, sx, sy);
    harness.Click(sx, sy);
    harness.Frame();
}

uint16_t OptionsTest::PixelAt(int32_t wx, int32_t wy) const {
    int32_t sx, sy;
    ScreenOf(wx, wy, sx, sy);
    return harness.ShownPixel(sx, sy);
}

void OptionsTest::ClickTab(int32_t pageNumber) {
    int32_t tx, ty;
    // The place comes from the window's own layout function, so the click follows the tab if the
    // layout changes.
    COptionsGump::TabPlace(pageNumber, window->width, tx, ty);
    ClickAt(tx + 5, ty + 5);
}

void OptionsTest::ClickButton(int32_t id) {
    // Indexed by distance from the Cancel id, so this order must follow the ids and not the
    // left-to-right order on screen.
    const int32_t xs[] = {164, 453, 258, 356};  // Cancel, Okay, Apply, Default
    ClickAt(xs[id - OptionsButton::Cancel] + 5, 405 + 5);
}

std::vector<std::string> OptionsTest::BoxTexts() {
    std::vector<std::string> texts;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsWaitingGump()) {
            const auto* box = static_cast<const CWaitingGump*>(g);
            std::string text = box->GetText();
            for (char16_t u : box->GetWideText()) {
                // Keeps only the low byte of each wide character. Plain ASCII comes through
                // unchanged, but U+0141 would turn into "A" (0x41).
                text += static_cast<char>(u);
            }
            texts.push_back(text);
        }
    }
    return texts;
}

void OptionsTest::CloseBoxes() {
    for (CGump* g = GetTopLevelGumps(); g;) {
        // Read before the delete, since the gump's own link is gone afterwards.
        CGump* next = g->nextSibling;
        if (g->IsWaitingGump()) {
            delete g;
        }
        g = next;
    }
}

void OptionsTest::Type(std::string_view text) {
    for (char c : text) {
        // The cast to an unsigned byte keeps characters above 127 from arriving as negative values
        // where char is signed.
        HandleGameKey(static_cast<uint8_t>(c));
    }
}
