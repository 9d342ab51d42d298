// The house design tool window in a gump harness: its arts as solid pictures, item pictures for
// the components, the seven component tables, fonts, hues and tooltip texts; the window opens
// and closes through the server's designer actions (0xBF 0x20).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "testkit/art_writer.h"
#include "testkit/cliloc_writer.h"
#include "testkit/font_writer.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/house_component_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/reference_image.h"
#include "tests/gump/test_fonts.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"

namespace housetest {

// Builds a complete data set for the house design window and drives the window through packets and
// mouse clicks. SetUp writes solid-colour art, component tables and fonts to the harness's data
// directory, opens that data, then loads fonts, hues, texts and component tables before making a
// player. A test calls Open, which sends action 4 and returns the resulting window, then clicks at
// window-relative points and compares what is shown. The graphics follow arithmetic rules, so an
// expected cell can be computed from its set and column. TearDown sends action 5 before the tables
// are freed.
inline constexpr uint32_t kDesignedHouse = 0x40007700;
// Component graphics: walls 1000 + 10 x set + cell, their alternates 2000 + ...; floors 3000..,
// doors 3100.., stairs 3200.., misc 3300.., teleporters 3400.., roofs 3500.. .
inline constexpr int32_t kTallGraphic = 3001;      // 30 x 150: cut to the rows of a page
// HalvesPicture has no clear margin, so its full 60 columns count as picture, 13 more than the 47
// a cell shows. Which colour loses columns tells from which side the picture was cut.
inline constexpr int32_t kWideGraphic = 3002;      // 60 x 20: left half green, right half red
inline constexpr int32_t kRightKeptGraphic = 429;  // the same picture, kept from its right

// A cell index must stay in 0 to 7 to keep graphics of different sets apart in meaning. Set 16,
// cell 4 gives 1000 + 160 + 4 = 1164, and the highest one used, 1167, stays below the alternates
// at 2001.
inline int32_t WallGraphic(int32_t set, int32_t cell) {
    return 1000 + 10 * set + cell;
}

struct SolidArt {
    uint32_t id;
    int32_t width, height;
    uint16_t colour;
};

// The window's arts, sized as the demo's.
inline const std::vector<SolidArt>& WindowArts() {
    // The list is built once, on the first call, and the same vector serves each later test, so
    // callers get a const reference that stays valid.
    static const std::vector<SolidArt> arts = [] {
        std::vector<SolidArt> a = {
            {22000, 121, 155, 0x2108}, {22001, 16, 19, 0x318C},  {22002, 122, 155, 0x2529},
            {22009, 122, 155, 0x1CE7}, {22003, 260, 17, 0x4210}, {22004, 40, 12, 0x7E00},
            {3604, 16, 16, 0x0C63},    {2604, 16, 2, 0x7FFF},    {5538, 40, 4, 0x4A52},
            {2445, 70, 22, 0x3DEF},
        };
        // Registers three consecutive ids of one size. Each step of 0x0421 adds one to each of the
        // red, green and blue five-bit channels, so the three pictures look nearly alike but still
        // differ in a pixel comparison: 0x0210 is followed by 0x0631 and 0x0A52.
        auto triple = [&a](uint32_t first, int32_t w, int32_t h, uint16_t colour) {
            for (uint32_t k = 0; k < 3; ++k) {
                a.push_back({first + k, w, h, static_cast<uint16_t>(colour + k * 0x0421)});
            }
        };
        for (uint32_t id : {22100u, 22103u, 22106u, 22109u, 22408u, 22115u}) {
            triple(id, 28, 28, 0x0210);
        }
        for (uint32_t id : {22118u, 22121u, 22124u}) {
            triple(id, 28, 26, 0x4008);
        }
        triple(22050, 40, 12, 0x0318);
        triple(22053, 12, 40, 0x6000);
        triple(22056, 12, 40, 0x6000);
        triple(22059, 20, 16, 0x0218);
        a.push_back({22062, 20, 16, 0x7FE0});
        triple(22153, 20, 18, 0x0018);
        triple(22411, 40, 16, 0x4100);
        triple(22414, 40, 16, 0x4100);
        // The step is 3 because each pass registers three ids: the passes start at 22250, 22253
        // and so on to 22265, which fills 22250 to 22267 without a gap or a duplicate.
        for (uint32_t id = 22250; id <= 22267; id += 3) {
            triple(id, 16, 20, static_cast<uint16_t>(0x1000 + (id - 22250) * 0x40));
        }
        for (uint32_t id = 22221; id <= 22228; ++id) {
            a.push_back({id, 30, 14, static_cast<uint16_t>(0x5000 + id - 22221)});
        }
        // The upper bound is the first id of the last triple, not the last id. Nine passes cover
        // 22300 to 22326, and the starting colours lie 0x300 apart so that neighbouring triples
        // can be told from each other.
        for (uint32_t id = 22300; id <= 22324; id += 3) {
            triple(id, 44, 20, static_cast<uint16_t>(0x0800 + (id - 22300) * 0x100));
        }
        for (uint32_t id : {22400u, 22401u, 22402u, 22403u, 22405u, 22406u, 22407u}) {
            a.push_back({id, 20, 20, static_cast<uint16_t>(0x7C00 + (id - 22400) * 0x20)});
        }
        return a;
    }();
    return arts;
}

// A picture of a component: w x h of one colour with a one-pixel clear margin around it.
inline testkit::StaticArt Picture(int32_t w, int32_t h, uint16_t colour) {
    // Colour 0 is the clear pixel, so the border is left at the initial zeros. A 20 x 40 picture
    // becomes a 22 x 42 image whose opaque part starts at (1, 1); centring tests can thus tell the
    // opaque part from the whole image.
    std::vector<uint16_t> pixels(static_cast<size_t>((w + 2) * (h + 2)), 0);
    for (int32_t y = 1; y <= h; ++y) {
        for (int32_t x = 1; x <= w; ++x) {
            pixels[static_cast<size_t>(y * (w + 2) + x)] = colour;
        }
    }
    return testkit::StaticArtFromPixels(w + 2, h + 2, pixels);
}

// Left half green, right half red.
inline testkit::StaticArt HalvesPicture() {
    std::vector<uint16_t> pixels(60 * 20);
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 60; ++x) {
            pixels[static_cast<size_t>(y * 60 + x)] = x < 30 ? 0x03E0 : 0x7C00;
        }
    }
    return testkit::StaticArtFromPixels(60, 20, pixels);
}

