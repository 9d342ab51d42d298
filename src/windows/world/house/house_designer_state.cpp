// The house designer's state: the house being designed and its bounds, the player's floor and
// the floors' heights, the tool, the floor display states, the roof height and the drawing hooks.
#include "windows/world/house/house_designer_state.h"

#include <algorithm>
#include <vector>

#include "gfx/world/world_view.h"
#include "net/handlers/encoded_command.h"
#include "windows/world/house/house_component_table.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_pieces.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

// z at or above each threshold over the base is the next floor.
constexpr std::array<int32_t, 4> kFloorThresholds = {7, 27, 47, 67};

// The draw style of a component in a floor display state.
uint8_t StyleFor(int32_t state, bool tall) {
    // The row is the display state, the first column is for tall pieces and the second for the
    // rest. State 3 draws tall pieces normally and the others translucent; state 6 hides both.
    constexpr std::array<std::array<uint8_t, 2>, 7> kStyles = {{
        {0, 0},
        {kDrawStyleTranslucent, 0},
        {kDrawStyleHidden, 0},
        {0, kDrawStyleTranslucent},
        {0, kDrawStyleHidden},
        {kDrawStyleTranslucent, kDrawStyleTranslucent},
        {kDrawStyleHidden, kDrawStyleHidden},
    }};
    // The state is not checked here; SetFloorDisplayState lets through only 0 to 6.
    return kStyles[static_cast<size_t>(state)][tall ? 0 : 1];
}

// The designed house with its list, taking the base z from it the first time it is asked.
CItem* HouseForFloors() {
    HouseDesignerState& s = DesignerState();
    CItem* house = s.houseSerial ? FindObjectBySerial(s.houseSerial) : nullptr;
    // Once taken, the base is kept until SetTool(-1) unsets it, so floor heights do not follow a
    // later change of the house's z.
    if (house && s.baseZ == kBaseZUnset) {
        s.baseZ = house->z;
    }
    return house;
}

}  // namespace

HouseDesignerState& DesignerState() {
    // Built on the first call and shared from then on: all references returned here, const or not,
    // are to the same object.
    static HouseDesignerState state;
    return state;
}

CItem* DesignedHouse() {
    const uint32_t serial = DesignerState().houseSerial;
    CItem* house = serial ? FindObjectBySerial(serial) : nullptr;
    // The list must also name this house as its owner. Otherwise the result is null, as it is when
    // no house is being designed.
    return house && house->multiList && house->multiList->owner == house ? house : nullptr;
}

int32_t PlayerZ() {
    return g_Player ? g_Player->z : 0;
}

void SendDesignCommand(uint16_t subCommand, std::initializer_list<int32_t> arguments) {
    // The packet needs the player's serial, so without a player the command is dropped silently.
    if (!g_Player) {
        return;
    }
    std::vector<EncodedArgument> args;
    for (int32_t a : arguments) {
        // Negative arguments go out as their 32-bit pattern, so -3 becomes 0xFFFFFFFD.
        args.emplace_back(static_cast<uint32_t>(a));
    }
    std::array<uint8_t, 64> buffer{};
    SendPacket(BuildEncodedCommandPacket(buffer, g_Player->serial, subCommand, args));
}

// Tells whether a piece belongs to a floor's z range, which is moved down for roofs. Roof height
// can go to -3, and low roof pieces sit 3 lower still, so a roof may start 3 or 6 below its floor.
// For the range 27 to 46, an ordinary roof piece counts from 24 to 43 and a low one from 21 to 40.
bool InShiftedRange(int32_t z, uint16_t graphic, int32_t low, int32_t high) {
    if (IsRoofPiece(graphic)) {
        const int32_t shift = IsLowRoofGraphic(graphic) ? 6 : 3;
        low -= shift;
        high -= shift;
    }
    return z >= low && z <= high;
}

// -1 asks for the floor the player stands on. The result is 0 while the base z is unknown.
int32_t FloorLowZ() {
    int32_t low = 0, high = 0;
    CHouseDesigner::GetFloorZRange(low, high, -1);
    return low;
}

// Low roof pieces go 3 below the chosen height. InShiftedRange allows for the same 3, so the two
// have to change together.
int32_t RoofPlacementZ(int32_t graphic) {
    const int32_t roofZ = DesignerState().roofZ;
    return IsLowRoofGraphic(static_cast<uint32_t>(graphic)) ? roofZ - 3 : roofZ;
}

