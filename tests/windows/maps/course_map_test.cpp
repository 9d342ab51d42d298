// The course map window as the server and the player drive it: opened by 0x90 over a map item,
// its density picture counted from "mdezerap.rle" (runs across row ends, a cut copy, runs past
// the picture), pins added, inserted and dragged through the mouse routing with the exact 0x56
// bytes, edit mode granted and refused by the server, the stop-editing request on closing, bad
// bounds, and two reference pictures.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/report/report.h"
#include "app/shell/main_window.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "platform/input_state.h"
#include "testkit/course_density_writer.h"
#include "testkit/font_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/hues_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/mobile_window_packet_writer.h"
#include "testkit/reference_image.h"
#include "testkit/scoped_env.h"
#include "testkit/status_flag_packet_writer.h"
#include "testkit/world_fixture.h"
#include "windows/world/maps/course_density.h"
#include "windows/world/maps/course_gump.h"
#include "world/objects/item.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::DensityRun;
using testkit::WorldFixture;

// Plot spells out the bytes of this serial, so the two have to be changed together.
constexpr uint32_t kMap = 0x40000030;
// Each piece of art gets a flat colour of its own, so a single pixel tells which piece was drawn
// there.
constexpr uint16_t kFrameColour = 0x2529;
constexpr uint16_t kPinColour = 0x7C00;
constexpr uint16_t kCompassColour = 0x03E0;
constexpr uint16_t kArtColour = 0x4210;
// Set by the fixture in place of the machine's own setting, so that the waits in the tests are
// long enough everywhere.
constexpr uint32_t kDoubleClick = 500;

// Each step adds one to the two lower 5-bit colour parts. Up to index 31 neither carries into the
// next, so the 32 entries are all different.
uint16_t Ramp(int32_t index) {
    return static_cast<uint16_t>(0x0800 + index * 0x21);
}

// The 16 x 8 picture of hand-written runs: 3 empty, 20 marked (row 0 from column 3 on into row 1
// up to column 6), 100 empty, 5 marked (row 7, columns 11 to 15).
const std::vector<DensityRun> kRuns = {{false, 3}, {true, 20}, {false, 100}, {true, 5}};

// Drives the window from both ends: Dispatch hands it server packets through a connection, and
// `ui` sends mouse input. The results are read from the map item's pins, the window's fields and
// pixels, and the bytes TakeSent finds in the send queue. The window opens at the screen's origin,
// so window and screen coordinates agree until it is dragged.
class CourseMap : public ::testing::Test {
protected:
    // The gump files are written before OpenDataFiles, which has to find them on disk. The
    // connection is made current before any window opens, since the windows send their requests
    // through it.
    CourseMap() {
        testkit::IndexedFileWriter gumps;
        // Adds one gump of a single colour. The index entry's extra value carries the width and
        // height, so it must be built from the same numbers as the pixels.
        auto solid = [&](uint32_t id, int32_t w, int32_t h, uint16_t colour) {
            gumps.Add(id,
                      testkit::WriteGumpArt(
                          testkit::GumpArtFromPixels(w, h, [colour](int, int) { return colour; })),
                      static_cast<int32_t>(testkit::GumpArtExtra(static_cast<uint32_t>(w),
                                                                 static_cast<uint32_t>(h))));
        };
        // Nine equal pieces make up the window's frame, so the background has the same colour
        // wherever nothing else is drawn.
        for (uint32_t art = 5170; art <= 5178; ++art) {
            solid(art, 8, 8, kFrameColour);
        }
        // The pin is much smaller than the distances between the tests' pins, so a press meets at
        // most one of them.
        solid(5020, 5, 5, kPinColour);
        solid(5021, 20, 20, kCompassColour);
        // The edit button's two pictures differ in width, 40 and 44, so that centring the button
        // gives a different x for each.
        solid(5016, 40, 12, 0x001F);
        solid(5017, 44, 12, 0x03FF);
        solid(5018, 50, 14, 0x7FE0);
        solid(5022, 120, 100, kArtColour);
        testkit::WriteRequiredDataFiles(world.dir);
        const testkit::IndexedFiles files = gumps.Build();
        world.dir.Write("gumpidx.mul", files.index);
        world.dir.Write("gumpart.mul", files.data);
        OpenDataFiles();
        std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
        fonts[1] = fonts[3] = testkit::ReadableFont();
        LoadAsciiFontsFrom(testkit::WriteFonts(fonts));
        std::vector<testkit::HueRecord> hues(kHueCount);
        // The table counts from 0, so entry 348 is hue 349.
        for (int32_t i = 0; i < 32; ++i) {
            hues[348].colours[static_cast<size_t>(i)] = Ramp(i);
        }
        LoadHuesFrom(testkit::WriteHues(hues));
        // The double-click time belongs to the platform and outlives the fixture, so the old value
        // is kept for the destructor to put back.
        savedDoubleClick_ = platform::GetDoubleClickTime();
        platform::SetDoubleClickTime(kDoubleClick);
        connection = NewGameConnection();
        SetCurrentConnection(connection);
        // The cast holds only because kTileMap makes the world fixture create a map item.
        mapItem = static_cast<CMapItem*>(
            world.Item(kMap, testkit::kTileMap, WorldFixture::kCentreX, WorldFixture::kCentreY));
    }
    // The windows go first, while the connection, hues, fonts and data files they use are still
    // there. The loop ends because deleting a window takes it off the top-level list.
    ~CourseMap() override {
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        ShutdownConnections();
        ResetHues();
        FreeAsciiFonts();
        platform::SetDoubleClickTime(savedDoubleClick_);
        CloseDataFiles();
    }