// Each test gets its own fixture object and so its own harness, but fonts, hues, texts and
// component tables are loaded through global functions. SetUp therefore loads them anew for each
// test rather than relying on what an earlier one left.
class HouseDesignWindowTest : public ::testing::Test {
protected:
    // Order matters here: art, tables and Unicode fonts have to be in place before OpenData, and
    // the component tables are loaded only once the data is open.
    void SetUp() override {
        for (const SolidArt& a : WindowArts()) {
            harness.AddSolidGumpArt(a.id, a.width, a.height, a.colour);
        }
        AddPictures();
        WriteTables();
        WriteTestUnicodeFonts(harness.DataDir());
        harness.OpenData();
        LoadUnicodeFonts();
        // Only slots 1, 3 and 9 get glyphs; the other 22 optionals stay empty. Text drawn in the
        // window has to use one of these three to show readable ASCII glyphs.
        std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
        for (size_t font : {size_t{1}, size_t{3}, size_t{9}}) {
            fonts[font] = testkit::ReadableFont(0x7FFF);
        }
        FreeAsciiFonts();
        LoadAsciiFontsFrom(testkit::WriteFonts(fonts));
        std::vector<testkit::HueRecord> hues(3000);
        for (size_t r = 0; r < hues.size(); ++r) {
            // Each hue is one flat colour of its own, from 0x0400 for record 0 to 0x0FB7 for
            // record 2999, so a wrong hue number changes the picture.
            hues[r].colours.fill(static_cast<uint16_t>(0x0400 + r));
        }
        LoadHuesFrom(testkit::WriteHues(hues));
        // The budget text carries two placeholders so that a tooltip test can see whether both
        // were filled in.
        ClilocTable().LoadBytes(testkit::ClilocWriter()
                                    .Add(1061039, "Budget ~1_MAX~ pieces, ~2_DOORS~ doors")
                                    .Add(1062113, "Staircases")
                                    .Add(1062114, "Pieces")
                                    .Add(1061016, "Walls")
                                    .Add(1060100, "Set one")
                                    .Take());
        CHouseDesigner::LoadComponentTables();
        harness.MakePlayer();
        harness.SetInWorld(true);
    }
    // Ending the design comes first, while the component tables are still loaded. The action is
    // also sent when a test has already closed the window itself, so it must be harmless then.
    // Loading an empty text table keeps these strings from reaching later tests.
    void TearDown() override {
        Server(5);
        CHouseDesigner::FreeComponentTables();
        ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
    }