uint32_t CHouseDesigner::GetHouseSerial() {
    return DesignerState().houseSerial;
}
// Sets the serial alone; BeginDesign is what also clears the cached bounds and builds the grid.
void CHouseDesigner::SetHouseSerial(uint32_t serial) {
    DesignerState().houseSerial = serial;
}
int32_t CHouseDesigner::GetToolMode() {
    return DesignerState().tool;
}
int32_t CHouseDesigner::GetSelectedGraphic() {
    return DesignerState().selectedGraphic;
}
void CHouseDesigner::SetSelectedGraphic(int32_t graphic) {
    DesignerState().selectedGraphic = graphic;
}
void CHouseDesigner::SetRoofMode(bool on) {
    DesignerState().roofMode = on;
}
bool CHouseDesigner::IsRoofMode() {
    return DesignerState().roofMode;
}
// The state owns the grid. It is replaced in BeginDesign and dropped when the design is reset, so
// the pointer should not be kept.
CHousePlacementGrid* CHouseDesigner::GetPlacementGrid() {
    return DesignerState().grid.get();
}
int32_t CHouseDesigner::GetComponentCount() {
    return DesignerState().componentCount;
}
int32_t CHouseDesigner::GetDoorCount() {
    return DesignerState().doorCount;
}

bool CHouseDesigner::IsDesigning() {
    const HouseDesignerState& s = DesignerState();
    if (s.tool == -1 || s.houseSerial == 0) {
        return false;
    }
    CItem* house = FindObjectBySerial(s.houseSerial);
    if (!house) {
        return false;
    }
    // With a house but no list of its own, or no player, the position cannot be tested and the
    // design counts as active. Unknown bounds below are treated the same way.
    if (!house->multiList || house->multiList->owner != house || !g_Player) {
        return true;
    }
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!GetHouseBounds(minX, minY, maxX, maxY)) {
        return true;
    }
    // The edges belong to the house, including the extra row that GetHouseBounds adds in y.
    return g_Player->x >= minX && g_Player->x <= maxX && g_Player->y >= minY && g_Player->y <= maxY;
}

int32_t CHouseDesigner::GetFloorCount() {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!GetHouseBounds(minX, minY, maxX, maxY)) {
        return 3;
    }
    // A side of 14 cells or more allows a fourth floor. Only x needs the + 1, since maxY already
    // includes an extra row: records from y 0 to 13 give maxY 14, and so 14 cells.
    return maxX - minX + 1 >= 14 || maxY - minY >= 14 ? 4 : 3;
}

int32_t CHouseDesigner::GetCurrentFloor() {
    // Called for its side effect of filling in an unset base z; the house itself is not needed.
    HouseForFloors();
    const int32_t base = DesignerState().baseZ;
    if (base == kBaseZUnset) {
        return 0;
    }
    const int32_t above = PlayerZ() - base;
    // Counts the thresholds the player has reached. 6 above the base is floor 0, 7 is floor 1, 30
    // is floor 2, and 67 or more is floor 4.
    const auto it = std::upper_bound(kFloorThresholds.begin(), kFloorThresholds.end(), above);
    return static_cast<int32_t>(it - kFloorThresholds.begin());
}

// Gives the lowest and highest z of a floor, both inclusive. Floor 0 is base to base + 6, floor 1
// is base + 7 to base + 26, and each further floor starts 20 higher, with no gaps. The starts have
// to agree with kFloorThresholds, or GetCurrentFloor would name a different floor for the same z.
void CHouseDesigner::GetFloorZRange(int32_t& low, int32_t& high, int32_t floor) {
    if (floor == -1) {
        floor = GetCurrentFloor();
    }
    HouseForFloors();
    const int32_t base = DesignerState().baseZ;
    if (base == kBaseZUnset) {
        low = high = 0;
    } else if (floor <= 0) {
        low = base;
        high = base + 6;
    } else {
        low = base + 20 * floor - 13;
        high = base + 20 * floor + 6;
    }
}

bool CHouseDesigner::GetMultiBounds(uint32_t multiId, bool exact, int32_t& minX, int32_t& minY,
                                    int32_t& maxX, int32_t& maxY) {
    std::vector<MultiRecord> records;
    // On failure the four results keep the caller's values. An empty record list counts as
    // failure, as it would leave the extreme start values below in place.
    if (multiId == static_cast<uint32_t>(-1) || !LoadMultiComponents(multiId, records) ||
        records.empty()) {
        return false;
    }
    minX = minY = INT32_MAX;
    maxX = maxY = INT32_MIN;
    for (const MultiRecord& r : records) {
        minX = std::min<int32_t>(minX, r.x);
        minY = std::min<int32_t>(minY, r.y);
        maxX = std::max<int32_t>(maxX, r.x);
        maxY = std::max<int32_t>(maxY, r.y);
    }
    if (!exact) {
        // One more row in y. GetFloorCount and RebuildDesignItems both allow for it in their
        // arithmetic.
        ++maxY;
    }
    return true;
}