    void Dispatch(const Bytes& packet) { connection->DispatchPacket(packet); }
    // Returns the window found after the packet was handled, or null if none is open. The default
    // art 5021 gives the window with a computed picture; art above it is shown as it is.
    CCourseGump* Open(std::array<uint16_t, 4> bounds, uint16_t w, uint16_t h, uint16_t art = 5021) {
        Dispatch(testkit::CourseMapPacket(kMap, art, bounds, w, h));
        return Course();
    }
    static CCourseGump* Course() {
        // Takes the first course window in the list, so a test that opens another deletes the old
        // one before it.
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsCourseGump()) {
                return static_cast<CCourseGump*>(g);
            }
        }
        return nullptr;
    }
    // Command 7 carries the answer in its index byte: 1 turns editing on and 0 turns it off.
    void Grant(bool on = true) { Dispatch(testkit::WriteMapPinPacket(kMap, 7, on ? 1 : 0, 0, 0)); }
    // Returns only what was queued since the last call. The queue itself is left alone, and the
    // mark moves to its end. An empty result therefore means nothing was sent in between.
    Bytes TakeSent() {
        const auto queue = connection->SendQueue();
        Bytes out(queue.begin() + static_cast<std::ptrdiff_t>(sentMark_), queue.end());
        sentMark_ = queue.size();
        return out;
    }
    // The bytes the client is expected to send: 0x56, the map's serial, a command, a pin index,
    // then x and y with the high byte first. Here x and y count from the map area's corner, not
    // from the window's.
    static Bytes Plot(uint8_t command, uint8_t index, uint16_t x, uint16_t y) {
        return {0x56,
                0x40,
                0x00,
                0x00,
                0x30,
                command,
                index,
                static_cast<uint8_t>(x >> 8),
                static_cast<uint8_t>(x),
                static_cast<uint8_t>(y >> 8),
                static_cast<uint8_t>(y)};
    }
    // A click that the window settles as a single one after the double-click time.
    void SingleClick(int32_t x, int32_t y) {
        ui.Click(x, y);
        Wait(kDoubleClick + 10);
    }
    // The clock alone changes nothing in the window; the tick of 0 ms lets it notice that the time
    // has passed.
    void Wait(uint32_t ms) {
        world.Advance(ms);
        ui.Tick(0);
    }
    // Pins are kept in window coordinates. The map area starts at (24, 31), so a pin sent as (26,
    // 19) appears here as (50, 50).
    std::vector<std::pair<int, int>> Pins() const {
        std::vector<std::pair<int, int>> out;
        for (const MapPin& p : mapItem->pins) {
            out.emplace_back(p.x, p.y);
        }
        return out;
    }
    // Reads the window's own frame and not the screen, so x and y stay right after the window has
    // moved.
    uint16_t FramePixel(int32_t x, int32_t y) const { return Course()->frames[0].PixelAt(x, y); }
    ::testing::AssertionResult Matches(const CCourseGump* window, const std::string& name) {
        // Draws first, because the region points into the display's last picture.
        ui.Frame();
        const testkit::PixelRegion region{ui.display.picture.data(),
                                          ui.display.last.width,
                                          window->x,
                                          window->y,
                                          window->width,
                                          window->height,
                                          false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    }

    testkit::GumpHarness ui;
    WorldFixture world;
    CGameConnection* connection = nullptr;
    CMapItem* mapItem = nullptr;

private:
    // The length of the send queue at the last TakeSent.
    size_t sentMark_ = 0;
    uint32_t savedDoubleClick_ = 0;
};

