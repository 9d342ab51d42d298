// Design mode from the server's start to its end: the tool window, the placement grid, the
// component counts, the menu's commands to the server and the designer's target cursor.
#include <array>

#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "net/handlers/encoded_command.h"
#include "net/handlers/target_cursor.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_designer_state.h"
#include "world/houses/multi_components.h"
#include "world/houses/multi_placement.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/speech/system_message.h"
#include "world/view/local_target.h"

namespace {

constexpr uint16_t kSystemHue = 946;
constexpr uint8_t kSystemFont = 3;

// Everything of the design but the tool and the tables goes.
void ResetDesign() {
    HouseDesignerState& s = DesignerState();
    s.houseSerial = 0;
    s.componentCount = s.doorCount = 0;
    // -1 differs even from a count of 0, so the next HaveCountsChanged reports a change.
    s.shownComponentCount = s.shownDoorCount = -1;
    s.boundsCache = {};
    s.grid.reset();
    // The cursor's last cell and object belong to this design: the next one marks afresh.
    s.lastCellX = s.lastCellY = -1;
    s.lastPicked = nullptr;
    // The serial is already 0, so RedrawComponent finds no house and redraws nothing;
    // InvalidateWholeView below covers those components.
    CHouseDesigner::ClearHighlights();
    DestroyDesignItems();
    InvalidateWholeView();
}

// Ends any targeting and starts the designer's own cursor.
void StartDesignTarget() {
    // Whatever targeting was running is ended first, and the marks of the previous tool go with
    // it.
    EndTargeting();
    ClearTargetCursorKind();
    CHouseDesigner::ClearHighlights();
    BeginTargeting();
    ResetTargetCursor();
    // From here a target goes to HouseDesignTargetCallback, which acts on the tool set at that
    // moment and not on the one that was armed. DisarmTool recognises the designer's targeting by
    // this same pointer.
    SetLocalTargetHandler(0, &HouseDesignTargetCallback);
}

}  // namespace

CHouseDesignGump* CHouseDesigner::GetToolWindow() {
    return GetHouseDesignGump();
}

void CHouseDesigner::RefreshToolWindow() {
    if (CHouseDesignGump* window = GetToolWindow()) {
        window->Refresh();
    }
}

void CHouseDesigner::BeginDesign(uint32_t houseSerial) {
    FreeComponentTables();
    LoadComponentTables();
    HouseDesignerState& s = DesignerState();
    // Set before the bounds, the counts and the tiles are worked out, as those methods read the
    // serial from the shared state.
    s.houseSerial = houseSerial;
    s.componentCount = s.doorCount = 0;
    s.shownComponentCount = s.shownDoorCount = -1;
    // Emptied before GetHouseBounds is called, which would otherwise answer with the bounds of the
    // previous design.
    s.boundsCache = {};
    s.grid.reset();
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    CItem* house = FindObjectBySerial(houseSerial);
    // Without a house or bounds the grid stays null: the design still opens, but Commit refuses
    // it.
    if (house && GetHouseBounds(minX, minY, maxX, maxY)) {
        s.grid = std::make_unique<CHousePlacementGrid>(house->x, house->y, house->z, minX, maxX,
                                                       minY, maxY, GetFloorCount());
    }
    CountComponents();
    if (s.grid) {
        s.grid->Build(houseSerial);
    }
    // The pointer is not kept here. GetToolWindow looks the window up when it is needed, and
    // EndDesign deletes it.
    new CHouseDesignGump(50, 50);
    RebuildDesignItems();
    InvalidateWholeView();
}

// Drops the local design first and then tells the server. The command carries the player's serial,
// so it does not need the house serial that was just cleared. The tool window is not deleted here,
// unlike in EndDesign.
void CHouseDesigner::LeaveDesign() {
    ResetDesign();
    if (g_Player) {
        SendDesignCommand(EncodedCommand::DesignExit);
    }
}

// Closes the design on this side only: no command is sent. The window is deleted while the design
// state is still in place.
void CHouseDesigner::EndDesign() {
    if (CHouseDesignGump* window = GetToolWindow()) {
        delete window;
    }
    ResetDesign();
}

// Counts from the component list instead of adjusting the old totals. A missing house or list
// leaves both counts at 0, and the shown counts are reset so that the next HaveCountsChanged
// reports them.
void CHouseDesigner::CountComponents() {
    HouseDesignerState& s = DesignerState();
    s.shownComponentCount = s.shownDoorCount = -1;
    s.componentCount = s.doorCount = 0;
    CItem* house = s.houseSerial ? FindObjectBySerial(s.houseSerial) : nullptr;
    if (!house || !house->multiList) {
        return;
    }
    for (const MultiComponentNode& node : house->multiList->nodes) {
        // Graphics 0 and 1 are not counted. A door or teleporter counts in both totals, so 40
        // pieces with 2 doors among them give 40 and 2.
        if (node.object && node.object->graphic > 1) {
            ++s.componentCount;
            s.doorCount += IsDoorOrTeleporterGraphic(node.object->graphic) ? 1 : 0;
        }
    }
}

// Asking also records the current counts as shown, so each change is reported once. A second
// caller asking right after the first would get false.
bool CHouseDesigner::HaveCountsChanged() {
    HouseDesignerState& s = DesignerState();
    if (s.componentCount == s.shownComponentCount && s.doorCount == s.shownDoorCount) {
        return false;
    }
    s.shownComponentCount = s.componentCount;
    s.shownDoorCount = s.doorCount;
    return true;
}

