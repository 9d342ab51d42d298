// The container window fixture of the world-view tests: a box on the ground under the player,
// opened by the server's open-container message over gump art 9 (item area 20, 85 to 124, 196)
// with a transparent corner, filled by a contents message, flat hues, and the property window's
// arts.
#pragma once

#include <array>
#include <tuple>
#include <vector>

#include "app/data/data_files.h"
#include "gump/core/gump_system.h"
#include "net/login/login_flow.h"
#include "net/transport/packet_dispatch.h"
#include "platform/input_state.h"
#include "testkit/art_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/reference_image.h"
#include "testkit/world_fixture.h"
#include "testkit/world_packet_writer.h"
#include "view_fixture.h"
#include "windows/character/items/container_gump.h"

namespace view_test {

using testkit::WorldFixture;

constexpr uint32_t kBox = 0x40000100;
constexpr uint32_t kApple = 0x40000101;
constexpr uint32_t kPile = 0x40000102;
constexpr uint32_t kBluePile = 0x40000103;
constexpr uint32_t kBag = 0x40000104;
constexpr uint32_t kCorpse = 0x40000105;
constexpr uint32_t kOtherPile = 0x40000107;
constexpr uint32_t kBankBox = 0x40000106;
constexpr uint16_t kCorpseGraphic = 0x2006;
// The art the fixture's box graphic has its item area from: 20, 85 to 124, 196.
constexpr int32_t kBoxGump = 9;
constexpr uint16_t kAppleColour = 0x03E0;
constexpr uint16_t kArtColour = 0x2108;
constexpr uint16_t kPropArtColour = 0x1234;
constexpr int32_t kBackpackGump = 60;
constexpr uint16_t kPackColour = 0x4A10;

class ContainerWindow : public ViewTest {
protected:
    ContainerWindow() {
        testkit::IndexedFileWriter gumps, art;
        // The box's picture has a transparent corner: the window is not hit there.
        gumps.Add(kBoxGump,
                  testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                      180, 220, [](int x, int y) { return x < 8 && y < 8 ? 0 : kArtColour; })),
                  static_cast<int32_t>(testkit::GumpArtExtra(180, 220)));
        auto solid = [&](uint16_t graphic, int w, int h, uint16_t colour) {
            std::vector<uint16_t> pixels(static_cast<size_t>(w * h), colour);
            art.Add(0x4000u + graphic,
                    testkit::WriteStaticArt(testkit::StaticArtFromPixels(w, h, pixels)));
        };
        solid(testkit::kTileApple, 12, 12, kAppleColour);
        solid(testkit::kTileBottle, 8, 8, kGrey);
        solid(testkit::kTileBox, 16, 16, kGrey);
        // The backpack's picture (gump 60, with its minimize area at 103, 161 to 123, 180) and
        // its laid-down picture (80).
        gumps.Add(kBackpackGump,
                  testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                      160, 190, [](int x, int y) { return x < 6 && y < 6 ? 0 : kPackColour; })),
                  static_cast<int32_t>(testkit::GumpArtExtra(160, 190)));
        gumps.Add(80,
                  testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                      40, 30, [](int x, int) { return x < 20 ? kPackColour : kGrey; })),
                  static_cast<int32_t>(testkit::GumpArtExtra(40, 30)));
        for (uint32_t id : {227u, 225u, 236u}) {
            gumps.Add(id,
                      testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                          20, 16, [](int, int) { return kPropArtColour; })),
                      static_cast<int32_t>(testkit::GumpArtExtra(20, 16)));
        }
        for (uint32_t id : {2710u, 2711u, 9274u, 9204u, 9203u}) {
            gumps.Add(id,
                      testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                          8, 8, [id](int, int) { return static_cast<uint16_t>(id); })),
                      static_cast<int32_t>(testkit::GumpArtExtra(8, 8)));
        }
        testkit::WriteRequiredDataFiles(world.dir);
        for (auto [files, index, data] : {std::tuple{gumps.Build(), "gumpidx.mul", "gumpart.mul"},
                                          std::tuple{art.Build(), "artidx.mul", "art.mul"}}) {
            world.dir.Write(index, files.index);
            world.dir.Write(data, files.data);
        }
        OpenDataFiles();
        LoadFlatHues();
        box = world.Item(kBox, testkit::kTileBox, WorldFixture::kCentreX, WorldFixture::kCentreY);
    }
    ~ContainerWindow() override {
        CloseAllWindows();
        SetLoginFlags(0);
        CloseDataFiles();
    }

    static void Feed(const std::vector<uint8_t>& packet) {
        PacketHandler handler = FindPacketHandler(packet.at(0));
        ASSERT_NE(handler, nullptr);
        handler(packet);
    }
    // The box opened with an apple on top of a pile of bottles, a blue pile, a bag and another
    // pile.
    CContainerGump* Open() {
        Feed(testkit::OpenContainerPacket(kBox, kBoxGump));
        // Each item goes to the head of the list: the last one sent lies on top.
        Feed(testkit::ContainerContentsPacket({
            {kPile, testkit::kTileBottle, 0, 5, 40, 100, kBox, 0},
            {kBluePile, testkit::kTileBottle, 0, 5, 100, 130, kBox, 33},
            {kBag, testkit::kTileBox, 0, 1, 100, 160, kBox, 0},
            {kOtherPile, testkit::kTileBottle, 0, 2, 60, 170, kBox, 0},
            {kApple, testkit::kTileApple, 0, 1, 40, 100, kBox, 0},
        }));
        auto* window = static_cast<CContainerGump*>(FindWindow("container gump"));
        EXPECT_NE(window, nullptr);
        sent.clear();
        return window;
    }
    // The window as the last frame showed it.
    testkit::PixelRegion Shown(const CGump* window) const {
        return {ui.display.picture.data(),
                ui.display.last.width,
                window->x,
                window->y,
                window->width,
                window->height,
                false};
    }
    // Screen point of a window point.
    static std::array<int32_t, 2> At(const CGump* window, int32_t x, int32_t y) {
        return {window->x + x, window->y + y};
    }
    void SettleClick() {
        world.Advance(platform::GetDoubleClickTime() + 10);
        ui.Tick(0);
    }

    CItem* box = nullptr;
};

}  // namespace view_test
