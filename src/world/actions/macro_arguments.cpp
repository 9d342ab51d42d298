/*
 * Sorts action numbers by the kind of argument they take, through one switch that holds no state.
 * Callers can then handle arguments per kind instead of per action.
 */
#include "world/actions/macro_arguments.h"

#include "world/actions/macros.h"

MacroArgument MacroArgumentOf(int32_t action) {
    using namespace MacroActionId;
    switch (action) {
        case Say:
        case Emote:
        case Whisper:
        case Yell:
        case Delay:
        case Command:
        case SetUpdateRange:
        case ModifyUpdateRange:
            return MacroArgument::Text;
        case Walk:
            return MacroArgument::Direction;
        case Open:
        case Close:
        case Minimize:
        case Maximize:
            return MacroArgument::Window;
        case UseSkill:
            return MacroArgument::Skill;
        case CastSpell:
            return MacroArgument::Spell;
        case ArmDisarm:
            return MacroArgument::Hand;
        case InvokeVirtue:
            return MacroArgument::Virtue;
        case SelectNext:
        case SelectPrevious:
        case SelectNearest:
            return MacroArgument::TargetKind;
        // Action numbers that match no case also land here, so an unset or unknown action counts
        // as one without an argument.
        default:
            return MacroArgument::None;
    }
}