TEST(CourseDensity, RunsCrossRowEndsAndDenserPixelsAreDarker) {
    const Bytes file = testkit::WriteCourseDensityRuns(16, 8, kRuns);
    CourseDensity whole;
    // The rectangle is the whole 5120 x 4096 world and the map has the picture's own size, so each
    // counter covers exactly one picture pixel.
    ASSERT_EQ(ComputeCourseDensity(file, 0, 0, 5120, 4096, 16, 8, whole), CourseDensityResult::Ok);
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t col = 0; col < 16; ++col) {
            const bool marked =
                (row == 0 && col >= 3) || (row == 1 && col <= 6) || (row == 7 && col >= 11);
            EXPECT_EQ(whole.counters[static_cast<size_t>(row * 16 + col)], marked ? 1 : 0)
                << col << ", " << row;
        }
    }
    EXPECT_EQ(whole.maxCount, 1);
    // Halved: each map pixel counts a 2 x 2 block.
    CourseDensity half;
    ASSERT_EQ(ComputeCourseDensity(file, 0, 0, 5120, 4096, 8, 4, half), CourseDensityResult::Ok);
    // The second counter covers columns 2 and 3 of rows 0 and 1. Only (2, 0) is empty there, so it
    // is 3. The 1 in the last row covers columns 10 and 11, of which only column 11 of row 7 is
    // marked.
    const std::vector<uint8_t> expected = {2, 3, 4, 3, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2};
    EXPECT_EQ(half.counters, expected);
    EXPECT_EQ(half.maxCount, 4);
    // A corner of the world: only its pixels count, spread over the map area.
    CourseDensity corner;
    // 2560 x 1024 of the world is 8 x 2 picture pixels, so each of the 4 x 2 counters covers two
    // neighbours in one row. In row 0, columns 0 and 1 are empty and only column 3 of the next
    // pair is marked: 0, 1, 2, 2.
    ASSERT_EQ(ComputeCourseDensity(file, 0, 0, 2560, 1024, 4, 2, corner), CourseDensityResult::Ok);
    EXPECT_EQ(corner.counters, (std::vector<uint8_t>{0, 1, 2, 2, 2, 2, 2, 1}));

    struct Case {
        const char* name;
        Bytes bytes;
        CourseDensityResult result;
    };
    Bytes past = file;
    past.push_back(0xFF);  // a run past the picture is not read
    // The header is 8 bytes long. With 7 there is no size to read, and with 8 the size is known
    // but the runs are missing, which gives a different result.
    const Case cases[] = {
        {"cut copy", Bytes(file.begin(), file.end() - 1), CourseDensityResult::Short},
        {"header only", Bytes(file.begin(), file.begin() + 8), CourseDensityResult::Short},
        {"cut header", Bytes(file.begin(), file.begin() + 7), CourseDensityResult::NoHeader},
        {"no picture", testkit::WriteCourseDensityRuns(0, 8, kRuns), CourseDensityResult::NoHeader},
        // A damaged header naming a picture of billions of columns.
        {"picture too wide", testkit::WriteCourseDensityRuns(0xFFFFFFFF, 8, kRuns),
         CourseDensityResult::NoHeader},
        {"runs past the end", past, CourseDensityResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CourseDensity d;
        EXPECT_EQ(ComputeCourseDensity(c.bytes, 0, 0, 5120, 4096, 8, 4, d), c.result);
        // The counters are compared only for a whole picture; what a failed call leaves in them is
        // not fixed here.
        if (c.result == CourseDensityResult::Ok) {
            EXPECT_EQ(d.counters, expected);
        }
    }
}

