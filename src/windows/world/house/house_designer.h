// The house designer: the state of customising a house (the house, its floors and tools) and the
// refreshes a new design of that house asks of it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

class CDrawObject;
class CHouseComponentTable;
class CHouseDesignGump;
class CHousePlacementGrid;
class CItem;
class CStaticItem;
struct HouseDesignComponent;
struct HouseDesignEntry;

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
    // The placement grid of the house being customised; null outside design mode and when the
    // house's bounds could not be read.
    static CHousePlacementGrid* GetPlacementGrid();
    // The tool window while it is open, else null; Refresh rebuilds it when open.
    static CHouseDesignGump* GetToolWindow();
    static void RefreshToolWindow();

    // The tools: -1 none (design mode is not active), 0 a piece, 1 erase, 2 a wall piece, 3 a
    // staircase, 4 a stair piece in front of the house, 5 pick, 6 idle. Setting -1 shows every
    // component normally again and forgets the house.
    static void SetTool(int32_t mode);
    // The chosen component graphic (for the staircase tool its multi id); -1 for none.
    static int32_t GetSelectedGraphic();
    static void SetSelectedGraphic(int32_t graphic);
    static void SetHouseSerial(uint32_t serial);
    // While the tool window shows roof pieces: placed pieces go at the roof height.
    static void SetRoofMode(bool on);
    static bool IsRoofMode();
    // The floor buttons (1..4): the server is told, and every floor is shown normally.
    static void SelectFloor(int32_t floor);
    // A house has 3 floors, 4 when it is 14 or more cells wide or deep.
    static int32_t GetFloorCount();
    // The floor display states (0..6) of floors 1..4: which of the floor's tall and flat pieces
    // are drawn translucent or not at all.
    static void CycleFloorDisplayState(int32_t floor);
    static int32_t GetFloorDisplayState(int32_t floor);
    static void ResetFloorDisplayStates();
    // Applies a state to the floor's components (floor -1: the current floor), or with `all` to
    // every component of the house.
    static void SetFloorDisplayState(int32_t floor, int32_t state, bool all = false);
    // The roof height buttons (+3, -3): -3..12, shown as level 1..6.
    static void AdjustRoofHeight(int32_t step);
    static int32_t GetRoofZ();
    static int32_t GetRoofLevel();
    // The menu's commands to the server. Commit is refused while the grid finds an illegal piece
    // (or there is no grid to check the design with).
    static void Backup();
    static void Restore();
    static void Synch();
    static void Clear();
    static void Commit();
    static void Revert();
    // The tool window closed: the design ends and the server is told once.
    static void LeaveDesign();
    // Arming a tool starts the designer's own target cursor (and the piece's preview).
    static void ArmPiecePlacement();
    static void ArmErase();
    static void ArmPick();
    static void ArmStairsPlacement();
    static void DisarmTool();
    // True once, with the counts remembered, when the component or door count changed since the
    // tool window last showed them.
    static bool HaveCountsChanged();
    static int32_t GetComponentCount();
    static int32_t GetDoorCount();
    // The budgets and the cost the tool window shows.
    static int32_t GetMaxComponents();
    static int32_t GetMaxDoors();
    static int32_t GetDesignCost();
    // The house item whose bounds hold the cell, or null.
    static CItem* FindHouseAt(int32_t x, int32_t y);
    // World bounds of a house (serial 0: the designed one, cached), max y one past the last row.
    static bool GetHouseBounds(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY,
                               uint32_t serial = 0);
    // The offsets' bounds of a multi's records; unless exact, max y one further.
    static bool GetMultiBounds(uint32_t multiId, bool exact, int32_t& minX, int32_t& minY,
                               int32_t& maxX, int32_t& maxY);
    // The drawing hooks: a hue for a component while a tool is active (-1 for none), and the
    // vertical shift of the placement preview from the plane the player stands on.
    static int32_t GetComponentHue(const CStaticItem* object);
    static int32_t GetViewZOffset();
    // How a component is drawn by its floor's display state: 8 translucent, 4 not at all, 0 as
    // it is.
    static uint8_t GetDrawStyle(const CStaticItem* object);
    // The virtual floor tiles of the upper floors.
    static void AddDesignItem(int32_t x, int32_t y, int32_t z);
    static void RemoveDesignItemAt(int32_t x, int32_t y, int32_t z);
    static void ClearHighlights();
    // The highlighted components (world coordinates) and the tile under the cursor.
    static std::span<const HouseDesignEntry> GetHighlights();
    static const CStaticItem* GetHoveredDesignItem();
    static size_t CountDesignItems();

    // The placement and erase rules.
    // Whether some component of the house in the box (inclusive) is of a requested kind.
    static bool AnyComponentInBox(bool tall, bool flat, bool stairs, int32_t x0, int32_t y0,
                                  int32_t z0, int32_t x1, int32_t y1, int32_t z1);
    // Cursor feedback: the pieces a placement would replace or the erase target, in highlight
    // hues, and the preview's hue; unchanged cursor cells cost nothing unless forced.
    static void UpdatePreviewAtCursor(bool force);
    // The click actions of the designer's target cursor.
    static void PlacePieceAtCursor(CItem* house);
    static void PlaceStairsAtCursor(CItem* house);
    static void EraseObject(CItem* house, CDrawObject* object);

    // The seven component tables: loaded again at every start of design mode, so edited files
    // take effect; a file that is missing gives an empty table.
    static void LoadComponentTables();
    static void FreeComponentTables();
    // The table of a type (1..7); null before loading or for another type.
    static const CHouseComponentTable* GetComponentTable(int32_t type);

    // Queries over the tables. Pages fill 16 cells of graphics and give the number the page has
    // (8 or 16); category -1 asks for the overview of the walls, misc or roof sets, whose
    // counts are then the number of overview pages.
    using PageCells = std::array<int32_t, 16>;
    static int32_t CountWallEntries(int32_t category);
    static int32_t CountMiscEntries(int32_t category);
    static int32_t CountRoofEntries(int32_t category);
    static int32_t CountStairsEntries();
    // Lines of the floors, doors, stairs or teleporters table (type 2, 3, 4 or 6).
    static int32_t CountTableEntries(int32_t type);
    static int32_t FillWallPage(int32_t category, int32_t page, bool alternate, PageCells& cells,
                                int32_t& trailing, PageCells& tooltips);
    static int32_t FillMiscPage(int32_t category, int32_t page, PageCells& cells, int32_t& trailing,
                                PageCells& tooltips);
    static int32_t FillRoofPage(int32_t category, int32_t page, PageCells& cells, int32_t& trailing,
                                PageCells& tooltips);
    // The stairs line's pieces, or with `staircases` its four whole staircase multis.
    static int32_t FillStairsPage(int32_t entryId, PageCells& cells, bool staircases,
                                  int32_t& trailing);
    static int32_t FillTablePage(int32_t entryId, int32_t type, PageCells& cells,
                                 int32_t& trailing);
    // The staircase multi of a cell of the stairs line's staircase page; 0 past cell 15.
    static int32_t GetStairsMultiId(int32_t cell, int32_t entryId);
    // Names the roof pieces of a roof set's page; cells not named stay as they were.
    static void GetRoofPieceTooltips(int32_t category, int32_t page, PageCells& tooltips);
    // The first table (in type order 1..7) listing the graphic: its type, the line's category
    // and id, and whether it matched among the wall alternates.
    static bool FindComponentByGraphic(int32_t graphic, int32_t& type, int32_t& category,
                                       int32_t& id, bool& alternate);
    // One of the graphics of a doors or teleporters line.
    static bool IsDoorOrTeleporterGraphic(int32_t graphic);
};

// The roof pieces that sit 3 lower than the other pieces of their level.
bool IsLowRoofGraphic(uint32_t graphic);

// The designer's target cursor: a click in the world acts by the tool (the world view calls it
// with no object for a press while a piece tool is armed).
void HouseDesignTargetCallback(CDrawObject* object);
