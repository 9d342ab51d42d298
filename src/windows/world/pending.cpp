// Least forms of the world, trade and activity windows that are not built yet: the
// windows exist with their place, size and owner but show nothing yet.
#include "gump/core/object_handles.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/item.h"
#include "world/speech/journal.h"

#include <algorithm>
#include <array>

#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"

namespace {
// The designer's state the tool window sets and reads back.
struct PendingDesigner {
    int32_t tool = -1;
    int32_t selectedGraphic = -1;
    bool roofMode = false;
    uint32_t houseSerial = 0;
    int32_t roofZ = 0;
    std::array<int32_t, 4> floorDisplay{};
};
PendingDesigner g_designer;
}  // namespace

// No house is ever being customised yet: the player is never inside it, floor 0, and no base
// height. The tool window opens and closes on the server's word and holds the chosen tool.
bool CHouseDesigner::IsDesigning() {
    return false;
}
uint32_t CHouseDesigner::GetHouseSerial() {
    return g_designer.houseSerial;
}
int32_t CHouseDesigner::GetToolMode() {
    return g_designer.tool;
}
void CHouseDesigner::SetTool(int32_t mode) {
    g_designer.tool = mode;
    if (mode == -1) {
        g_designer.selectedGraphic = -1;
        g_designer.houseSerial = 0;
    }
}
int32_t CHouseDesigner::GetSelectedGraphic() {
    return g_designer.selectedGraphic;
}
void CHouseDesigner::SetSelectedGraphic(int32_t graphic) {
    g_designer.selectedGraphic = graphic;
}
void CHouseDesigner::SetRoofMode(bool on) {
    g_designer.roofMode = on;
}
bool CHouseDesigner::IsRoofMode() {
    return g_designer.roofMode;
}
void CHouseDesigner::SetHouseSerial(uint32_t serial) {
    g_designer.houseSerial = serial;
}
void CHouseDesigner::SelectFloor(int32_t floor) {
    if (floor >= 1 && floor <= 4) {
        g_designer.floorDisplay.fill(0);
    }
}
void CHouseDesigner::CycleFloorDisplayState(int32_t floor) {
    if (floor >= 1 && floor <= 4) {
        int32_t& state = g_designer.floorDisplay[static_cast<size_t>(floor - 1)];
        state = state >= 6 ? 0 : state + 1;
    }
}
int32_t CHouseDesigner::GetFloorDisplayState(int32_t floor) {
    return floor >= 1 && floor <= 4 ? g_designer.floorDisplay[static_cast<size_t>(floor - 1)] : 0;
}
void CHouseDesigner::ResetFloorDisplayStates() {
    g_designer.floorDisplay.fill(0);
}
void CHouseDesigner::AdjustRoofHeight(int32_t step) {
    g_designer.roofZ = std::clamp(g_designer.roofZ + step, -3, 12);
    if (CHouseDesignGump* window = GetHouseDesignGump()) {
        window->Refresh();
    }
}
int32_t CHouseDesigner::GetRoofLevel() {
    return (g_designer.roofZ + 3) / 3 + 1;
}
void CHouseDesigner::Backup() {}
void CHouseDesigner::Restore() {}
void CHouseDesigner::Synch() {}
void CHouseDesigner::Clear() {}
void CHouseDesigner::Commit() {}
void CHouseDesigner::Revert() {}
void CHouseDesigner::LeaveDesign() {
    g_designer.houseSerial = 0;
}
void CHouseDesigner::ArmPiecePlacement() {}
void CHouseDesigner::ArmErase() {}
void CHouseDesigner::ArmPick() {}
void CHouseDesigner::ArmStairsPlacement() {}
void CHouseDesigner::DisarmTool() {}
bool CHouseDesigner::HaveCountsChanged() {
    return false;
}
int32_t CHouseDesigner::GetFloorCount() {
    return 3;
}
int32_t CHouseDesigner::GetComponentCount() {
    return 0;
}
int32_t CHouseDesigner::GetDoorCount() {
    return 0;
}
int32_t CHouseDesigner::GetMaxComponents() {
    return 0;
}
int32_t CHouseDesigner::GetMaxDoors() {
    return 0;
}
int32_t CHouseDesigner::GetDesignCost() {
    return 0;
}
CItem* CHouseDesigner::FindHouseAt(int32_t, int32_t) {
    return nullptr;
}
int32_t CHouseDesigner::GetCurrentFloor() {
    return 0;
}
void CHouseDesigner::GetFloorZRange(int32_t& low, int32_t& high, int32_t) {
    low = high = 0;
}
bool CHouseDesigner::CanPlaceAt(int32_t, int32_t) {
    return false;
}
void CHouseDesigner::RefreshFloorDisplay() {}
void CHouseDesigner::CountComponents() {}
void CHouseDesigner::RebuildDesignItems() {}
void CHouseDesigner::BeginDesign(uint32_t serial) {
    g_designer.houseSerial = serial;
    new CHouseDesignGump(50, 50);
}
void CHouseDesigner::EndDesign() {
    delete GetHouseDesignGump();
}
void CHouseDesigner::AddComponentToMulti(uint32_t, const HouseDesignComponent&) {}
void CHouseDesigner::RemoveComponentFromMulti(uint32_t, const HouseDesignComponent&) {}
void CHouseDesigner::UpdateComponentVisibility() {}
bool CHouseDesigner::ShouldHideObject(const CStaticItem*) {
    return false;
}
CHousePlacementGrid* CHouseDesigner::GetPlacementGrid() {
    return nullptr;
}
