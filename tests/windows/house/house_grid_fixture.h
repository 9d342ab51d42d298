// A house to check placement on: the house pieces' tile data and "suppinfo.txt" in a world
// fixture, a house item, its design from ASCII art through the 0xD8 handler, and a placement
// grid over the house's bounds.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "gfx/text/ascii_font.h"
#include "net/handlers/house_design_packets.h"
#include "testkit/ascii_house.h"
#include "testkit/font_writer.h"
#include "testkit/multi_writer.h"
#include "testkit/world_fixture.h"
#include "windows/world/house/house_placement_grid.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/item.h"
#include "world/objects/tile_data.h"

namespace housetest {

inline constexpr uint32_t kHouse = 0x40005500;
inline constexpr uint32_t kMulti = 3;
inline constexpr int32_t kHouseX = 1000, kHouseY = 1000, kHouseZ = 0;
// The world coordinate of column or row n of the art (the house stands at its corner).
constexpr int16_t World(int32_t n) {
    return static_cast<int16_t>(kHouseX + n);
}

// The system line's font, so that the grid's messages are shown and journaled.
inline void LoadSystemFont() {
    std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
    fonts[3] = testkit::ReadableFont();
    ASSERT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(fonts)));
}

class HouseGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteRequiredDataFiles(world.dir);
        testkit::MultiWriter()
            .Add(kMulti, {{testkit::kPieceFloor, 0, 0, 0, 1}})
            .Reserve(8)
            .WriteTo(world.dir);
        world.dir.Write("tiledata.mul", testkit::HousePieceTiledata());
        world.dir.WriteText("suppinfo.txt", testkit::SuppInfoText(testkit::HousePieceSuppInfo()));
        LoadTiledata();
        OpenDataFiles();
        house = world.Item(kHouse, 0x4000 + kMulti, kHouseX, kHouseY, kHouseZ);
        ASSERT_NE(house, nullptr);
    }
    void TearDown() override {
        CHouseDesignCache::Clear();
        CloseDataFiles();
    }

    // The design applied through the custom house packet.
    void Design(const testkit::AsciiHouse& art) {
        const auto& records = art.Records();
        HandleCustomHousePacket(testkit::CustomHousePacket(0, false, kHouse, ++revision,
                                                           static_cast<uint16_t>(records.size()),
                                                           testkit::HouseRecordBytes(records)));
    }
    // A grid over `width` columns and `rows` rows (plus the row in front), built.
    CHousePlacementGrid& Grid(int32_t width, int32_t rows, int32_t floors = 4) {
        grid = std::make_unique<CHousePlacementGrid>(kHouseX, kHouseY, kHouseZ, kHouseX,
                                                     kHouseX + width - 1, kHouseY, kHouseY + rows,
                                                     floors);
        grid->Build(kHouse);
        return *grid;
    }

    testkit::WorldFixture world;
    CItem* house = nullptr;
    std::unique_ptr<CHousePlacementGrid> grid;
    uint32_t revision = 0;
};

}  // namespace housetest
