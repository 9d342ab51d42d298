/*
 * Builds one tile data writer by passing it through each part of the demo set in turn, then reads
 * the finished items back to derive their localized names, so names and tiles come from the same
 * source.
 */
#include "tools/mkdata/tile_data.h"

#include "tools/mkdata/board_gumps.h"
#include "tools/mkdata/containers.h"
#include "tools/mkdata/course_map.h"
#include "tools/mkdata/land.h"
#include "tools/mkdata/mobiles.h"
#include "tools/mkdata/statics.h"

namespace mkdata {

namespace {

constexpr uint32_t kFirstItemNameId = 1020000;

}  // namespace

testkit::TiledataWriter DemoTileData() {
    testkit::TiledataWriter tiles;
    AddLandTileData(tiles);
    AddItemTileData(tiles);
    AddWornItemTileData(tiles);
    AddContainerTileData(tiles);
    AddCourseMapTileData(tiles);
    AddBoardItemTileData(tiles);
    return tiles;
}

void AddItemNameTexts(testkit::ClilocWriter& cliloc) {
    const testkit::TiledataWriter tiles = DemoTileData();
    for (const auto& [graphic, spec] : tiles.Items()) {
        // A named tile 0x0EED (3821) would get text 1023821; tiles without a name add no text.
        if (!spec.name.empty()) {
            cliloc.Add(kFirstItemNameId + graphic, spec.name);
        }
    }
}

}  // namespace mkdata
