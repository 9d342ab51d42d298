/*
 * Sets up a small game world for a test and takes it down again. The world lives in globals, so
 * only one fixture may exist at a time and the destructor has to put back what the next test
 * expects. Item, Mobile and Contained fill a record and pass it to the client's own creation
 * functions. Time moves only through Advance, which Upkeep repeats with a world update after each
 * step.
 */
#include "testkit/world_fixture.h"

#include "app/shell/game_tick.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "testkit/tiledata_writer.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace testkit {

// Ids not listed here get blank records from Build. Each call returns a copy, so a test may edit
// its bytes without touching the shared ones.
std::vector<uint8_t> WorldTiledata() {
    // Built once: every fixture writes the same megabyte.
    static const std::vector<uint8_t> bytes =
        TiledataWriter()
            .Item(kTileBottle,
                  {.flags = 0x800 | 0x4000, .weight = 1, .height = 2, .name = "bottle%s%"})
            .Item(kTileLoaf,
                  {.flags = 0x800 | 0x4000, .weight = 1, .height = 1, .name = "loa%ves/f%"})
            .Item(kTileApple, {.flags = 0x8000, .weight = 1, .height = 4, .name = "apple"})
            .Item(kTileHeavy, {.flags = 0xC000, .weight = 200, .height = 5, .name = "anvil"})
            .Item(kTileBox, {.flags = 0x200000, .weight = 3, .height = 3, .name = "box"})
            .Item(kTileMap, {.flags = 0x100000 | 0x200000, .weight = 1, .name = "map"})
            .Item(kTileLamp, {.flags = 0x800000, .weight = 2, .light = 5, .name = "lamp"})
            .Item(kTileFountain, {.flags = 0x1000000, .weight = 255, .name = "fountain"})
            .Item(kTileTree, {.flags = 0x20000, .weight = 255, .height = 20, .name = "tree"})
            .Item(kTileSpellbook, {.flags = 0x200000, .weight = 3, .name = "spellbook"})
            .Item(kTileCoin, {.flags = 0x800, .weight = 0, .name = "gold coin%s%"})
            .Item(kTileVendorStock, {.flags = 0x200000, .weight = 255, .name = "stock"})
            .Item(kTileGameBoard, {.flags = 0x200000, .weight = 3, .name = "board"})
            .Item(kTileBridge, {.flags = 0x400, .weight = 255, .height = 10, .name = "bridge"})
            .Build();
    return bytes;
}

WorldFixture::WorldFixture() {
    // Written first, so the file is in place before any of the set-up below could read it.
    dir.Write("tiledata.mul", WorldTiledata());
    SampleTickClock();
    InitWorldObjects();
    // The centre has to be set before the grid is recentred, since the grid window is laid around
    // it.
    SetViewCentre(kCentreX, kCentreY, 0, -1);
    // The grid window around the centre, as the login's first placement leaves it.
    RecentreWorldGrid();
    // Creates the object behind g_Player, which the next lines dereference.
    CreatePlayerMobile();
    g_Player->SetSerial(kPlayerSerial);
    g_Player->SetGraphic(400);
    // Packs x into the low 16 bits and y into the high 16: x 1000 and y 1001 would give
    // 0x03E903E8. Both must lie within 0 to 65535.
    g_Player->PlaceInWorld(
        static_cast<uint32_t>(kCentreX) | (static_cast<uint32_t>(kCentreY) << 16), 0);
}

WorldFixture::~WorldFixture() {
    RemoveAllWorldObjects();
    DestroyPlayerMobile();
    // Takes the head until the list is empty, which relies on Destroy unlinking the object;
    // otherwise the loop would not end.
    while (CItem* o = GetWorldObjectList()) {
        o->Destroy();
    }
    ClearDyingMobiles();
    ClearWorldLists();
    FreeWorldObjectTables();
    ResetTerrainCache();
    ResetWorldGrid();
    SetViewCentre(0, 0, 0, -1);
    // A walk scrolls the view; the next test starts unscrolled.
    SetScroll(0, 0);
    // Drops a random source a test may have installed, so it cannot carry over into the next one.
    SetIdleRandomSource(nullptr);
    g_AttackWarning = 1;
}

CItem* WorldFixture::Item(uint32_t serial, uint32_t graphic, int32_t x, int32_t y, int32_t z,
                          uint32_t amount, uint32_t hue, uint32_t flags) {
    ObjectRecord r;
    r.serial = serial;
    r.graphic = graphic;
    r.amount = amount;
    r.x = x;
    r.y = y;
    r.z = z;
    r.hue = hue;
    r.statusFlags = flags;
    // Record fields not set here, such as the direction, keep their defaults.
    return CreateOrUpdateWorldObject(r);
}

CMobile* WorldFixture::Mobile(uint32_t serial, uint32_t body, int32_t x, int32_t y, int32_t z,
                              uint32_t direction) {
    ObjectRecord r;
    r.serial = serial;
    r.graphic = body;
    r.x = x;
    r.y = y;
    r.z = z;
    r.direction = direction;
    CItem* o = CreateOrUpdateWorldObject(r);
    // Null means either that no object came back or that it is not a mobile. The check is what
    // makes the cast valid.
    return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

CItem* WorldFixture::Contained(uint32_t serial, uint32_t graphic, uint32_t containerSerial,
                               int32_t x, int32_t y, uint32_t amount) {
    ContainedItemRecord r;
    r.serial = serial;
    r.graphic = graphic;
    r.amount = amount;
    r.x = x;
    r.y = y;
    r.containerSerial = containerSerial;
    return AddItemToContainer(r);
}

void WorldFixture::Advance(uint32_t ms) {
    // The clock moves before it is sampled; the other way round, the game would still see the old
    // time.
    clock.Advance(ms);
    SampleTickClock();
}

void WorldFixture::Upkeep(int32_t ticks) {
    for (int32_t i = 0; i < ticks; ++i) {
        // Each round is 75 ms, so Upkeep(4) covers 300 ms. Zero or negative ticks do nothing.
        Advance(75);
        UpdateWorldObjects();
    }
}

}  // namespace testkit