bool CHouseDesigner::GetHouseBounds(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY,
                                    uint32_t serial) {
    HouseDesignerState& s = DesignerState();
    const bool designed = serial == 0 || serial == s.houseSerial;
    // All zeros means that nothing is cached yet. Serial 0 stands for the designed house, so both
    // ways of asking for it share the cache.
    if (designed && s.boundsCache != std::array<int32_t, 4>{}) {
        minX = s.boundsCache[0];
        minY = s.boundsCache[1];
        maxX = s.boundsCache[2];
        maxY = s.boundsCache[3];
        return true;
    }
    CItem* house = FindObjectBySerial(serial ? serial : s.houseSerial);
    if (!house || !house->multiList ||
        !GetMultiBounds(static_cast<uint32_t>(house->multiList->multiId), false, minX, minY, maxX,
                        maxY)) {
        return false;
    }
    // The record offsets are relative to the house, so its position is added to get world
    // coordinates.
    minX += house->x;
    maxX += house->x;
    minY += house->y;
    maxY += house->y;
    // Bounds of other houses are not cached, and neither is anything while no design is open.
    if (designed && s.houseSerial) {
        s.boundsCache = {minX, minY, maxX, maxY};
    }
    return true;
}

CItem* CHouseDesigner::FindHouseAt(int32_t x, int32_t y) {
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        // Items without a list, or whose list names another owner, are skipped.
        if (!o->multiList || o->multiList->owner != o) {
            continue;
        }
        int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
        // The test uses the bounding rectangle and not the actual outline, so an open corner
        // counts as inside. The first house in the list wins.
        if (GetHouseBounds(minX, minY, maxX, maxY, o->serial) && x >= minX && x <= maxX &&
            y >= minY && y <= maxY) {
            return o;
        }
    }
    return nullptr;
}

void CHouseDesigner::SetTool(int32_t mode) {
    HouseDesignerState& s = DesignerState();
    s.tool = mode;
    // Any other mode is only stored; the Arm methods start the targeting for it.
    if (mode != -1) {
        return;
    }
    // Styles and highlights are cleared while the serial is still set, because redrawing the
    // affected components needs the house. That is why the serial is cleared last.
    SetFloorDisplayState(0, 0, true);
    DesignerState().drawStyles.clear();
    ClearHighlights();
    DisarmTool();
    // Unset so that the next house gives its own base z.
    s.baseZ = kBaseZUnset;
    s.selectedGraphic = -1;
    s.houseSerial = 0;
}

void CHouseDesigner::SelectFloor(int32_t floor) {
    if (floor < 1 || floor > 4) {
        return;
    }
    // The server is told of the floor, and on this side all four display states and all draw
    // styles go back to normal. With the last argument true, the floor number 0 passed below is
    // not used as a filter.
    SendDesignCommand(EncodedCommand::DesignFloor, {floor});
    ResetFloorDisplayStates();
    SetFloorDisplayState(0, 0, true);
}

void CHouseDesigner::CycleFloorDisplayState(int32_t floor) {
    if (floor < 1 || floor > 4) {
        return;
    }
    int32_t& state = DesignerState().floorDisplay[static_cast<size_t>(floor - 1)];
    // Steps through the seven states and goes from 6 back to 0. The stored value is changed first,
    // then applied.
    state = state >= 6 ? 0 : state + 1;
    SetFloorDisplayState(floor, state);
}

int32_t CHouseDesigner::GetFloorDisplayState(int32_t floor) {
    return floor >= 1 && floor <= 4 ? DesignerState().floorDisplay[static_cast<size_t>(floor - 1)]
                                    : 0;
}

void CHouseDesigner::ResetFloorDisplayStates() {
    DesignerState().floorDisplay = {};
}

void CHouseDesigner::RefreshFloorDisplay() {
    // The styles are given again to the components the house has now.
    DesignerState().drawStyles.clear();
    // With the map empty each component counts as style 0, so only those that get another style
    // are stored and redrawn.
    for (int32_t floor = 1; floor <= 4; ++floor) {
        SetFloorDisplayState(floor, GetFloorDisplayState(floor));
    }
}

