// The object manager: the client's copy of the server's world objects, keyed by serial. Packet
// handlers hand it object records; it finds the object or makes one of the right class,
// updates it, places it in the world or in a container, and destroys what leaves the update
// range. It owns every world object: windows, texts and lists hold serials or clear their
// pointers when an object goes. It also runs the world upkeep of every 75 ms tick.
#pragma once

#include <cstdint>

class CItem;
class CStaticItem;

// An object record of the world item, mobile-incoming and mobile-moving packets. A graphic of
// 0x4000 or more names a multi (its id is graphic - 0x4000).
struct ObjectRecord {
    uint32_t serial = 0;
    uint32_t graphic = 0;
    int32_t increment = 0;
    uint32_t amount = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    uint32_t direction = 0;  // bit 7 running for mobiles
    uint32_t hue = 0;
    uint32_t statusFlags = 0;
};

// A contained-item record of the container content packets.
struct ContainedItemRecord {
    uint32_t serial = 0;
    uint32_t graphic = 0;
    int32_t increment = 0;
    uint32_t amount = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t containerSerial = 0;
    uint32_t hue = 0;
};

// Start-up after the data files: the world lists are cleared and the tile data read; the exit
// list frees the tables again (and, once no object lives, the pool blocks).
void InitWorldObjects();
void FreeWorldObjectTables();

// The class a new object of a record gets: a mobile for a serial without the item bit, a corpse
// for graphic 0x2006, then a map item, a spellbook, a container or a pooled item by the
// graphic's tile flags and spellbook kind.
CItem* CreateObjectByClassRule(uint32_t serial, uint32_t graphic, int32_t increment);

// Creates or updates the object of a record; null when the object ended up destroyed (outside
// the update range).
CItem* CreateOrUpdateWorldObject(const ObjectRecord& record);
// Puts a new object for the record into its container. Nothing happens for an unknown
// container, one that is not a container, or a record whose item would contain its own
// container; null then.
CItem* AddItemToContainer(const ContainedItemRecord& record);
// Before a server change or a new login: everything goes but the player and what it wears on
// layers 26..29.
void RemoveAllWorldObjects();

// The full teardown: raised while every window is deleted at once and on the return to the
// main menu. Objects detached or destroyed meanwhile neither tell their windows nor delete
// them (the teardown deletes them all); they still leave every list, so nothing dangles.
void SetFullTeardown(bool on);
bool IsFullTeardown();

// The world's upkeep step of the game tick: ranged components by distance, objects outside the
// update range destroyed, mobiles and the player moved and animated, animated tiles stepped.
void UpdateWorldObjects();
// The range part of the upkeep alone, when the update range shrinks.
void RemoveOutOfRangeObjects();

// From the world list's tail, the first object at (x, y) whose z is at most z and whose top
// (z + height) is above it.
CStaticItem* FindWorldObjectAt(int32_t x, int32_t y, int32_t z);
// The highest standing height in a cell: the land, raised by every shown object there.
int32_t GetTopZAt(int32_t x, int32_t y);
