// The options window's macro page over a private copy of the macro list: New, Delete, Previous
// and Next, the key field, the modifier switches and the command list; Apply puts the copy in
// place of the game's macros and saves them.
#include "windows/character/options/macro_page.h"

#include <algorithm>
#include <utility>

#include "gump/controls/button_gump.h"
#include "gump/controls/input_control.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "windows/character/options/macro_cmd_gump.h"
#include "windows/character/options/macro_list_gump.h"
#include "windows/character/options/macro_page_state.h"
#include "windows/character/options/macro_tables.h"
#include "windows/character/options/option_labels.h"
#include "windows/character/options/options_gump.h"
#include "world/actions/macro_file.h"

namespace {

constexpr uint8_t kTag = kOptionsMacroPage;
constexpr uint16_t kPageHue = 902;
constexpr int32_t kKeyNameLength = 16;
constexpr std::pair<int32_t, int32_t> kLabelPlaces[] = {{147, 135}, {212, 163}, {294, 135},
                                                        {294, 163}, {294, 191}, {147, 215}};

namespace MacroButton {
// MacroPageButton accepts ids by the range New to Next, so New must stay the lowest and Next the
// highest.
enum : int32_t { New = 10, Delete = 11, Previous = 12, Next = 13 };
}

struct PageButton {
    int32_t x, y, art, pressed, hover, id, mode;
};
constexpr PageButton kButtons[] = {
    {162, 111, 2460, 2461, 2462, MacroButton::New, 0},
    {215, 111, 2463, 2464, 2465, MacroButton::Delete, 0},
    {283, 111, 2466, 2467, 2468, MacroButton::Previous, kButtonRepeat},
    {367, 111, 2469, 2470, 2471, MacroButton::Next, kButtonRepeat},
};

// The copied next pointer would still lead into the source list, so it is cleared; on this page
// the order comes from the vector alone.
std::unique_ptr<MacroEntry> CopyOf(const MacroEntry& macro) {
    auto copy = std::make_unique<MacroEntry>(macro);
    copy->next = nullptr;
    return copy;
}

ToggleControl* MakeSwitch(COptionsGump& window, int32_t x, int32_t y, int32_t on) {
    auto* toggle = new ToggleControl(x, y, 0, 2151, 2153, 1, kPageHue, "", on != 0, 0, 0);
    toggle->page = kTag;
    toggle->Link(&window);
    return toggle;
}

// Sets the state directly on the control, which is why the redraw has to be asked for here.
void SetSwitch(ToggleControl* toggle, int32_t on) {
    toggle->checked = on ? 1 : 0;
    toggle->Redraw();
}

// The commands of the lines that hold an action, in list order.
void TakeCommands(MacroEntry& macro, const CMacroListGump& list) {
    // Starts from blank actions, so slots past the new count keep nothing of a longer earlier
    // list.
    macro.actions = {};
    int32_t count = 0;
    for (const CMacroCmdGump* line : list.Lines()) {
        const int32_t action = line->Action();
        // Skipped lines leave no gap: lines with actions 5, 0 and 7 become commands 0 and 1. The
        // trailing empty line and a line set to "(NONE)" are dropped this way.
        if (action == 0 || action == kMacroActionNone || count >= kMaxMacroActions) {
            continue;
        }
        MacroAction& command = macro.actions[static_cast<size_t>(count++)];
        command.action = action;
        command.number = line->Argument();
        command.text = line->Text();
    }
    macro.actionCount = count;
}

}  // namespace

// Rebuilds the controls from the current macro and never writes to it. Without a current macro the
// key name is blank, the switches are off and a single empty line remains. The command lines are
// deleted and made anew, so pointers to them do not survive this call.
void ShowMacro(MacroPage& page) {
    const MacroEntry* macro = page.Current();
    page.keyField->SetText(macro ? MacroKeyName(macro->virtualKey, macro->keyData) : "");
    page.keyField->Redraw();
    SetSwitch(page.shiftSwitch, macro ? macro->shift : 0);
    SetSwitch(page.altSwitch, macro ? macro->alt : 0);
    SetSwitch(page.ctrlSwitch, macro ? macro->ctrl : 0);
    page.commands->Clear();
    // The stored count is clamped because it indexes the fixed actions array in the loop.
    const int32_t count = macro ? std::clamp(macro->actionCount, 0, kMaxMacroActions) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const MacroAction& command = macro->actions[static_cast<size_t>(i)];
        page.commands->AddCommand(command.action, command.number, command.text);
    }
    if (count < kMaxMacroActions) {
        page.commands->AddCommand(0, 0, u"");
    }
}

