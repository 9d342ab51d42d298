// Where a released item goes: onto the ground of the world view (range, line of sight, the
// drop height from land corners or a surface, impassable objects), onto stacks, containers and
// mobiles, into worn containers and onto paperdoll slots, onto labelled objects, into container
// windows and spellbooks; everything else keeps the item in hand with the refusal sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "drag_fixture.h"
#include "gfx/world/world_grid.h"
#include "gump/core/container_tables.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"

namespace drag_test {
namespace {

// Lifts an item beside the player, releases it at a screen point and checks what follows. A
// release has three outcomes: a request is sent and the drag ends, the item stays in hand with the
// refusal sound, or it stays in hand quietly. The tests read these from the bytes in sent, the
// drag gump and TakeRefusal. They clear sent after the lift, so that only the release's own bytes
// are compared. Cases that loop end by destroying the drag gump and clearing the held item,
// because a refused item would otherwise still be in hand at the next lift.
constexpr uint32_t kHeld = 0x40000010;

// 0x08 with the held item's serial.
Bytes DropBytes(uint32_t serial, uint16_t x, uint16_t y, uint8_t z, uint32_t container) {
    // Coordinates go high byte first. A container of 0xFFFFFFFF means the ground; a drop into
    // something that leaves the place open carries 0xFFFF for both x and y, and 0 for z.
    Bytes b{0x08};
    for (uint8_t v : SerialBytes(serial))
        b.push_back(v);
    b.push_back(static_cast<uint8_t>(x >> 8));
    b.push_back(static_cast<uint8_t>(x));
    b.push_back(static_cast<uint8_t>(y >> 8));
    b.push_back(static_cast<uint8_t>(y));
    b.push_back(z);
    for (uint8_t v : SerialBytes(container))
        b.push_back(v);
    return b;
}

using DragDrop = DragTest;

TEST_F(DragDrop, TheGroundTakesTheItemWithinThreeTilesAtItsHeight) {
    struct Case {
        const char* what;
        // Offsets from the player's tile. The range is counted on each axis separately: (3, -3) is
        // accepted although the two add up to six, and (4, 0) is not.
        int32_t dx, dy;
        bool sent;
        // Signed, as heights can be negative. Corners -7 and 2 add up to -5, and half of that
        // truncates to -2, where rounding down would give -3; in the request it becomes the byte
        // 0xFE. Refused cases don't read it.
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
        // The last object in the cell's list is drawn in front, so aiming at it makes the table
        // case hit the table and not the land beneath it.
        for (CDrawObject* o = GridCellHead(GridCellIndex(x, y)); o; o = o->next) {
            target = o;  // the front-most object of the tile
        }
        ASSERT_NE(target, nullptr);
        ScreenPointOn(target, sx, sy);
        ReleaseAt(sx, sy);
        if (c.sent) {
            EXPECT_EQ(sent, (std::vector<Bytes>{DropBytes(kHeld, static_cast<uint16_t>(x),
                                                          static_cast<uint16_t>(y),
                                                          static_cast<uint8_t>(c.z), 0xFFFFFFFF)}));
            EXPECT_EQ(GetDragGump(), nullptr) << "the drag ends with the request";
            EXPECT_FALSE(GetHeldItem().held);
            EXPECT_FALSE(TakeRefusal());
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_NE(GetDragGump(), nullptr) << "the item stays in hand";
            EXPECT_TRUE(GetHeldItem().held);
            EXPECT_TRUE(TakeRefusal());
        }
        // Matters after a refusal, when the drag is still going on.
        DestroyDragGump();
        ClearHeldItem();
    }
}

TEST_F(DragDrop, AnObjectUnderThePointTakesTheItemByItsKind) {
    constexpr uint32_t kTarget = 0x40000020;
    struct Case {
        const char* what;
        uint16_t heldGraphic;
        uint16_t targetGraphic;
        // Reach is tested before kind matters: the box at (4, 4) is refused although the same box
        // at (-1, 1) takes the item.
        int32_t dx, dy;
        // The first two cases differ only in this hue, so it alone turns a joined stack into a
        // refusal.
        uint16_t targetHue;
        bool refused;
        // A container gets the item without a place (0xFFFF, 0xFFFF). A stack gets its own x and
        // y, with its serial in the container field.
        bool intoContainer;  // else onto the target's place
    } cases[] = {
        {"a stack of the same graphic and hue", kBottle, kBottle, -1, 0, 0, false, false},
        {"a stack of another hue", kBottle, kBottle, -1, 0, 0x21, true, false},
        {"a stack the held item cannot join", kApple, kBottle, -1, 0, 0, true, false},
        {"a container on the ground", kApple, kBox, -1, 1, 0, false, true},
        {"an object out of reach", kApple, kBox, 4, 4, 0, true, false},
        {"an object that is no surface", kApple, kApple, -1, 0, 0, true, false},
    };
    // The last case drops an apple on an apple: an equal graphic is not enough to join a stack,
    // and an apple offers no surface to stand on either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItem* target =
            Item(kTarget, c.targetGraphic, kPlayerX + c.dx, kPlayerY + c.dy, 0, 5, c.targetHue);
        Lift(Item(kHeld, c.heldGraphic, kPlayerX + 1, kPlayerY + 1, 0, 3));
        ASSERT_NE(GetDragGump(), nullptr);
        sent.clear();
        int32_t sx, sy;
        ScreenPointOn(target, sx, sy);
        ReleaseAt(sx, sy);
        if (c.refused) {
            EXPECT_TRUE(sent.empty());
            EXPECT_NE(GetDragGump(), nullptr);
            EXPECT_TRUE(TakeRefusal());
        } else if (c.intoContainer) {
            EXPECT_EQ(sent, (std::vector<Bytes>{DropBytes(kHeld, 0xFFFF, 0xFFFF, 0, kTarget)}));
            EXPECT_EQ(GetDragGump(), nullptr);
        } else {
            EXPECT_EQ(sent, (std::vector<Bytes>{DropBytes(kHeld, static_cast<uint16_t>(target->x),
                                                          static_cast<uint16_t>(target->y), 0,
                                                          kTarget)}));
            EXPECT_EQ(GetDragGump(), nullptr);
        }
        DestroyDragGump();
        ClearHeldItem();
        // The cases share one target serial, so the object must go before the next case creates
        // its own.
        target->Destroy();
    }
}

TEST_F(DragDrop, WindowsTakeTheItemByTheirKindAndTheRestRefuseOrIgnoreIt) {
    constexpr uint32_t kBag = 0x40000030, kBook = 0x40000031, kMobile = 0x00000055;
    CItem* bag = Item(kBag, kBox, kPlayerX - 1, kPlayerY);
    CItem* farBag = Item(0x40000032, kBox, kPlayerX + 6, kPlayerY);
    CItem* book = Item(kBook, kBox, kPlayerX, kPlayerY - 1);
    CMobile* mobile = scene.Mobile(kMobile, 400, kPlayerX + 1, kPlayerY);
    const int32_t gumpId = ContainerGumpForGraphic(kBox);
    const Rect area = ContainerItemArea(gumpId);
    // The middle of the item area, in the window's own coordinates. For edges at 44 and 144 it is
    // 94, and a 44 wide picture centred there starts at 72. The expected place holds only while
    // the area is at least 44 wide and high; in a smaller one the picture would be pushed back
    // inside.
    const struct {
        int32_t x, y;
    } inside{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    auto* container = new CContainerGump(0, 0, nullptr, bag, 1, 0, 0, gumpId, 0);
    // Large enough to cover the item area with a margin of 10, so that the points aimed at lie on
    // the window.
    Place(container, 20, 20, std::max(area.right, 44) + 10, std::max(area.bottom, 44) + 10);
    auto* farContainer = new CContainerGump(0, 0, nullptr, farBag, 1, 0, 0, 9, 0);
    Place(farContainer, 260, 20, 60, 60);
    auto* spellbook = new CSpellbookGump(0, 0, book);
    Place(spellbook, 330, 20, 100, 100);
    auto* label = new CNameLabelGump(mobile);
    Place(label, 440, 20, 142, 20);
    auto* goneLabel = new CNameLabelGump(nullptr);
    // A serial that no object in this test has, so the label refers to nothing that could take the
    // item.
    goneLabel->labelledSerial = 0x40000099;
    Place(goneLabel, 440, 60, 142, 20);
    auto* plain = new CGump();
    Place(plain, 260, 300, 50, 50);

    struct Case {
        const char* what;
        uint16_t held;
        // Screen points. The container window stands at (20, 20), hence the 20 added to its local
        // points, while the request carries the local ones.
        int32_t sx, sy;
        // Empty when nothing is sent. With refused false as well, the release is ignored without a
        // sound, and the item still stays in hand.
        std::vector<Bytes> sent;
        bool refused;
    } cases[] = {
        // The 44 x 44 picture centred on the point: its top-left 22 up and left of it.
        {"a container window",
         kApple,
         20 + inside.x,
         20 + inside.y,
         {DropBytes(kHeld, static_cast<uint16_t>(inside.x - 22),
                    static_cast<uint16_t>(inside.y - 22), 0, kBag)},
         false},
        // Near the area's corner the picture is kept inside it.
        {"a container window's corner",
         kApple,
         20 + area.left,
         20 + area.top,
         {DropBytes(kHeld, static_cast<uint16_t>(area.left), static_cast<uint16_t>(area.top), 0,
                    kBag)},
         false},
        {"a container window out of reach", kApple, 290, 50, {}, true},
        {"a spellbook with a scroll",
         kScroll,
         370,
         70,
         {DropBytes(kHeld, 0xFFFF, 0xFFFF, 0, kBook)},
         false},
        {"a spellbook with anything else", kApple, 370, 70, {}, true},
        {"a mobile's name label",
         kApple,
         500,
         30,
         {DropBytes(kHeld, 0xFFFF, 0xFFFF, 0, kMobile)},
         false},
        {"the label of an object that is gone", kApple, 500, 70, {}, false},
        {"a window that takes no drops", kApple, 280, 320, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lift(Item(kHeld, c.held, kPlayerX + 1, kPlayerY + 1));
        ASSERT_NE(GetDragGump(), nullptr);
        sent.clear();
        ReleaseAt(c.sx, c.sy);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(GetDragGump() == nullptr, !c.sent.empty()) << "a request ends the drag";
        EXPECT_EQ(TakeRefusal(), c.refused);
        DestroyDragGump();
        ClearHeldItem();
    }
}

TEST_F(DragDrop, ThePaperdollTakesTheItemIntoAWornContainerOrOntoTheHighlightedSlot) {
    constexpr uint32_t kWornBag = 0x40000040;
    CItem* bag = CreateObjectByClassRule(kWornBag, kBox, 0);
    bag->EquipOnMobile(g_Player, 6);  // a side slot of the player's own paperdoll
    auto* paperdoll = new CPaperdollGump(0, 0, nullptr, g_Player, 1, 0, 0);
    Place(paperdoll, 300, 100, 200, 250);
    // A point on the side slot that holds the bag: (10, 85) inside the window, (310, 185) on the
    // screen.
    const int32_t slotX = 300 + 10, slotY = 100 + 85;

    Lift(Item(kHeld, kShirt, kPlayerX + 1, kPlayerY + 1));
    ui.MoveMouse(400, 300);
    // The highlight is looked for only after a tick with the pointer over the figure.
    ui.Tick();
    EXPECT_EQ(paperdoll->highlightedLayer, 5) << "the shirt's layer is free";
    sent.clear();
    ui.MoveMouse(slotX, slotY);
    ReleaseAt(slotX, slotY);
    // The shirt's layer was highlighted just before, yet the slot under the pointer decides: the
    // shirt goes into the bag and is not worn.
    EXPECT_EQ(sent, (std::vector<Bytes>{DropBytes(kHeld, 0xFFFF, 0xFFFF, 0, kWornBag)}));
    EXPECT_EQ(paperdoll->highlightedLayer, -1) << "the highlight goes with the drag";
    EXPECT_EQ(GetDragGump(), nullptr);

    Lift(Item(kHeld, kShirt, kPlayerX + 1, kPlayerY + 1));
    // The first drop cleared the highlight, so the pointer has to rest on the figure again before
    // the release can use it.
    ui.MoveMouse(400, 300);
    ui.Tick();
    sent.clear();
    ReleaseAt(400, 300);
    // The wear request: 0x13, the item's serial, the layer and the serial of the mobile that is to
    // wear it.
    Bytes wear{0x13};
    for (uint8_t v : SerialBytes(kHeld))
        wear.push_back(v);
    wear.push_back(5);
    for (uint8_t v : SerialBytes(g_Player->serial))
        wear.push_back(v);
    EXPECT_EQ(sent, (std::vector<Bytes>{wear}));
    EXPECT_EQ(paperdoll->highlightedLayer, -1);
    EXPECT_EQ(GetDragGump(), nullptr);

    // An apple is worn nowhere: released on the figure it stays in hand, quietly.
    Lift(Item(kHeld, kApple, kPlayerX + 1, kPlayerY + 1));
    sent.clear();
    ReleaseAt(400, 300);
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(GetDragGump(), nullptr);
    // Unlike a drop out of reach on the ground, this one plays no refusal sound.
    EXPECT_FALSE(TakeRefusal());
}

}  // namespace
}  // namespace drag_test
