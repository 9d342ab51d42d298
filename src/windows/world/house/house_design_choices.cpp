// The tool window's choices: the page kinds and their pages, a click on a cell, the pick tool's
// result, dropping the tool, and the hooks its buttons call.
#include "chat/help/help_index.h"
#include "gump/controls/toggle_control.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"

namespace {

constexpr int32_t kHelpTopic = 143;

}  // namespace

// The common way to every page kind. Callers set the page field and, for a set, the set number
// before the call, since it refreshes the window. It also drops the tool and the selection, so a
// piece to be placed must be selected after it.
void CHouseDesignGump::ShowCategory(int32_t kind) {
    pageCount = 0;
    cells.fill(0);
    cellTooltips.fill(0);
    category = kind;
    CHouseDesigner::DisarmTool();
    CHouseDesigner::SetSelectedGraphic(-1);
    Refresh();
    ShowTextButtons(false);
    // Roof mode is on only inside a roof set, not in the roofs overview.
    CHouseDesigner::SetRoofMode(kind == kDesignRoofSet);
    SetEraseOff();
}

// An overview opens at its first page; floors, doors, stairs and teleporters keep the page they
// last showed.
void CHouseDesignGump::SetCategory(int32_t kind) {
    switch (kind) {
        case kDesignWallsOverview:
            wallsPage = 0;
            break;
        case kDesignMiscOverview:
            miscPage = 0;
            break;
        case kDesignRoofsOverview:
            roofsPage = 0;
            break;
        default:
            break;
    }
    ShowCategory(kind);
}

void CHouseDesignGump::OnMenuButton() {
    // ShowCategory hides the text buttons, so they can be shown only after it.
    ShowCategory(kDesignMenu);
    ShowTextButtons(true);
}

// Leads from a set to its overview. Any category other than the wall and misc sets goes to the
// roofs.
void CHouseDesignGump::OnBackButton() {
    if (category == kDesignWallSet) {
        SetCategory(kDesignWallsOverview);
    } else if (category == kDesignMiscSet) {
        SetCategory(kDesignMiscOverview);
    } else {
        SetCategory(kDesignRoofsOverview);
    }
}

void CHouseDesignGump::OpenSetOf(int32_t chosen) {
    set = chosen;
    // The category is still the overview here, but an overview and its sets share one page field,
    // so this also starts the set at page 0.
    PageField() = 0;
    // Relies on the order of the page kinds: the wall and misc sets come right after their
    // overviews, the roof set right before its own.
    ShowCategory(category + (category == kDesignRoofsOverview ? -1 : 1));
}

// Returns a reference, so that callers can change the current kind's page through it. The default
// covers both wall kinds and the menu.
int32_t& CHouseDesignGump::PageField() {
    switch (category) {
        case kDesignFloors:
            return floorsPage;
        case kDesignDoors:
            return doorsPage;
        case kDesignStairs:
            return stairsPage;
        case kDesignMiscOverview:
        case kDesignMiscSet:
            return miscPage;
        case kDesignTeleporters:
            return teleportersPage;
        case kDesignRoofSet:
        case kDesignRoofsOverview:
            return roofsPage;
        default:
            return wallsPage;
    }
}

int32_t CHouseDesignGump::Page() const {
    // The cast spares a second switch; PageField itself changes nothing.
    return const_cast<CHouseDesignGump*>(this)->PageField();
}

int32_t CHouseDesignGump::CountPages() const {
    switch (category) {
        case kDesignFloors:
            // The numbers passed to CountTableEntries are table types: 2 floors, 3 doors, 6
            // teleporters.
            return CHouseDesigner::CountTableEntries(2);
        case kDesignDoors:
            return CHouseDesigner::CountTableEntries(3);
        case kDesignStairs:
            return CHouseDesigner::CountStairsEntries();
        case kDesignMiscOverview:
        case kDesignMiscSet:
            return CHouseDesigner::CountMiscEntries(set);
        case kDesignTeleporters:
            return CHouseDesigner::CountTableEntries(6);
        case kDesignRoofSet:
        case kDesignRoofsOverview:
            return CHouseDesigner::CountRoofEntries(set);
        default:
            return CHouseDesigner::CountWallEntries(set);
    }
}