// Like the commands down to Revert, this only sends a request; nothing in the local design changes
// here.
void CHouseDesigner::Backup() {
    SendDesignCommand(EncodedCommand::DesignBackup);
}
void CHouseDesigner::Restore() {
    SendDesignCommand(EncodedCommand::DesignRestore);
}
void CHouseDesigner::Synch() {
    SendDesignCommand(EncodedCommand::DesignSynchronise);
}
void CHouseDesigner::Clear() {
    SendDesignCommand(EncodedCommand::DesignClear);
}
void CHouseDesigner::Revert() {
    SendDesignCommand(EncodedCommand::DesignRevert);
}

void CHouseDesigner::Commit() {
    // Without a grid the design cannot be checked, so it is not committed.
    CHousePlacementGrid* grid = GetPlacementGrid();
    // A missing grid and a failed check end the same way: the player gets the message and the
    // server hears nothing.
    if (!grid || !grid->CheckAll(false)) {
        ShowSystemMessage(kSystemHue, kSystemFont, "House not legal, not committing!");
        return;
    }
    SendDesignCommand(EncodedCommand::DesignCommit);
}

void CHouseDesigner::ArmPiecePlacement() {
    const HouseDesignerState& s = DesignerState();
    // Tools 0, 2 and 4 are the ones for which the target callback places a single piece. A
    // selected graphic of -1 means that nothing is chosen.
    if (s.selectedGraphic == -1 || (s.tool != 0 && s.tool != 2 && s.tool != 4)) {
        return;
    }
    StartDesignTarget();
    if (CMultiPlacement* preview = GetMultiPlacement()) {
        // The preview is raised by the same amount that AddComponentToMulti adds, so it shows the
        // height the piece will get. With roofZ 6 that is 6, or 3 for a low roof piece.
        const int32_t z = s.roofMode ? RoofPlacementZ(s.selectedGraphic) : 0;
        const std::array<ObjListRecord, 1> record = {
            {{static_cast<uint32_t>(s.selectedGraphic), 0, 0, 0, static_cast<uint32_t>(z)}}};
        preview->LoadObjList(record, 0, 0, 0);
    }
}

// Arms only while tool 1 is set, the one for which the callback erases.
void CHouseDesigner::ArmErase() {
    if (DesignerState().tool == 1) {
        StartDesignTarget();
    }
}

// Tool 5 reads a component from the world and selects it in the window, so no preview is loaded.
void CHouseDesigner::ArmPick() {
    if (DesignerState().tool == 5) {
        StartDesignTarget();
    }
}

void CHouseDesigner::ArmStairsPlacement() {
    const HouseDesignerState& s = DesignerState();
    // Here the selected graphic is used as a multi id, and 0 is refused along with the negative
    // values.
    if (s.tool != 3 || s.selectedGraphic <= 0) {
        return;
    }
    StartDesignTarget();
    if (CMultiPlacement* preview = GetMultiPlacement()) {
        // Stairs are previewed as a whole multi, where ArmPiecePlacement builds a list of one
        // record.
        preview->LoadMulti(static_cast<uint32_t>(s.selectedGraphic), 0, 0, 0);
    }
}

void CHouseDesigner::DisarmTool() {
    EndTargeting();
    ClearTargetCursorKind();
    // The handler is taken away only if it is the designer's own, so one set by other code stays.
    if (GetLocalTargetHandler() == &HouseDesignTargetCallback) {
        SetLocalTargetHandler(0, nullptr);
    }
    ClearHighlights();
}

void HouseDesignTargetCallback(CDrawObject* object) {
    HouseDesignerState& s = DesignerState();
    if (s.houseSerial == 0) {
        return;
    }
    CItem* house = FindObjectBySerial(s.houseSerial);
    if (!house) {
        // The house is gone, so the serial is cleared: later targets stop at the first test, and
        // IsDesigning turns false.
        s.houseSerial = 0;
        return;
    }
    switch (s.tool) {
        case 0:
        case 2:
        case 4:
            // The press in the world view places (it passes no object); the click that follows
            // does not place again.
            if (!object) {
                CHouseDesigner::PlacePieceAtCursor(house);
            }
            break;
        case 1:
            CHouseDesigner::EraseObject(house, object);
            break;
        case 3:
            CHouseDesigner::PlaceStairsAtCursor(house);
            break;
        case 5: {
            int32_t type = 0, category = 0, id = 0;
            bool alternate = false;
            CHouseDesignGump* window = CHouseDesigner::GetToolWindow();
            // IsGameObject is tested before the cast, since the target can be another kind of
            // drawn object or none. The window is needed as well, because it takes the selection.
            if (object && object->IsGameObject() && window) {
                const auto* item = static_cast<const CStaticItem*>(object);
                // Fills type, category, id and alternate for the window. A graphic that is not
                // found leaves the current selection alone.
                if (CHouseDesigner::FindComponentByGraphic(item->graphic, type, category, id,
                                                           alternate)) {
                    window->SelectComponent(item->graphic, type, category, id, alternate);
                }
            }
            break;
        }
        default:
            break;
    }
}