// Applies a state to the components of one floor, or to the whole house with all. It changes only
// the draw styles, so a caller that wants the state remembered writes floorDisplay itself. Floor
// -1 means the player's floor.
void CHouseDesigner::SetFloorDisplayState(int32_t floor, int32_t state, bool all) {
    if (state < 0 || state > 6) {
        return;
    }
    if (floor == -1) {
        floor = GetCurrentFloor();
    }
    if (!all && (floor < 1 || floor > 4)) {
        return;
    }
    CItem* house = FindObjectBySerial(DesignerState().houseSerial);
    if (!house || !house->multiList) {
        return;
    }
    int32_t low = 0, high = 0;
    GetFloorZRange(low, high, floor);
    for (const MultiComponentNode& node : house->multiList->nodes) {
        CStaticItem* c = node.object;
        // Roof pieces are matched with the shifted range, so a roof set slightly below its floor
        // still follows that floor's state.
        if (!c || (!all && !InShiftedRange(c->z, c->graphic, low, high))) {
            continue;
        }
        const uint8_t style = StyleFor(state, IsTallHousePiece(c->TileGraphic()));
        auto& styles = DesignerState().drawStyles;
        const auto it = styles.find(c);
        // A component missing from the map has style 0. One that already has the wanted style is
        // skipped, which saves the redraw.
        if ((it == styles.end() ? 0 : it->second) == style) {
            continue;
        }
        if (style == 0) {
            // The iterator is valid here: the style differs from the current one and is 0, so
            // there must be an entry. Normal components are thus never stored.
            styles.erase(it);
        } else {
            styles[c] = style;
        }
        InvalidateDrawObject(c);
    }
}

void CHouseDesigner::AdjustRoofHeight(int32_t step) {
    int32_t& roofZ = DesignerState().roofZ;
    // The height stays within -3 to 12, so raising it by 3 from 12 changes nothing.
    roofZ = std::clamp(roofZ + step, -3, 12);
    // Arms again so that the preview is loaded at the new height; with another kind of tool set
    // this does nothing.
    ArmPiecePlacement();
    RefreshToolWindow();
}

int32_t CHouseDesigner::GetRoofZ() {
    return DesignerState().roofZ;
}

int32_t CHouseDesigner::GetRoofLevel() {
    // Turns the height into a level that starts at 1: -3 gives 1, 0 gives 2 and 12 gives 6.
    // Heights between two steps of 3 take the lower level.
    return (DesignerState().roofZ + 3) / 3 + 1;
}

int32_t CHouseDesigner::GetComponentHue(const CStaticItem* object) {
    const HouseDesignerState& s = DesignerState();
    if (s.tool == -1 || !object) {
        return -1;
    }
    // A highlight wins over the legality hue, but only while the player is designing inside the
    // bounds. The legality test below does not ask for that. -1 means that the object keeps its
    // own hue.
    if (IsDesigning()) {
        for (const HouseDesignEntry& e : s.highlights) {
            if (e.x == object->x && e.y == object->y && e.z == object->z &&
                e.graphic == object->graphic) {
                return e.hue;
            }
        }
    }
    if (s.grid && !s.grid->IsLegal({object->graphic, 0, object->x, object->y, object->z})) {
        return kIllegalHue;
    }
    return -1;
}

uint8_t CHouseDesigner::GetDrawStyle(const CStaticItem* object) {
    const auto& styles = DesignerState().drawStyles;
    // Most of the time no floor has a special state, and this spares the lookup. The object is
    // used only as a key, so null is harmless.
    if (styles.empty()) {
        return 0;
    }
    const auto it = styles.find(object);
    return it == styles.end() ? 0 : it->second;
}

int32_t CHouseDesigner::GetViewZOffset() {
    HouseForFloors();
    const int32_t base = DesignerState().baseZ;
    // Four units for each z step between the view's centre and the house's base: a centre 27 above
    // the base gives 108. With the base unknown there is no offset.
    return base == kBaseZUnset ? 0 : (GetViewCentreZ() - base) * 4;
}

bool CHouseDesigner::ShouldHideObject(const CStaticItem* object) {
    // Objects up to 5 above the player stay visible: with the player at 27, one at 32 is kept and
    // one at 33 goes on to the tests below. IsDesigning comes last because it has to look up the
    // house.
    if (!object || object->IsPlacementPreview() || object->z <= PlayerZ() + 5 || !IsDesigning()) {
        return false;
    }
    const CItem* house = DesignedHouse();
    if (!house) {
        // Without a usable component list nothing can be recognised as part of the house, so all
        // that got this far is hidden.
        return true;
    }
    const auto& nodes = house->multiList->nodes;
    // Compares pointers, not positions, so a foreign item lying inside the house is hidden while
    // the house's own upper floors stay.
    return std::none_of(nodes.begin(), nodes.end(),
                        [&](const MultiComponentNode& n) { return n.object == object; });
}
