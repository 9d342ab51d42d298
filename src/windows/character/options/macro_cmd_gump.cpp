/*
 * Edits one command of a macro as a line with an action drop-down and, beside it, the argument
 * that action takes: a text field, a second drop-down or nothing. The number held by the action
 * field decides the kind of argument, and the numbers of the two fields are what callers read
 * back. OnDropDown opens a list box aimed at the pressed field; a changed field arrives in
 * OnChildChanged, which rebuilds the argument or removes the line and then tells the macro list.
 * The parent must therefore be a CMacroListGump, as it is cast without a check.
 */
#include "windows/character/options/macro_cmd_gump.h"

#include <algorithm>
#include <string>

#include "gump/controls/input_control.h"
#include "gump/controls/list_box.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "windows/character/options/macro_list_gump.h"
#include "windows/character/options/macro_tables.h"
#include "windows/character/skills/skill_names.h"
#include "world/actions/macros.h"
#include "world/actions/spells.h"

namespace {

constexpr uint16_t kLineHue = 902;
constexpr int32_t kActionArt = 2445;
constexpr int32_t kArgumentArt = 2446;
constexpr int32_t kListArt = 2485;
constexpr int32_t kChoiceLength = 16;

std::string SkillName(int32_t skill) {
    std::string out;
    // Stops at the terminating zero or after kSkillNameUnits characters, and turns anything
    // outside ASCII into '?'. The skill number is not checked here; the callers pass numbers from
    // 0 up to below the skill table's count.
    for (const char16_t* c = SkillNameTable[skill]; *c && out.size() < kSkillNameUnits; ++c) {
        out.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
    }
    return out;
}

// The first usable skill at or after `from` in number order; -1 for none.
int32_t UsableSkillFrom(int32_t from) {
    const SkillTable& table = GetSkillTable();
    // A negative start counts as 0. The search does not wrap, so a start after the last usable
    // skill gives -1 even when earlier ones are usable.
    for (int32_t skill = std::max(from, 0); skill < table.count; ++skill) {
        if (table.flags[static_cast<size_t>(skill)] & kSkillUsable) {
            return skill;
        }
    }
    return -1;
}

void SetChoice(InputControl* field, int32_t value, std::string_view name) {
    // The number is the value that Action and Argument return; the text is only what the user
    // sees.
    field->number = value;
    field->SetText(name);
    field->Redraw();
}

}  // namespace

CMacroCmdGump::CMacroCmdGump(int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t action,
                             int32_t argument, const std::u16string& storedText) {
    debugName = "macro cmd gump";
    x = x0;
    y = y0;
    width = w;
    height = h;
    actionField = new InputControl(4, 4, 0, kActionArt, 0, kFieldDropDown, kChoiceLength, 1,
                                   kLineHue, false, true, 0);
    actionField->number = action;
    // Action 0 leaves the field blank.
    if (action != 0) {
        actionField->SetText(MacroActionName(action));
    }
    actionField->Redraw();
    actionField->Link(this);
    // Comes last because it reads the action field's number, position and width.
    BuildArgument(argument, storedText);
}

int32_t CMacroCmdGump::Action() const {
    return actionField->number;
}

int32_t CMacroCmdGump::Argument() const {
    return argumentChoice ? argumentChoice->number : 0;
}

std::u16string CMacroCmdGump::Text() const {
    return textField ? std::u16string(textField->Text()) : std::u16string();
}

void CMacroCmdGump::BuildArgument(int32_t argument, const std::u16string& storedText) {
    // The old argument goes first, and the pointers are cleared because Argument and Text test
    // them: an action without an argument must read as 0 and an empty string.
    delete argumentChoice;
    argumentChoice = nullptr;
    delete textField;
    textField = nullptr;
    // The argument starts 4 pixels after the action field: with that field at 4 and 100 wide, at
    // 108.
    const int32_t left = actionField->x + actionField->width + 4;
    const MacroArgument kind = MacroArgumentOf(Action());
    if (kind == MacroArgument::Text) {
        textField = new UnicodeInputControl(left, 4, 0, kArgumentArt, 0, kFieldText,
                                            kMacroTextLength, 1, kLineHue, true, false, 0);
        textField->SetText(storedText);
        textField->Redraw();
        textField->Link(this);
        return;
    }
    if (kind == MacroArgument::None) {
        return;
    }
    argumentChoice = new InputControl(left, 4, 0, kArgumentArt, 0, kFieldDropDown, kChoiceLength, 1,
                                      kLineHue, false, true, 0);
    argumentChoice->Link(this);
    switch (kind) {
        case MacroArgument::Skill: {
            // A stored skill that is not usable moves on to the next usable one, and argument 0
            // gives the first. When none is found the field stays without a choice.
            const int32_t skill = UsableSkillFrom(argument);
            if (skill >= 0) {
                SetChoice(argumentChoice, skill, SkillName(skill));
            }
            break;
        }
        case MacroArgument::Spell: {
            // An argument of 0 or less, as after a change of action, selects spell 1.
            const int32_t spell = argument > 0 ? argument : 1;
            SetChoice(argumentChoice, spell, GetSpellName(spell));
            break;
        }
        default: {
            const MacroChoiceRange range = MacroFixedChoiceRange(kind);
            // A value outside the range falls back to its first entry: with a range of 1 to 8,
            // both 0 and 9 give 1.
            const int32_t value =
                argument >= range.first && argument <= range.last ? argument : range.first;
            SetChoice(argumentChoice, value, MacroFixedChoiceName(kind, value));
            break;
        }
    }
}

