/*
 * Builds the house design tool window, lays out its buttons, toggles and labels, and handles its
 * mouse input and tooltips. Button presses go through CallHook to the window's RunCommandHook,
 * while a changed toggle arrives in OnChildChanged, which rebuilds the page with Refresh. g_window
 * holds the current window, and its lifetime frames the design session: the constructor sets up
 * CHouseDesigner, and the destructor drops the tool and leaves the design. The children must exist
 * before the first Refresh, which writes to them through stored pointers.
 */
#include "windows/world/house/house_design_gump.h"

#include "app/language/cliloc.h"
#include "app/text/wide_text.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"
#include "windows/world/house/house_designer.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"

namespace {

CHouseDesignGump* g_window = nullptr;

constexpr int32_t kTextButtonArt = 2445;
constexpr int32_t kFloorButtonArt = 22256;
constexpr int32_t kBackButtonSpacer = 5538;

// The hook number is a template argument, so each number gives its own plain function that fits
// ButtonCallback without stored state.
template <int32_t Hook>
void CallHook(CGump* window) {
    window->RunCommandHook(Hook);
}

struct ButtonSpec {
    int32_t x, y, normal, pressed, tooltip;
    ButtonCallback callback;
};

CButtonGump* AddButton(CGump* window, const ButtonSpec& spec) {
    auto* button = new CButtonGump(spec.x, spec.y, 0, kButtonPush, 0, spec.callback, spec.normal,
                                   spec.pressed, 0);
    button->toolTipId = spec.tooltip;
    button->Link(window);
    return button;
}

ToggleControl* AddToggle(CGump* window, int32_t x, int32_t y, int32_t art, int32_t checked,
                         int32_t tooltip) {
    auto* toggle = new ToggleControl(x, y, 0, art, checked, 0, 0, "", false, 0, 0);
    toggle->toolTipId = tooltip;
    toggle->Link(window);
    return toggle;
}

// The label gets its window through the constructor, so there is no Link call as for buttons and
// toggles.
CHtmlGump* AddLabel(CGump* window, int32_t y, uint32_t cliloc) {
    auto* label =
        new CHtmlGump(window, 0, kHtmlReadOnly | kHtmlNoScrollBar | kHtmlNoFrame, 0, true);
    label->SetRect(137, y, 90, 50);
    label->SetText(ClilocText(cliloc), 0);
    return label;
}

}  // namespace

CHouseDesignGump* GetHouseDesignGump() {
    return g_window;
}

CHouseDesignGump::CHouseDesignGump(int32_t px, int32_t py) {
    debugName = "house design gump";
    // The earlier window goes first: its destructor ends design mode.
    delete g_window;
    g_window = this;
    // This must follow the delete above: the earlier window's destructor sets tool -1, which also
    // forgets the house, and would undo the setup done here.
    CHouseDesigner::SetTool(6);
    CHouseDesigner::ResetFloorDisplayStates();
    CloseWorldObjectGumps();
    if (g_Player) {
        CItem* house = CHouseDesigner::FindHouseAt(g_Player->x, g_Player->y);
        if (house && house->HasSerial()) {
            CHouseDesigner::SetHouseSerial(house->serial);
        }
    }
    width = kHouseDesignWidth;
    height = kHouseDesignHeight;
    x = minimizedX = px;
    y = minimizedY = py;
    CreateChildren();
    set = -1;
    // An overview category makes FillCells count the pages on the first Refresh, whatever
    // pageCount holds. Its set is -1, meaning no set is chosen.
    category = kDesignWallsOverview;
    wallsPage = floorsPage = doorsPage = stairsPage = miscPage = teleportersPage = roofsPage = 0;
    CHouseDesigner::DisarmTool();
    CHouseDesigner::SetSelectedGraphic(-1);
    Refresh();
    ShowTextButtons(false);
    CHouseDesigner::SetRoofMode(false);
    SetEraseOff();
    UpdateFloorButtons();
    Link(nullptr);
}

CHouseDesignGump::~CHouseDesignGump() {
    ClearCapturedGumpIf(this);
    // The pointer is cleared only while it still names this window, so GetHouseDesignGump does not
    // return a destroyed one and another window's registration is left alone.
    if (g_window == this) {
        g_window = nullptr;
    }
    CHouseDesigner::SetTool(-1);
    CHouseDesigner::LeaveDesign();
}

