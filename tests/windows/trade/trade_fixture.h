// What the shop and trade window tests share: the gump framework in memory over the world
// fixture, the shop, bill and trade arts written into the data set, readable fonts in the slots
// the windows write with, a vendor wearing a stock (layer 26) and a resale (layer 27)
// container, and a current connection whose send queue shows what the windows sent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/data/data_files.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/art_writer.h"
#include "testkit/font_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/hues_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/unifont_writer.h"
#include "testkit/world_fixture.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"

namespace trade_test {

using Bytes = std::vector<uint8_t>;

inline constexpr uint32_t kVendor = 0x00000200;
inline constexpr uint32_t kStock = 0x40000300;
inline constexpr uint32_t kResale = 0x40000310;
inline constexpr uint16_t kArtColour = 0x2108;

class TradeWindows : public ::testing::Test {
protected:
    TradeWindows() {
        testkit::IndexedFileWriter gumps;
        auto add = [&](uint32_t id, int w, int h) {
            gumps.Add(id,
                      testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                          w, h,
                          [id](int x, int y) {
                              // A light edge so that each picture's extent shows.
                              const bool edge = x == 0 || y == 0;
                              return static_cast<uint16_t>(edge ? 0x6318 : kArtColour + id * 37);
                          })),
                      static_cast<int32_t>(testkit::GumpArtExtra(w, h)));
        };
        for (uint32_t id : {2160u, 2162u}) {
            add(id, 260, 250);
        }
        for (uint32_t id : {2161u, 2163u}) {
            add(id, 260, 230);
        }
        add(2150, 310, 200);
        add(82, 112, 64);
        add(2088, 14, 16);
        for (uint32_t id : {55u, 56u, 2151u, 2152u, 2153u, 2154u}) {
            add(id, 16, 16);
        }
        add(57, 6, 6);
        add(58, 10, 6);
        add(59, 6, 6);
        // The goods' picture: a bottle shape in two greys.
        testkit::IndexedFileWriter art;
        std::vector<uint16_t> bottle(12 * 20);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool neck = y < 6 && (x < 4 || x > 7);
                bottle[static_cast<size_t>(y * 12 + x)] =
                    neck ? 0 : static_cast<uint16_t>(x < 6 ? 0x4210 : 0x2108);
            }
        }
        art.Add(0x4000u + testkit::kTileBottle,
                testkit::WriteStaticArt(testkit::StaticArtFromPixels(12, 20, bottle)));
        testkit::WriteRequiredDataFiles(world.dir);
        // Row texts are drawn in the Unicode fonts.
        const auto unicode = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        for (int i = 0; i < 7; ++i) {
            world.dir.Write(i == 0 ? "unifont.mul" : "unifont" + std::to_string(i) + ".mul",
                            unicode);
        }
        for (auto [files, index, data] : {std::tuple{gumps.Build(), "gumpidx.mul", "gumpart.mul"},
                                          std::tuple{art.Build(), "artidx.mul", "art.mul"}}) {
            world.dir.Write(index, files.index);
            world.dir.Write(data, files.data);
        }
        OpenDataFiles();
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        for (size_t font : {1u, 3u, 5u, 9u}) {
            slots[font] = testkit::ReadableFont();
        }
        EXPECT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
        LoadUnicodeFonts();
        // Hue n paints every shade in one colour of its own, so hued texts show.
        std::vector<testkit::HueRecord> hues(1000);
        for (size_t i = 0; i < hues.size(); ++i) {
            hues[i].colours.fill(static_cast<uint16_t>(0x0400 + 3 * i + 1));
        }
        LoadHuesFrom(testkit::WriteHues(hues));
        SetCurrentConnection(NewGameConnection());
        vendor = world.Mobile(kVendor, 400, 1001, 1001);
        stock = Wear(kStock, 26);
        resale = Wear(kResale, 27);
    }
    ~TradeWindows() override {
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        ShutdownConnections();
        UnloadUnicodeFonts();
        FreeAsciiFonts();
        CloseDataFiles();
    }

    CItem* Wear(uint32_t serial, int32_t layer) {
        CItem* c = world.Item(serial, testkit::kTileVendorStock, 1001, 1001);
        c->DetachFromWorld();
        c->EquipOnMobile(vendor, layer);
        return c;
    }
    CItem* Good(uint32_t serial, CItem* in, int32_t x, uint32_t amount, uint32_t price,
                std::string name) {
        CItem* item = world.Contained(serial, testkit::kTileBottle, in->serial, x, 10, amount);
        item->shopPrice = price;
        item->shopName = std::move(name);
        return item;
    }
    Bytes Sent() const {
        const auto queue = GetCurrentConnection()->SendQueue();
        return Bytes(queue.begin(), queue.end());
    }

    testkit::GumpHarness ui;
    testkit::WorldFixture world;
    CMobile* vendor = nullptr;
    CItem* stock = nullptr;
    CItem* resale = nullptr;
};

}  // namespace trade_test
