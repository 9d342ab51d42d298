// Where a released item goes: onto the ground of the world view (range, line of sight, the
// drop height from land corners or a surface, impassable objects), onto stacks, containers and
// mobiles, into worn containers and onto paperdoll slots, onto labelled objects, into container
// windows and spellbooks; everything else keeps the item in hand with the refusal sound.
#include <gtest/gtest.h>

#include "drag_fixture.h"
#include "gfx/world/world_grid.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "windows/character/container_gump.h"
#include "windows/character/paperdoll_gump.h"
#include "windows/character/spellbook_gump.h"
#include "windows/world/name_label_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"

namespace drag_test {
namespace {

constexpr uint32_t kHeld = 0x40000010;

// 0x08 with the held item's serial.
Bytes DropBytes(uint32_t serial, uint16_t x, uint16_t y, uint8_t z, uint32_t container) {
    Bytes b{0x08};
    for (uint8_t v : SerialBytes(serial)) b.push_back(v);
    b.push_back(static_cast<uint8_t>(x >> 8));
    b.push_back(static_cast<uint8_t>(x));
    b.push_back(static_cast<uint8_t>(y >> 8));
    b.push_back(static_cast<uint8_t>(y));
    b.push_back(z);
    for (uint8_t v : SerialBytes(container)) b.push_back(v);
    return b;
}

using DragDrop = DragTest;

TEST_F(DragDrop, TheGroundTakesTheItemWithinThreeTilesAtItsHeight) {
    struct Case {
        const char* what;
        int32_t dx, dy;
        bool sent;
        int8_t z;
    } cases[] = {
        {"flat grass beside the player", -1, -1, true, 0},
        {"corners -7 and 2: the mean truncates toward zero", 1, 0, true, -2},
        {"the table's top", 0, 2, true, 3},
        {"three tiles away on both axes", 3, -3, true, 0},
        {"four tiles away", 4, 0, false, 0},
        {"behind the wall two tiles up", 0, -3, false, 0},
        {"onto the wall itself", 2, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        Lift(Item(kHeld, kApple, kPlayerX + 1, kPlayerY + 1));
        ASSERT_NE(GetDragGump(), nullptr);
        sent.clear();
        const int32_t x = kPlayerX + c.dx, y = kPlayerY + c.dy;
        int32_t sx = 0, sy = 0;
        CDrawObject* target = nullptr;
        for (CDrawObject* o = GridCellHead(GridCellIndex(x, y)); o; o = o->next) {
            target = o;  // the front-most object of the tile
        }
        ASSERT_NE(target, nullptr);
        ScreenPointOn(target, sx, sy);
        ReleaseAt(sx, sy);
        if (c.sent) {
            EXPECT_EQ(sent, (std::vector<Bytes>{DropBytes(kHeld, static_cast<uint16_t>(x),
                                                           static_cast<uint16_t>(y),
                                                           static_cast<uint8_t>(c.z),
                                                           0xFFFFFFFF)}));
            EXPECT_EQ(GetDragGump(), nullptr) << "the drag ends with the request";
            EXPECT_FALSE(GetHeldItem().held);
            EXPECT_FALSE(TakeRefusal());
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_NE(GetDragGump(), nullptr) << "the item stays in hand";
            EXPECT_TRUE(GetHeldItem().held);
            EXPECT_TRUE(TakeRefusal());
        }
        DestroyDragGump();
        ClearHeldItem();
    }
}

}  // namespace
}  // namespace drag_test