void CHouseDesignGump::CreateChildren() {
    stairsLabels[0] = AddLabel(this, 51, 1062113);
    stairsLabels[1] = AddLabel(this, 111, 1062114);
    int32_t w = 0, h = 0;
    GetGumpSize(kFloorButtonArt, w, h);
    const int32_t right = kHouseDesignWidth - w - 6;
    // The floor arrays run from floor 4 at index 0 to floor 1 at index 3, and the two update
    // methods rely on that with floor = 4 - i. The arts given here are starting values that the
    // first Refresh replaces.
    floorButtonsA = {
        AddButton(this, {right, 50, 22250, 22252, 1061036, CallHook<kHookFloor4>}),
        AddButton(this, {right, h + 52, 22256, 22258, 1061035, CallHook<kHookFloor3>}),
        AddButton(this, {right, 2 * h + 52, 22256, 22258, 1061034, CallHook<kHookFloor2>}),
        AddButton(this, {right, 3 * h + 52, 22262, 22264, 1061033, CallHook<kHookFloor1>}),
    };
    floorButtonsB = {
        AddButton(this, {583, 42, 22224, 22228, 1061036, CallHook<kHookFloor4>}),
        AddButton(this, {582, 56, 22222, 22226, 1061035, CallHook<kHookFloor3>}),
        AddButton(this, {583, 73, 22222, 22226, 1061034, CallHook<kHookFloor2>}),
        AddButton(this, {583, 96, 22221, 22225, 1061033, CallHook<kHookFloor1>}),
    };
    AddButton(this, {9, 41, 22100, 22102, 1061016, CallHook<kHookWalls>});
    AddButton(this, {39, 40, 22103, 22105, 1061017, CallHook<kHookDoors>});
    AddButton(this, {70, 40, 22106, 22108, 1061018, CallHook<kHookFloors>});
    AddButton(this, {9, 72, 22109, 22111, 1061019, CallHook<kHookStairs>});
    AddButton(this, {39, 72, 22408, 22410, 1063364, CallHook<kHookRoofs>});
    AddButton(this, {69, 72, 22115, 22117, 1061021, CallHook<kHookMisc>});
    eraseToggle = AddToggle(this, 9, 100, 22118, 22120, 1061022);
    AddButton(this, {39, 100, 22121, 22123, 1061023, CallHook<kHookPick>});
    AddButton(this, {69, 100, 22124, 22126, 1061024, CallHook<kHookMenu>});
    floorDisplayButtons = {
        AddButton(this, {533, 42, 22300, 22302, 1061032, CallHook<kHookFloor4Display>}),
        AddButton(this, {533, 64, 22309, 22311, 1061031, CallHook<kHookFloor3Display>}),
        AddButton(this, {533, 86, 22309, 22311, 1061030, CallHook<kHookFloor2Display>}),
        AddButton(this, {533, 108, 22318, 22320, 1061029, CallHook<kHookFloor1Display>}),
    };
    prevPageButton = AddButton(this, {110, 63, 22053, 22055, 1061028, CallHook<kHookPrevPage>});
    nextPageButton = AddButton(this, {510, 63, 22056, 22058, 1061027, CallHook<kHookNextPage>});
    struct TextSpec {
        int32_t x, y, tooltip;
        const char16_t* label;
        ButtonCallback callback;
    };
    static constexpr TextSpec kTexts[6] = {
        {150, 50, 1061041, u"Backup", CallHook<kHookBackup>},
        {150, 90, 1061043, u"Restore", CallHook<kHookRestore>},
        {270, 50, 1061044, u"Synch", CallHook<kHookSynch>},
        {270, 90, 1061045, u"Clear", CallHook<kHookClear>},
        {390, 50, 1061042, u"Commit", CallHook<kHookCommit>},
        {390, 90, 1061047, u"Revert", CallHook<kHookRevert>},
    };
    // Each text button takes the row of kTexts with its own index, so the array and the table must
    // keep the same size.
    for (size_t i = 0; i < textButtons.size(); ++i) {
        const TextSpec& spec = kTexts[i];
        auto* button = new CTextButtonGump(spec.x, spec.y, 0, kButtonPush, 0, spec.callback,
                                           kTextButtonArt, kTextButtonArt, 0);
        button->SetLabel(spec.label);
        button->toolTipId = spec.tooltip;
        button->Link(this);
        textButtons[i] = button;
    }
    alternateToggle = AddToggle(this, 229, 9, 22059, 22062, 1061026);
    // Subtracting half the spacer's width centres an art of that width on x 175: a width of 40
    // would give x 155.
    backButton = AddButton(this, {175 - GumpArtWidth(kBackButtonSpacer) / 2, 5, 22050, 22052,
                                  1061025, CallHook<kHookBack>});
    roofDownButton = AddButton(this, {305, 0, 22411, 22413, 1063393, CallHook<kHookRoofDown>});
    roofUpButton = AddButton(this, {349, 0, 22414, 22416, 1063392, CallHook<kHookRoofUp>});
    AddButton(this, {460, 18, 22153, 22155, 1061037, CallHook<kHookHelp>});
    backButton->visible = roofDownButton->visible = roofUpButton->visible = 0;
}