TEST_F(CourseMap, TheDensityPictureFillsTheMapAreaInTheRampOfHue349) {
    // The file has to exist before the window opens, because the picture is counted then.
    world.dir.Write("mdezerap.rle", testkit::WriteCourseDensityRuns(16, 8, kRuns));
    CCourseGump* window = Open({0, 0, 5120, 4096}, 8, 4);
    ASSERT_NE(window, nullptr);
    // The frame adds 44 to the map's width and 61 to its height.
    EXPECT_EQ(window->width, 8 + 44);
    EXPECT_EQ(window->height, 4 + 61);
    EXPECT_TRUE(window->hasDensity);
    // Counter c of M = 4 takes ramp colour 31 x (4 - c) / 4; 0 leaves the frame.
    const std::array<uint16_t, 5> colour = {kFrameColour, Ramp(23), Ramp(15), Ramp(7), Ramp(0)};
    // The same counters as for the halved picture above, here as indices into the colours.
    const std::vector<int> counters = {2, 3, 4, 3, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2};
    ui.Frame();
    for (int32_t my = 0; my < 4; ++my) {
        for (int32_t mx = 0; mx < 8; ++mx) {
            EXPECT_EQ(ui.ShownPixel(24 + mx, 31 + my),
                      colour[static_cast<size_t>(counters[static_cast<size_t>(my * 8 + mx)])])
                << mx << ", " << my;
        }
    }
}

TEST_F(CourseMap, AMissingOrShortFileLeavesTheFrameWithOneReportLine) {
    const Bytes file = testkit::WriteCourseDensityRuns(16, 8, kRuns);
    const std::filesystem::path log = world.dir.Path() / "report.log";
    testkit::ScopedEnv sink("QM_REPORT_LOG", log.c_str());
    // Closes the log that may already be open, so that the next report line goes to the file just
    // named in the environment.
    ShutdownReportLog();
    // The first pass has no file and the second a file cut by two bytes. Each has to leave a line
    // of its own in the same log.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "cut" : "missing");
        if (present) {
            world.dir.Write("mdezerap.rle", Bytes(file.begin(), file.end() - 2));
        }
        CCourseGump* window = Open({0, 0, 5120, 4096}, 16, 8);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->hasDensity);
        EXPECT_EQ(FramePixel(24 + 12, 31 + 6), kFrameColour);
        // The compass art still sits in its corner.
        EXPECT_EQ(FramePixel(window->width - 26 - 1, window->height - 34 - 1), kCompassColour);
        // Without this the second pass would start with the first window still open.
        delete window;
    }
    // Closing the log again makes sure both lines are in the file before it is read.
    ShutdownReportLog();
    std::ifstream in(log);
    const std::string logged(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(logged.find("mdezerap.rle is missing"), std::string::npos) << logged;
    EXPECT_NE(logged.find("mdezerap.rle is shorter than its picture"), std::string::npos) << logged;
}

TEST_F(CourseMap, EditingIsTheServersToGrantAndToRefuse) {
    CCourseGump* window = Open({0, 0, 5120, 4096}, 200, 150);
    ASSERT_NE(window, nullptr);
    // Not editing: a click adds nothing.
    SingleClick(60, 60);
    EXPECT_TRUE(Pins().empty());
    EXPECT_TRUE(TakeSent().empty());
    // The edit button asks; only the server's answer turns editing on.
    EXPECT_EQ(window->editButton->x, 244 / 2 - 70);
    ui.Click(window->editButton->x + 5, 8);
    // Command 6 is only a request, which is why editMode is still off right after it.
    EXPECT_EQ(TakeSent(), Plot(6, 0, 0, 0));
    EXPECT_FALSE(window->editMode);
    // Command 8 is the server's refusal. It leaves a line in the journal and does not touch the
    // edit state.
    Dispatch(testkit::WriteMapPinPacket(kMap, 8, 0, 0, 0));
    ASSERT_NE(Journal::GetNewest(), nullptr);
    EXPECT_EQ(Journal::GetNewest()->text, "Request to edit denied.");
    EXPECT_FALSE(window->editMode);
    struct Case {
        bool on;
        int32_t frame, buttonX;
        int32_t clearShown;
    };
    // Granted, the button shows its 44 wide picture at x 100; withdrawn, the 40 wide one at x 98.
    // The clear button is visible only while editing.
    for (const Case& c : {Case{true, 1, (244 - 44) / 2, 1}, Case{false, 0, (244 - 40) / 2, 0}}) {
        SCOPED_TRACE(c.on);
        Grant(c.on);
        EXPECT_EQ(window->editMode, c.on);
        EXPECT_EQ(window->editButton->currentFrame, c.frame);
        EXPECT_EQ(window->editButton->x, c.buttonX);
        EXPECT_EQ(window->clearButton->visible, c.clearShown);
    }
}