void CHouseDesignGump::StepPage(int32_t step) {
    const int32_t count = CountPages();
    int32_t& page = PageField();
    page += step;
    // Pages wrap round. With 5 pages, a step on from page 4 gives 5 and then 0, and a step back
    // from 0 gives -1 and then 4. With no pages both ways end at 0.
    if (page >= count) {
        page = 0;
    } else if (page < 0) {
        page = count > 0 ? count - 1 : 0;
    }
    Refresh();
}

void CHouseDesignGump::CancelTool() {
    CHouseDesigner::SetSelectedGraphic(-1);
    // UpdatePreviewAtCursor has no case for 6, so the cursor no longer marks anything.
    CHouseDesigner::SetTool(6);
    CHouseDesigner::DisarmTool();
    SetEraseOff();
}

// Opens the page that holds the given piece and, except for stairs, makes the piece ready to
// place. The type is a table type from 1 to 7, and id becomes the page; for walls, misc and roofs
// it counts within the set.
void CHouseDesignGump::SelectComponent(int32_t graphic, int32_t type, int32_t tableCategory,
                                       int32_t id, bool alternate) {
    switch (type) {
        case 1:
            wallsPage = id;
            set = tableCategory;
            alternateToggle->checked = alternate ? 1 : 0;
            alternateToggle->Redraw();
            ShowCategory(kDesignWallSet);
            break;
        case 2:
            floorsPage = id;
            ShowCategory(kDesignFloors);
            break;
        case 3:
            doorsPage = id;
            ShowCategory(kDesignDoors);
            break;
        case 4:
            stairsPage = id;
            ShowCategory(kDesignStairs);
            break;
        case 5:
            miscPage = id;
            set = tableCategory;
            ShowCategory(kDesignMiscSet);
            break;
        case 6:
            teleportersPage = id;
            ShowCategory(kDesignTeleporters);
            break;
        case 7:
            roofsPage = id;
            set = tableCategory;
            ShowCategory(kDesignRoofSet);
            break;
        default:
            // An unknown type leaves the page, the selection and the tool as they were.
            return;
    }
    Refresh();
    // For stairs only the page is opened; a click on one of its cells then chooses a whole
    // staircase or a single piece.
    if (type == 4) {
        CHouseDesigner::DisarmTool();
        return;
    }
    // Must follow ShowCategory, which resets the selection to -1 and disarms the tool.
    CHouseDesigner::SetSelectedGraphic(graphic);
    // Walls are placed with tool 2 and other pieces with tool 0, as in OnCellClick.
    CHouseDesigner::SetTool(type == 1 ? 2 : 0);
    CHouseDesigner::ArmPiecePlacement();
}

