/*
 * Builds two multis as record lists in memory, then adds each to the writer as bytes under its own
 * id.
 */
#include "tools/mkdata/house_multis.h"

#include "testkit/multi_writer.h"
#include "tools/mkdata/statics.h"

namespace mkdata {

void AddHouseMultis(testkit::IndexedFileWriter& multis) {
    std::vector<testkit::MultiRecordSpec> plot;
    // Both bounds are inclusive: 8 by 8 gives 64 floor tiles.
    for (int16_t x = -3; x <= 4; ++x) {
        for (int16_t y = -3; y <= 4; ++y)
            plot.push_back({item::kStoneFloor, x, y, 7, 0});
    }
    multis.Add(kHousePlotMulti, testkit::MultiRecordBytes(plot));
    std::vector<testkit::MultiRecordSpec> staircase;
    // Step 0 gets 3 and 0, step 3 gets 0 and 15; the casts undo int promotion, which braces would
    // reject as narrowing.
    for (int16_t step = 0; step < 4; ++step)
        staircase.push_back(
            {item::kStairs, 0, static_cast<int16_t>(3 - step), static_cast<int16_t>(5 * step), 0});
    multis.Add(kStaircaseMulti, testkit::MultiRecordBytes(staircase));
}

}  // namespace mkdata
