// The house designer's own state, shared by the files that make up the designer: the house, its
// tool, floors, highlights, virtual floor tiles and counts.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "windows/world/house/house_design_entry.h"
#include "windows/world/house/house_design_item.h"
#include "windows/world/house/house_placement_grid.h"

class CDrawObject;
class CItem;
class CStaticItem;

inline constexpr uint8_t kDrawStyleHidden = 4;
inline constexpr uint8_t kDrawStyleTranslucent = 8;

inline constexpr int32_t kBaseZUnset = -999;
inline constexpr uint16_t kPlainFloorTile = 12788;
inline constexpr int32_t kHighlightReplace = 52;
inline constexpr int32_t kHighlightErase = 38;
inline constexpr int32_t kIllegalHue = 43;

struct HouseDesignerState {
    std::unique_ptr<CHousePlacementGrid> grid;
    int32_t tool = -1;
    int32_t selectedGraphic = -1;
    int32_t baseZ = kBaseZUnset;
    std::array<int32_t, 4> floorDisplay{};
    uint32_t houseSerial = 0;
    std::vector<HouseDesignEntry> highlights;
    std::vector<CHouseDesignItem*> designItems;
    CHouseDesignItem* hoveredItem = nullptr;
    int32_t savedHue = 81;
    int32_t componentCount = 0;
    int32_t doorCount = 0;
    int32_t shownComponentCount = -1;
    int32_t shownDoorCount = -1;
    int32_t roofZ = 0;
    bool roofMode = false;
    std::array<int32_t, 4> boundsCache{};
    // The floor display styles of the house's components that are not drawn normally.
    std::unordered_map<const CStaticItem*, uint8_t> drawStyles;
    // The cursor feedback's last cell and last object under the erase cursor.
    int32_t lastCellX = -1, lastCellY = -1;
    const CDrawObject* lastPicked = nullptr;
};

HouseDesignerState& DesignerState();

// The designed house when it is known and has a component list bound to it; else null.
CItem* DesignedHouse();
// The player's z (0 without a player).
int32_t PlayerZ();
// x in the low, y in the high 16 bits.
uint32_t PackHouseXY(int32_t x, int32_t y);
// The house stands again where it stands, so that its changed components enter the world grid.
void PlaceHouseAgain(CItem* house);
// Sends 0xD7 with the player's serial and 32-bit arguments; nothing without a player.
void SendDesignCommand(uint16_t subCommand, std::initializer_list<int32_t> arguments = {});
// Whether the z lies in [low, high] with the roof shifts: 6 lower for a low roof, 3 for a roof.
bool InShiftedRange(int32_t z, uint16_t graphic, int32_t low, int32_t high);
// The graphic belongs to a line of the stairs table.
bool IsStairsGraphic(int32_t graphic);
// Stair piece kind: 0 the block, 1..4 the four stair pieces, -1 the line's other pieces, -2 a
// graphic of no stairs line.
int32_t GetStairPieceKind(int32_t graphic);
// The current floor's low z, 0 while the base is not known.
int32_t FloorLowZ();
// The erase tool's z range: the current floor's, floors 0 and 1 sharing base z to base z + 26.
void GetEraseRange(int32_t& low, int32_t& high);
// The roof z a placed piece gets in roof mode (3 lower for a low roof).
int32_t RoofPlacementZ(int32_t graphic);
// Destroys the virtual floor tiles (not while the program shuts down) and forgets the hovered one.
void DestroyDesignItems();
// The component and its highlight redrawn.
void RedrawComponent(const HouseDesignEntry& worldEntry);
// The cursor's map cell, the mouse shifted by the view z offset; false off the map.
bool CursorCell(int32_t& x, int32_t& y);