    void AddPictures() {
        for (int32_t set = 0; set < 17; ++set) {
            for (int32_t cell = 0; cell < 8; ++cell) {
                // Item pictures follow the 0x4000 land tiles in the art index, so graphic g is
                // stored as entry 0x4000 + g.
                harness.AddStaticArt(0x4000 + WallGraphic(set, cell), Picture(20, 40, 0x03E0));
            }
        }
        // Floors blue, doors magenta, stairs cyan, misc orange, teleporters grey, roofs white.
        constexpr uint16_t kTableColours[6] = {0x001F, 0x7C1F, 0x03FF, 0x7E00, 0x4210, 0x7FFF};
        for (int32_t table = 0; table < 6; ++table) {
            for (int32_t k = 0; k < 16; ++k) {
                // Each table has its own block of 100 graphics and uses 16 of them from offset 10:
                // table 5, k 15 gives 3010 + 500 + 15 = 3525.
                harness.AddStaticArt(static_cast<uint32_t>(0x4000 + 3010 + 100 * table + k),
                                     Picture(30, 30, kTableColours[table]));
            }
        }
        harness.AddStaticArt(0x4000 + kTallGraphic, Picture(30, 150, 0x7FE0));
        harness.AddStaticArt(0x4000 + kWideGraphic, HalvesPicture());
        harness.AddStaticArt(0x4000 + kRightKeptGraphic, HalvesPicture());
    }

    // Walls: 17 sets of one line each (line 0 of its set, with alternates), the first set with a
    // second line; the overview shows graphic 4 of each set's first line.
    void WriteTables() {
        testkit::HouseComponentFiles files;
        for (int32_t set = 0; set < 17; ++set) {
            std::array<int32_t, 8> g{};
            for (int32_t c = 0; c < 8; ++c) {
                g[static_cast<size_t>(c)] = WallGraphic(set, c);
            }
            // All sets share the same six alternates, so a lookup of 2003 matches 17 rows and the
            // tests expect set 0. The distinct name of set 0 lets tooltips tell it from its
            // neighbours.
            files.walls.push_back(testkit::WallRow(set, 0, set == 0 ? 1060100 : 1061016, g,
                                                   {2001, 2002, 2003, 2004, 2005, 2006}));
        }
        // This second line is what gives set 0 a second page; the zeros are empty cells.
        files.walls.push_back(
            testkit::WallRow(0, 1, 0, {WallGraphic(0, 7), WallGraphic(0, 6), 0, 0, 0, 0, 0, 0}));
        std::array<int32_t, 16> floors{};
        for (int32_t k = 0; k < 16; ++k) {
            floors[static_cast<size_t>(k)] = 3010 + k;
        }
        // The first two floors are replaced by the oversized pictures, while cells 2 to 15 keep
        // 3012 to 3025. Cell 9, the second column of the lower row, is therefore 3019.
        floors[0] = kTallGraphic;
        floors[1] = kWideGraphic;
        files.floors.push_back(testkit::SixteenRow(0, floors));
        files.doors.push_back(
            testkit::DoorRow(0, {3110, 3111, 3112, 3113, 3114, 3115, 3116, kRightKeptGraphic}));
        files.stairs.push_back(testkit::StairRow(
            0, 0, {3210, 3211, 3212, 3213, 3214, 3215, 3216, 3217}, {501, 502, 503, 504}));
        files.misc.push_back(testkit::MiscRow(0, 0, 1061016, {3310, 3311, 3312, 0, 3314, 0, 0, 0}));
        files.teleporters.push_back(testkit::SixteenRow(0, floors));
        std::array<int32_t, 16> roofs{};
        for (int32_t k = 0; k < 16; ++k) {
            roofs[static_cast<size_t>(k)] = 3510 + k;
        }
        files.roofs.push_back(testkit::RoofRow(0, 0, 1061016, roofs));
        files.WriteTo(harness.DataDir());
    }

    // The server's designer action (4 begins design mode, 5 ends it).
    void Server(uint8_t action) {
        HandleGeneralInfoPacket(
            testkit::HouseDesignActionPacket(kDesignedHouse, action, 0, 0, 0, 0));
    }
    // Goes through the packet handler instead of constructing the window, so the designer's own
    // state is set up too. The result can be null, which callers assert against before use.
    CHouseDesignGump* Open() {
        Server(4);
        return GetHouseDesignGump();
    }
    // A click at a point of the window.
    void ClickAt(const CHouseDesignGump* w, int32_t wx, int32_t wy) {
        harness.Click(w->GetX() + wx, w->GetY() + wy);
    }
    // The child's position is taken as relative to the window, so this works for direct children
    // only. The click lands on the centre: a 28 x 28 button is hit 14 pixels in from its corner.
    void ClickChild(const CHouseDesignGump* w, const CGump* child) {
        ClickAt(w, child->x + child->width / 2, child->y + child->height / 2);
    }
    ::testing::AssertionResult Matches(const CHouseDesignGump* w, const char* name) {
        // A frame is drawn first, since the region points into the displayed picture and would
        // otherwise show the state before the last click.
        harness.Frame();
        const testkit::PixelRegion region{harness.display.picture.data(),
                                          harness.display.last.width,
                                          w->GetX(),
                                          w->GetY(),
                                          w->width,
                                          w->height,
                                          false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    }

    testkit::GumpHarness harness;
};

}  // namespace housetest
