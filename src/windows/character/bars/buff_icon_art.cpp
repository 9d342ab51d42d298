// The buff ids' icon arts and the registered bar.
#include <array>

#include "windows/character/bars/buff_icons_gump.h"

namespace {

// Ids run from 0 to 2999; the table has a slot for each.
constexpr int32_t kBuffIdCount = 3000;
constexpr int32_t kFirstArtBuffId = 1001;

// The arts of buff ids 1001 to 1048, in id order; 1003 and 1004 have none.
constexpr std::array<int32_t, 48> kArtsFrom1001 = {
    30028, 30026, -1,    -1,    30046, 30025, 30033, 30038, 30010, 30029, 30030, 30053,
    30011, 30019, 30020, 30022, 30044, 30047, 30054, 30036, 30016, 30056, 30031, 30032,
    30035, 30014, 30045, 30051, 30050, 30015, 30041, 30039, 30027, 30013, 30049, 30040,
    30043, 30048, 30017, 30021, 30034, 30057, 30024, 30042, 30012, 30023, 30055, 30018};

std::array<int32_t, kBuffIdCount> BuildArtTable() {
    std::array<int32_t, kBuffIdCount> table{};
    // Filled with -1 because zero would pass for an art id: the bar draws whatever is not
    // negative.
    table.fill(-1);
    for (size_t i = 0; i < kArtsFrom1001.size(); ++i) {
        // Id 1005 is entry 4 and gets art 30046.
        table[kFirstArtBuffId + i] = kArtsFrom1001[i];
    }
    return table;
}

const std::array<int32_t, kBuffIdCount> kBuffIconArtTable = BuildArtTable();

// Not owned. The bar registers itself when built and takes itself out when destroyed.
BuffIconBar* g_buffIconBar = nullptr;

}  // namespace

int32_t GetBuffIconGumpId(int32_t buffId) {
    // Ids outside the table get the same -1 as ids without an art, so callers have one case to
    // test.
    if (buffId < 0 || buffId >= kBuffIdCount) {
        return -1;
    }
    return kBuffIconArtTable[static_cast<size_t>(buffId)];
}

BuffIconBar* GetBuffIconBar() {
    return g_buffIconBar;
}

void SetBuffIconBar(BuffIconBar* bar) {
    g_buffIconBar = bar;
}