// The page state belongs to the window through macroPage until FreeMacroPage, while the controls
// are linked to the window as its children and MacroPage merely points at them.
void CreateMacroPage(COptionsGump& window) {
    auto* page = new MacroPage;
    window.macroPage = page;
    for (const MacroEntry* m = GetMacroList(); m; m = m->next) {
        page->macros.push_back(CopyOf(*m));
    }
    // With no macros in the game, one blank entry is made so that index 0 is valid and edits have
    // a macro to land in.
    if (page->macros.empty()) {
        page->macros.push_back(std::make_unique<MacroEntry>());
    }
    page->current = 0;

    page->commands = new CMacroListGump(130, 220, 314, 70, 0);
    page->commands->page = kTag;
    page->commands->Link(&window);
    for (const PageButton& b : kButtons) {
        auto* button =
            new CButtonGump(b.x, b.y, 0, b.mode, 0, ForwardButtonId, b.art, b.pressed, 0);
        button->hoverArt = b.hover;
        button->id = b.id;
        button->reportId = 1;
        button->page = kTag;
        button->Link(&window);
    }
    page->shiftSwitch = MakeSwitch(window, 258, 130, 0);
    page->altSwitch = MakeSwitch(window, 258, 158, 0);
    page->ctrlSwitch = MakeSwitch(window, 258, 186, 0);
    page->keyField = new InputControl(143, 163, 0, 2443, 0, kFieldText, kKeyNameLength, 1, kPageHue,
                                      true, false, 0);
    page->keyField->page = kTag;
    page->keyField->Link(&window);
    PlaceOptionLabels(window, kTag, kLabelPlaces);
    // Must come last, because ShowMacro uses the key field, the three switches and the command
    // list without checking them for null.
    ShowMacro(*page);
}

void FreeMacroPage(COptionsGump& window) {
    delete window.macroPage;
    // The other entry points test this pointer, so once it is null, late button or change calls do
    // nothing.
    window.macroPage = nullptr;
}

void MacroPageButton(COptionsGump& window, int32_t id) {
    MacroPage* page = window.macroPage;
    if (!page || id < MacroButton::New || id > MacroButton::Next) {
        return;
    }
    // The buttons change which macro is current. Dropping the focus first means the next key press
    // is not captured for the newly shown macro.
    if (GetKeyboardFocus() == page->keyField) {
        KillKeyboardFocus();
    }
    const int32_t count = static_cast<int32_t>(page->macros.size());
    switch (id) {
        case MacroButton::New:
            page->macros.push_back(std::make_unique<MacroEntry>());
            // count was taken before the push, so it is the index of the new entry.
            page->current = count;
            break;
        case MacroButton::Delete:
            if (page->Current()) {
                page->macros.erase(page->macros.begin() + page->current);
                // count is the size before the erase, so count - 2 is the new last index. Deleting
                // index 2 of three macros gives min(2, 1) = 1; deleting the only one gives -1,
                // meaning no current macro.
                page->current = std::min(page->current, count - 2);
            }
            break;
        case MacroButton::Previous:
            if (page->current > 0) {
                --page->current;
            }
            break;
        case MacroButton::Next:
            if (page->current + 1 < count) {
                ++page->current;
            }
            break;
    }
    ShowMacro(*page);
}

// Writes the edit into the page's copy at once; the game's macros stay untouched until
// ApplyMacroPage. With no current macro the change is dropped.
void MacroPageChanged(COptionsGump& window, CGump* child) {
    MacroPage* page = window.macroPage;
    MacroEntry* macro = page ? page->Current() : nullptr;
    if (!macro) {
        return;
    }
    if (child == page->keyField) {
        // The key comes from what StoreMacroCaptureKey recorded, not from the field's text, so the
        // capture has to happen before the field reports its change. ShowMacro then replaces the
        // text with the key's name.
        macro->virtualKey = page->lastKey;
        macro->keyData = page->lastKeyData;
        ShowMacro(*page);
    } else if (child == page->shiftSwitch) {
        macro->shift = page->shiftSwitch->checked;
    } else if (child == page->altSwitch) {
        macro->alt = page->altSwitch->checked;
    } else if (child == page->ctrlSwitch) {
        macro->ctrl = page->ctrlSwitch->checked;
    } else if (child == page->commands) {
        // The list is read back without calling ShowMacro, which would delete the very line whose
        // change is being reported.
        TakeCommands(*macro, *page->commands);
    }
}

void ApplyMacroPage(COptionsGump& window) {
    const MacroPage* page = window.macroPage;
    if (!page) {
        return;
    }
    // ReplaceMacros is handed a second set of copies, so the page keeps its own entries and can be
    // edited and applied again.
    std::vector<std::unique_ptr<MacroEntry>> copy;
    for (const auto& macro : page->macros) {
        copy.push_back(CopyOf(*macro));
    }
    ReplaceMacros(std::move(copy));
    SaveMacros();
}

bool IsMacroKeyCaptureField(const CGump* focus) {
    const COptionsGump* window = GetOptionsGump();
    return focus && window && window->macroPage && focus == window->macroPage->keyField;
}

void StoreMacroCaptureKey(CGump* field, uint32_t virtualKey, uint32_t keyFlags) {
    if (!IsMacroKeyCaptureField(field)) {
        return;
    }
    // The check above has already established that both the options window and its page exist.
    MacroPage* page = GetOptionsGump()->macroPage;
    page->lastKey = virtualKey;
    page->lastKeyData = keyFlags;
}