void CMacroCmdGump::Draw(const Rect& clip) {
    if (visible) {
        CGump::Draw(clip);
    }
}

void CMacroCmdGump::OnLButtonDown(int32_t, int32_t) {
    pressed = 1;
    if (parent) {
        parent->BringToFront(false);
    }
}

void CMacroCmdGump::OnLButtonUp(int32_t, int32_t) {
    pressed = 0;
    SetCapturedGump(nullptr);
}

void CMacroCmdGump::OnRButtonUp(int32_t px, int32_t py) {
    if (parent) {
        // The parent expects its own coordinates, so the line's offset is added: a click at 5 in a
        // line placed at 10 arrives as 15.
        parent->OnRButtonUp(px + x, py + y);
    }
}

void CMacroCmdGump::OnChildChanged(CGump* child) {
    auto* list = static_cast<CMacroListGump*>(parent);
    if (child == actionField) {
        if (Action() == kMacroActionNone) {
            // The line goes; the list then tells the window.
            list->RemoveCommand(this);
            list->TellParent();
            return;
        }
        // The old argument belongs to another action, so the new one starts from 0 and an empty
        // text.
        BuildArgument(0, u"");
    }
    list->OnChildChanged(this);
}

void CMacroCmdGump::OnDropDown(CGump* child) {
    auto* field = static_cast<InputControl*>(child);
    const bool actionList = field == actionField;
    const MacroArgument kind = actionList ? MacroArgument::None : MacroArgumentOf(Action());
    const bool plain = kind == MacroArgument::Direction || kind == MacroArgument::Window;
    int32_t sx = 0, sy = 0;
    field->GetScreenPosition(sx, sy);
    // The list is linked at the top level, so it needs screen coordinates: a field at 100, 50 with
    // height 20 puts it at 98, 71.
    auto* list = new ListBoxControl(sx - 2, sy + field->height + 1, kListArt, 0, 0, 1, kLineHue,
                                    plain ? 0 : 10);
    if (actionList) {
        for (int32_t action = 1; action <= MacroActionId::kCount; ++action) {
            // Command is not offered as a choice, though a line that already holds it still shows
            // its name.
            if (action != MacroActionId::Command) {
                list->AddItem(action, MacroActionName(action));
            }
        }
        // Choosing this last entry makes OnChildChanged remove the line.
        list->AddItem(kMacroActionNone, MacroActionName(kMacroActionNone));
    } else if (kind == MacroArgument::Skill) {
        const SkillTable& table = GetSkillTable();
        for (int32_t place = 0; place < table.count; ++place) {
            const int32_t skill = SkillDisplayOrder(place);
            // The display order can yield a number outside the table, so the range is tested
            // before the flags are read.
            if (skill >= 0 && skill < table.count &&
                (table.flags[static_cast<size_t>(skill)] & kSkillUsable)) {
                list->AddItem(skill, SkillName(skill));
            }
        }
    } else if (kind == MacroArgument::Spell) {
        for (int32_t n = 0; n < GetSpellCount(); ++n) {
            const int32_t id = GetSpellIdByIndex(n);
            list->AddItem(id, GetSpellName(id));
        }
    } else {
        // Minimize and Maximize offer only the windows for which MacroWindowMinimizes holds.
        const bool onlyMinimizing =
            Action() == MacroActionId::Minimize || Action() == MacroActionId::Maximize;
        const MacroChoiceRange range = MacroFixedChoiceRange(kind);
        for (int32_t value = range.first; value <= range.last; ++value) {
            if (!onlyMinimizing || MacroWindowMinimizes(value)) {
                list->AddItem(value, MacroFixedChoiceName(kind, value));
            }
        }
    }
    // Set before the list is linked and captures the mouse, so a choice already has its field to
    // go to.
    list->target = field;
    list->visible = 1;
    list->Link(nullptr);
    list->Redraw(-1);
    SetCapturedGump(list);
    // The pointer's place goes to the list at once, so the same press makes the choice.
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    list->ScreenToLocal(mx, my);
    list->HandleCapturedMouseMove(mx, my);
}

bool CMacroCmdGump::HitTest(int32_t px, int32_t py) {
    // The right and bottom edges are outside: a width of 200 takes 0 to 199. Gaps between the
    // fields count as part of the line.
    return !mouseTransparent && px >= 0 && py >= 0 && px < width && py < height;
}
