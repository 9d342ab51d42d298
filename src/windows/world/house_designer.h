// The house designer: the state of customising a house (the house, its floors and tools) and the
// refreshes a new design of that house asks of it.
#pragma once

#include <cstdint>

class CStaticItem;
struct HouseDesignComponent;

struct CHouseDesigner {
    // While a house is customised, the player stands within it and a tool is chosen.
    static bool IsDesigning();
    // The serial of the house being customised (0 for none).
    static uint32_t GetHouseSerial();
    // The tool mode (0..4) and the current floor.
    static int32_t GetToolMode();
    static int32_t GetCurrentFloor();
    // The height range of a floor (-1: the current floor); (0, 0) while the base is not set.
    static void GetFloorZRange(int32_t& low, int32_t& high, int32_t floor);
    // Whether the current tool's component may go at the cell.
    static bool CanPlaceAt(int32_t x, int32_t y);
    static void RefreshFloorDisplay();
    static void CountComponents();
    static void RebuildDesignItems();
    // The server's designer actions: customising a house begins and ends, and a component is
    // added to or removed from the house being customised.
    static void BeginDesign(uint32_t houseSerial);
    static void EndDesign();
    static void AddComponentToMulti(uint32_t houseSerial, const HouseDesignComponent& component);
    static void RemoveComponentFromMulti(uint32_t houseSerial,
                                         const HouseDesignComponent& component);
    // Shows the design's components of the current floor and hides the others.
    static void UpdateComponentVisibility();
    // While designing: an object that is neither a placement preview nor part of the house and
    // lies more than 5 above the player.
    static bool ShouldHideObject(const CStaticItem* object);
};

// The roof pieces that sit 3 lower than the other pieces of their level.
bool IsLowRoofGraphic(uint32_t graphic);
