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

#include "windows/world/house/house_design_gump.h"

// No house designer exists yet: nothing is selected.
void CHouseDesignGump::CancelTool() {}
void CHouseDesignGump::Refresh() {}

#include "windows/world/house/house_designer.h"

// No house is ever being customised yet: no tool, floor 0, and no base height.
bool CHouseDesigner::IsDesigning() {
    return false;
}
uint32_t CHouseDesigner::GetHouseSerial() {
    return 0;
}
int32_t CHouseDesigner::GetToolMode() {
    return -1;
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
void CHouseDesigner::BeginDesign(uint32_t) {}
void CHouseDesigner::EndDesign() {}
void CHouseDesigner::AddComponentToMulti(uint32_t, const HouseDesignComponent&) {}
void CHouseDesigner::RemoveComponentFromMulti(uint32_t, const HouseDesignComponent&) {}
void CHouseDesigner::UpdateComponentVisibility() {}
bool CHouseDesigner::ShouldHideObject(const CStaticItem*) {
    return false;
}
CHousePlacementGrid* CHouseDesigner::GetPlacementGrid() {
    return nullptr;
}