void CHouseDesignGump::ShowTextButtons(bool shown) {
    for (CTextButtonGump* button : textButtons) {
        button->visible = shown ? 1 : 0;
    }
}

// Only the toggle changes here. The tool is left to the caller, as the constructor does with
// DisarmTool.
void CHouseDesignGump::SetEraseOff() {
    eraseToggle->checked = 0;
    eraseToggle->Redraw();
}

void CHouseDesignGump::Draw(const Rect& clip) {
    // HaveCountsChanged reports a change once, so polling it costs one rebuild per change. It runs
    // before the base class draws, so the new counters appear in the same frame.
    if (CHouseDesigner::HaveCountsChanged()) {
        Refresh();
    }
    CGump::Draw(clip);
}

void CHouseDesignGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    // The anchor and the capture are set before the cell click is handled, so a press on a cell
    // can also drag the window.
    dragAnchorX = px;
    dragAnchorY = py;
    dragging = true;
    SetCapturedGump(this);
    OnCellClick(px, py);
}

void CHouseDesignGump::OnLButtonUp(int32_t, int32_t) {
    dragging = false;
    ClearCapturedGumpIf(this);
}

void CHouseDesignGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

void CHouseDesignGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, dragging, px, py);
}

void CHouseDesignGump::OnChildChanged(CGump* child) {
    // Only the erase toggle switches the tool, between 1 (erase) and 6 (idle). For alternateToggle
    // the Refresh below is enough, because FillCells reads its state.
    if (child == eraseToggle) {
        if (eraseToggle->checked) {
            CHouseDesigner::SetTool(1);
            CHouseDesigner::ArmErase();
        } else {
            CHouseDesigner::SetTool(6);
            CHouseDesigner::DisarmTool();
        }
    }
    Refresh();
}

CWString CHouseDesignGump::GetToolTipString(int32_t screenX, int32_t screenY) {
    int32_t px = screenX, py = screenY;
    ScreenToLocal(px, py);
    // The counters are painted into the window image and are not child controls, so their areas
    // are tested by hand.
    const bool counterRow = py >= 115 && py <= 152;
    if (counterRow && px >= 38 && px <= 122) {
        // The text takes two arguments separated by a tab: the component budget, then the door
        // budget.
        const std::u16string budgets =
            AsciiToWide(std::to_string(CHouseDesigner::GetMaxComponents()) + "\t" +
                        std::to_string(CHouseDesigner::GetMaxDoors()));
        return CWString(FormatClilocArgs(ClilocText(1061039), budgets, 1061039));
    }
    if (counterRow && px >= 522 && px <= 606) {
        return CWString(ClilocText(1061038));
    }
    if (px >= 400 && px <= 424 && py >= 12 && py <= 36) {
        return CWString(ClilocText(1070759));
    }
    if (px > 131 && px < 508 && py > 35 && py < 156) {
        // Reverses the cell layout of DrawWindowImage: px 230 and py 100 on a two-row page give
        // column (230 - 132) / 47 = 2 and index 10. The last accepted px, 507, gives column 7. A
        // cell whose tooltip is 0 falls through to the base class.
        const int32_t column = (px - 132) / 47;
        const int32_t index = column + (twoRows && py >= 96 ? 8 : 0);
        if (px >= 132 && column < 8 && cellTooltips[static_cast<size_t>(index)] > 0) {
            return CWString(ClilocText(static_cast<uint32_t>(cellTooltips[index])));
        }
    }
    return CGump::GetToolTipString(screenX, screenY);
}