// Command 1 appends a pin and command 2 inserts one before the given index.
TEST_F(CourseMap, APinIsInsertedAtTheMiddleOfANearSegmentElseAppended) {
    Open({0, 0, 5120, 4096}, 200, 150);
    Grant();
    struct Case {
        const char* name;
        int32_t x, y;
        Bytes sent;
        std::vector<std::pair<int, int>> pins;
    };
    // The cases build on each other, so their order matters. The click at (97, 56) is 6 pixels
    // from the line, and the pin goes to the segment's middle (100, 50), not to the click; it is
    // sent as (76, 19). The click at (100, 90) is 40 pixels away and is appended where it was
    // made.
    const Case cases[] = {
        {"first", 50, 50, Plot(1, 0, 26, 19), {{50, 50}}},
        {"second", 150, 50, Plot(1, 0, 126, 19), {{50, 50}, {150, 50}}},
        {"near the segment", 97, 56, Plot(2, 1, 76, 19), {{50, 50}, {100, 50}, {150, 50}}},
        {"far from it", 100, 90, Plot(1, 0, 76, 59), {{50, 50}, {100, 50}, {150, 50}, {100, 90}}},
        {"outside the map area", 10, 100, {}, {{50, 50}, {100, 50}, {150, 50}, {100, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SingleClick(c.x, c.y);
        EXPECT_EQ(TakeSent(), c.sent);
        EXPECT_EQ(Pins(), c.pins);
    }
    // A double click adds nothing.
    ui.Click(120, 120);
    ui.Click(120, 120);
    // A single click takes effect only after the double-click time, so a pin wrongly added by the
    // pair would show up only now.
    Wait(kDoubleClick + 10);
    EXPECT_TRUE(TakeSent().empty());
    // The clear button empties the course here and on the server.
    CCourseGump* window = Course();
    ui.Click(window->clearButton->x + 5, window->clearButton->y + 5);
    // One command 5 stands for the whole course; the pins are not removed one by one.
    EXPECT_EQ(TakeSent(), Plot(5, 0, 0, 0));
    EXPECT_TRUE(Pins().empty());
}

TEST_F(CourseMap, TwoEqualPinsStillMakeASegmentAndFiftyPinsAreTheMost) {
    Open({0, 0, 5120, 4096}, 200, 150);
    Grant();
    // The first two pins coincide at (60, 60) and the third is at (160, 60), so the first segment
    // has no length. Dividing by that length must not happen, and the segment must still be
    // counted.
    for (const auto& [x, y] : {std::pair{36, 29}, {36, 29}, {136, 29}}) {
        Dispatch(testkit::WriteMapPinPacket(kMap, 1, 0, static_cast<uint16_t>(x),
                                            static_cast<uint16_t>(y)));
    }
    // The click is 4 pixels below the second segment. Its middle is (110, 60), sent as (86, 29),
    // and the index is 2 because the empty segment comes before it.
    SingleClick(110, 64);
    EXPECT_EQ(TakeSent(), Plot(2, 2, 86, 29));
    EXPECT_EQ(Pins(), (std::vector<std::pair<int, int>>{{60, 60}, {60, 60}, {110, 60}, {160, 60}}));
    // The server's pins stop at 50, and so do the player's.
    for (int32_t i = 0; i < 60; ++i) {
        // Four pins are there already, so the limit is reached after 46 of these and the rest are
        // dropped.
        Dispatch(testkit::WriteMapPinPacket(kMap, 1, 0, 150, 100));
    }
    EXPECT_EQ(mapItem->pins.size(), 50u);
    // Inserting is refused at the limit just like appending.
    Dispatch(testkit::WriteMapPinPacket(kMap, 2, 0, 1, 1));
    // The click is inside the map area and editing is on, so only the limit can be what stops it.
    SingleClick(30, 170);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(mapItem->pins.size(), 50u);
}

TEST_F(CourseMap, ADraggedPinMovesInsideTheMapAndIsRemovedOutsideIt) {
    CCourseGump* window = Open({0, 0, 5120, 4096}, 200, 150);
    Grant();
    // The pins stand at x 50, 100 and 150 in the window, all at y 50, so (75, 50) lies on the line
    // between the first two.
    for (const uint16_t x : {26, 76, 126}) {
        Dispatch(testkit::WriteMapPinPacket(kMap, 1, 0, x, 19));
    }
    ASSERT_EQ(FramePixel(75, 50), 0x7FFF);
    ui.LeftDown(100, 50);
    ui.MoveMouse(110, 80);
    ui.Tick(0);
    EXPECT_TRUE(window->movingPin);
    // While it is dragged, the pin is out of the item's list; it comes back or is dropped for good
    // when the button is released.
    EXPECT_EQ(Pins(), (std::vector<std::pair<int, int>>{{50, 50}, {150, 50}}));
    EXPECT_NE(FramePixel(75, 50), 0x7FFF) << "the segment across the moved pin is hidden";
    // Outside the map area the segment comes back.
    ui.MoveMouse(10, 80);
    ui.Tick(0);
    EXPECT_EQ(FramePixel(75, 50), 0x7FFF);
    ui.MoveMouse(110, 80);
    ui.Tick(0);
    ui.LeftUp(110, 80);
    // Command 3 moves a pin. (110, 80) in the window is (86, 49) in the map area, and the pin
    // keeps its index 1 and its place in the course.
    EXPECT_EQ(TakeSent(), Plot(3, 1, 86, 49));
    EXPECT_EQ(Pins(), (std::vector<std::pair<int, int>>{{50, 50}, {110, 80}, {150, 50}}));
    EXPECT_FALSE(window->movingPin);
    // Out of the map area it goes, on the server and here.
    ui.LeftDown(110, 80);
    ui.MoveMouse(10, 120);
    ui.Tick(0);
    ui.LeftUp(10, 120);
    // Command 4 removes by index alone, so x and y are 0.
    EXPECT_EQ(TakeSent(), Plot(4, 1, 0, 0));
    EXPECT_EQ(Pins(), (std::vector<std::pair<int, int>>{{50, 50}, {150, 50}}));
    // A press away from every pin drags the window.
    ui.LeftDown(100, 120);
    ui.MoveMouse(130, 140);
    ui.Tick(0);
    ui.LeftUp(130, 140);
    EXPECT_EQ((std::pair(window->x, window->y)), (std::pair(30, 20)));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CourseMap, TheInsertIndicatorFollowsThePointerNearASegment) {
    CCourseGump* window = Open({0, 0, 5120, 4096}, 200, 150);
    for (const uint16_t x : {26, 126}) {
        Dispatch(testkit::WriteMapPinPacket(kMap, 1, 0, x, 19));
    }
    // Moves the pointer without a button; the tick lets the window work out what lies under it.
    auto hover = [&](int32_t x, int32_t y) {
        ui.MoveMouse(x, y);
        ui.Tick(0);
    };
    // Only while editing.
    hover(90, 55);
    EXPECT_FALSE(window->indicatorShown);
    Grant();
    struct Case {
        const char* name;
        int32_t x, y;
        bool shown;
    };
    // The cases run in order, since the second keeps what the first has shown. The indicator
    // stands at the segment's middle (100, 50) wherever the pointer is along it.
    const Case cases[] = {
        {"near the segment", 90, 55, true},
        {"on a pin", 50, 51, true},  // a pin's own place changes nothing
        {"far from it", 90, 80, false},
        {"near it again", 120, 46, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover(c.x, c.y);
        EXPECT_EQ(window->indicatorShown, c.shown);
        if (c.shown) {
            EXPECT_EQ((std::pair(window->indicatorX, window->indicatorY)), (std::pair(100, 50)));
            // A blend differs both from the white line under it and from the plain pin colour, so
            // the two checks together rule out a missing pin and an opaque one.
            EXPECT_NE(FramePixel(100, 50), 0x7FFF) << "the translucent pin over the line";
            EXPECT_NE(FramePixel(100, 50), kPinColour);
        } else {
            EXPECT_EQ(FramePixel(100, 50), 0x7FFF);
        }
    }
}

TEST_F(CourseMap, ClosingWhileEditingTellsTheServerOnce) {
    struct Case {
        const char* name;
        bool editing;
        bool tearingDown;
        Bytes sent;
    };
    const Case cases[] = {
        {"editing", true, false, Plot(6, 0, 0, 0)},
        {"not editing", false, false, {}},
        {"tearing down", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCourseGump* window = Open({0, 0, 5120, 4096}, 200, 150);
        Grant(c.editing);
        // Empties the mark before closing, so that only the closing itself can add bytes.
        TakeSent();
        SetTearingDown(c.tearingDown);
        // Tearing down deletes the window directly; in the other cases a right click closes it, as
        // the player would.
        if (c.tearingDown) {
            delete window;
        } else {
            ui.RightDown(60, 100);
            ui.RightUp(60, 100);
        }
        // The flag is global, so it is put back before the next case and before the fixture's own
        // clean-up.
        SetTearingDown(false);
        EXPECT_EQ(Course(), nullptr);
        // The item must forget its window, or it would keep a pointer to a deleted one.
        EXPECT_EQ(mapItem->mapGump, nullptr);
        // The whole queue since the mark is compared, so a second request would fail as well as a
        // missing one.
        EXPECT_EQ(TakeSent(), c.sent);
    }
}

TEST_F(CourseMap, BoundsTheServerCannotMeanLeaveNoPictureAndNoEditing) {
    world.dir.Write("mdezerap.rle", testkit::WriteCourseDensityRuns(16, 8, kRuns));
    struct Case {
        const char* name;
        std::array<uint16_t, 4> bounds;
        uint16_t w, h;
        int32_t width, height;
    };
    // Bad bounds keep the size asked for, 100 + 44 by 80 + 61. A bad width or height counts as a
    // map area of 0 x 0, and only the frame's 44 x 61 is left.
    const Case cases[] = {
        {"second corner left of the first", {300, 100, 200, 400}, 100, 80, 144, 141},
        {"empty rectangle", {300, 100, 300, 400}, 100, 80, 144, 141},
        {"map width 0", {0, 0, 5120, 4096}, 0, 80, 44, 61},
        {"map far too tall", {0, 0, 5120, 4096}, 100, 3000, 44, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCourseGump* window = Open(c.bounds, c.w, c.h);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ((std::pair(window->width, window->height)), (std::pair(c.width, c.height)));
        EXPECT_FALSE(window->hasDensity);
        // Even the server's grant is ignored when the window has no usable map area or bounds.
        Grant();
        EXPECT_FALSE(window->editMode);
        // Draws the window as well, so that the frame code meets these sizes too.
        ui.Frame();
        delete window;
    }
    // Art above 5021 is shown at its own size without a computed picture.
    CCourseGump* art = Open({0, 0, 5120, 4096}, 100, 80, 5022);
    ASSERT_NE(art, nullptr);
    // The 100 x 80 in the packet does not count here; the size is that of the art.
    EXPECT_EQ((std::pair(art->width, art->height)), (std::pair(120, 100)));
    EXPECT_FALSE(art->hasDensity);
    EXPECT_EQ(FramePixel(30, 40), kArtColour);
}

TEST_F(CourseMap, ReferencePictures) {
    // A picture twice the map area's size: an island, denser towards its middle rows.
    std::vector<uint8_t> marks(256 * 160);
    for (int32_t y = 0; y < 160; ++y) {
        for (int32_t x = 0; x < 256; ++x) {
            const int32_t dx = x - 128, dy = y - 80;
            // The island is an ellipse about 77 columns and 54 rows to each side of the middle.
            // Within 7 rows of the middle the divisor is 1 and each pixel is marked. 16 rows away
            // it is 3, so only pixels whose x times y divides by 3 are.
            marks[static_cast<size_t>(y * 256 + x)] =
                dx * dx + dy * dy * 2 < 6000 && (x * y) % (1 + std::abs(dy) / 8) == 0 ? 1 : 0;
        }
    }
    world.dir.Write("mdezerap.rle", testkit::WriteCourseDensity(256, 160, marks));
    CCourseGump* window = Open({0, 0, 5120, 4096}, 128, 80);
    Grant();
    // Four pins give three segments in different directions, so the picture shows lines as well as
    // pins.
    for (const auto& [x, y] : {std::pair{10, 10}, {60, 40}, {110, 15}, {90, 70}}) {
        Dispatch(testkit::WriteMapPinPacket(kMap, 1, 0, static_cast<uint16_t>(x),
                                            static_cast<uint16_t>(y)));
    }
    EXPECT_TRUE(Matches(window, "course_map_pins"));
    delete window;
    // The file is read again on each opening, so removing it is enough to get the window without a
    // picture.
    std::filesystem::remove(world.dir.Path() / "mdezerap.rle");
    window = Open({0, 0, 5120, 4096}, 128, 80);
    EXPECT_TRUE(Matches(window, "course_map_no_file"));
}

}  // namespace