void CHouseDesignGump::OnCellClick(int32_t px, int32_t py) {
    if (px < 132 || px > 507 || py < 36 || py > 155) {
        return;
    }
    // Cells are 47 wide: px 300 gives 168 / 47 = column 3, and px 507 still gives column 7. In the
    // second row column 3 becomes index 11.
    const int32_t column = (px - 132) / 47;
    const bool secondRow = twoRows && py >= 96;
    const int32_t index = column + (secondRow ? 8 : 0);
    // A graphic of 0 means an empty cell; clicking it changes nothing, not even the erase tool.
    if (column > 7 || cells[static_cast<size_t>(index)] == 0) {
        return;
    }
    const int32_t graphic = cells[static_cast<size_t>(index)];
    switch (category) {
        case kDesignWallsOverview:
        case kDesignMiscOverview:
        case kDesignRoofsOverview: {
            // An overview page shows 16 sets, so index 3 on page 2 is set 35.
            const int32_t chosen = index + 16 * PageField();
            const int32_t lines =
                category == kDesignWallsOverview  ? CHouseDesigner::CountWallEntries(chosen)
                : category == kDesignMiscOverview ? CHouseDesigner::CountMiscEntries(chosen)
                                                  : CHouseDesigner::CountRoofEntries(chosen);
            // A set without lines in its table is not opened.
            if (lines > 0) {
                OpenSetOf(chosen);
            }
            break;
        }
        case kDesignStairs:
            // The second row holds single pieces placed by their graphic. The first row stands for
            // whole staircases, so the multi's id is looked up by column and page instead of using
            // the cell's graphic.
            if (secondRow) {
                CHouseDesigner::SetSelectedGraphic(graphic);
                CHouseDesigner::SetTool(4);
                CHouseDesigner::ArmPiecePlacement();
            } else {
                CHouseDesigner::SetSelectedGraphic(
                    CHouseDesigner::GetStairsMultiId(column, stairsPage));
                CHouseDesigner::SetTool(3);
                CHouseDesigner::ArmStairsPlacement();
            }
            break;
        case kDesignMenu:
            break;
        default:
            CHouseDesigner::SetSelectedGraphic(graphic);
            CHouseDesigner::SetTool(category == kDesignWallSet ? 2 : 0);
            CHouseDesigner::ArmPiecePlacement();
            break;
    }
    SetEraseOff();
}

// Runs the action of a tool window button by its hook number; unknown numbers do nothing.
void CHouseDesignGump::RunCommandHook(int32_t index) {
    switch (index) {
        case kHookNextPage:
            StepPage(1);
            break;
        case kHookPrevPage:
            StepPage(-1);
            break;
        case kHookFloor1:
        case kHookFloor2:
        case kHookFloor3:
        case kHookFloor4:
            // Needs the four floor hooks to be consecutive and ascending: kHookFloor3 gives 2 + 1
            // = floor 3.
            CHouseDesigner::SelectFloor(index - kHookFloor1 + 1);
            UpdateFloorButtons();
            UpdateFloorDisplayButtons();
            break;
        case kHookWalls:
            SetCategory(kDesignWallsOverview);
            break;
        case kHookFloors:
            SetCategory(kDesignFloors);
            break;
        case kHookDoors:
            SetCategory(kDesignDoors);
            break;
        case kHookStairs:
            SetCategory(kDesignStairs);
            break;
        case kHookMisc:
            SetCategory(kDesignMiscOverview);
            break;
        case kHookTeleporters:
            SetCategory(kDesignTeleporters);
            break;
        case kHookRoofs:
            SetCategory(kDesignRoofsOverview);
            break;
        case kHookPick:
            SetEraseOff();
            CHouseDesigner::SetTool(5);
            CHouseDesigner::ArmPick();
            break;
        case kHookMenu:
            OnMenuButton();
            break;
        case kHookBack:
            OnBackButton();
            break;
        case kHookFloor4Display:
        case kHookFloor3Display:
        case kHookFloor2Display:
        case kHookFloor1Display:
            // These hooks are numbered the other way round, with floor 1 the highest, so the index
            // is subtracted: kHookFloor4Display gives 3 + 1 = floor 4.
            CHouseDesigner::CycleFloorDisplayState(kHookFloor1Display - index + 1);
            UpdateFloorDisplayButtons();
            break;
        case kHookHelp:
            HelpIndex::Navigate(kHelpTopic, true);
            break;
        case kHookBackup:
            CHouseDesigner::Backup();
            break;
        case kHookCommit:
            CHouseDesigner::Commit();
            break;
        case kHookRestore:
            CHouseDesigner::Restore();
            break;
        case kHookSynch:
            CHouseDesigner::Synch();
            break;
        case kHookClear:
            CHouseDesigner::Clear();
            break;
        case kHookRevert:
            CHouseDesigner::Revert();
            break;
        case kHookRoofUp:
            // Roof height changes in steps of 3, up here and down in the next case.
            CHouseDesigner::AdjustRoofHeight(3);
            break;
        case kHookRoofDown:
            CHouseDesigner::AdjustRoofHeight(-3);
            break;
        default:
            break;
    }
}
