// The macro actions: what each of the 57 does, and which act outside the world as well.
#include <array>
#include <cstdio>
#include <string>

#include "app/settings/settings.h"
#include "app/shell/clipboard.h"
#include "app/shell/game_tick.h"
#include "frontend/logout.h"
#include "frontend/yes_no_question.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "net/handlers/encoded_command.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "net/transport/packet_builders.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/actions/macro_steps.h"
#include "world/actions/macros.h"
#include "world/actions/spells.h"
#include "world/actions/war_mode.h"
#include "world/actions/weapon_abilities.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/range_color.h"
#include "world/objects/update_range.h"
#include "world/objects/world_packets.h"
#include "world/speech/speech.h"

namespace {

namespace A = MacroActionId;

// The skill that the LastSkill action repeats; -1 means none yet.
int32_t g_lastSkill = -1;

// The number a text argument starts with (0 for none).
int32_t NumberOf(const std::u16string& text) {
    int32_t value = 0;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) {
        ++i;
    }
    // Stops at the first character that is not a digit, so "12ab" gives 12. The bound on value
    // lets in nine digits at most, which fits 32 bits: "1234567890" gives 123456789.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 100000000; ++i) {
        value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

// The text is the skill number, a space and 0, so skill 21 sends "21 0". The longest possible
// number still fits the 24 characters.
void SendUseSkill(int32_t skill) {
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%d %d", skill, 0);
    SendTextAction(kTextActionUseSkill, text.data());
}

// The login flag decides between the ability system and the two wrestling requests, where primary
// stands for disarm and secondary for stun.
void ChooseAbility(bool primary) {
    if (TestLoginFlag(5)) {
        SelectAbility(primary ? GetPrimaryAbility() : GetSecondaryAbility());
    } else {
        // Servers without the newer feature set know only the wrestling moves.
        if (primary) {
            SendWrestleDisarmRequest();
        } else {
            SendWrestleStunRequest();
        }
    }
}

// The chosen ability is cleared before the weapon's abilities are refreshed, so a choice made for
// the former weapon doesn't carry over. The packet needs the player's serial and is skipped
// without a player.
void RearmLastWeapon() {
    ClearAbility();
    RefreshWeaponAbilities();
    if (g_Player) {
        std::array<uint8_t, 16> buffer{};
        SendWorldPacket(BuildEncodedCommandPacket(buffer, g_Player->serial, 30));
    }
}

// Following is stopped first, so that it doesn't go on steering the player after the requested
// step.
void WalkInDirection(int32_t direction) {
    StopPlayerFollowing();
    RequestWalk(direction, -1);
}

void AskToQuit() {
    // An open modal window blocks the question, so repeating the macro can't stack a second one.
    if (!GetModalGump()) {
        AskYesNo(kQuitQuestion, &QuitGame, nullptr);
    }
}

void ToggleCircleTransparency() {
    g_UseCircleTrans = g_UseCircleTrans ? 0 : 1;
    // The setting affects how the whole view is drawn, so all of it has to be redrawn.
    InvalidateWholeView();
}

void ToggleAlwaysRun() {
    g_AlwaysRun = g_AlwaysRun ? 0 : 1;
    // Read after the flip, so the message names the new state.
    CreateSystemBark(g_AlwaysRun ? "Always Run is now on." : "Always Run is now off.", 0, 3);
}

// The actions that act outside the world as well.
bool ActsOutsideTheWorld(int32_t action) {
    // A new action is held back outside the world unless it is listed here. Those listed can run
    // with a null g_Player, so their code must not rely on one.
    switch (action) {
        case A::Paste:
        case A::WaitForTarget:
        case A::TargetNext:
        case A::AttackLast:
        case A::Delay:
        case A::CircleTrans:
        case A::Command:
        case A::CloseGumps:
        case A::AlwaysRun:
        case A::SaveDesktop:
        case A::KillGumpOpen:
        case A::PrimaryAbility:
        case A::SecondaryAbility:
            return true;
        default:
            return false;
    }
}

// Speech, motion, skills, spells and objects.
bool RunPlayerAction(const MacroAction& a) {
    // The return value says whether the action belongs to this group, not whether it did anything:
    // LastSkill with no skill remembered does nothing and still returns true. A false passes the
    // action on to the next group.
    switch (a.action) {
        case A::Say:
            SaySpeech(a.text, 0);
            break;
        case A::Emote:
            SaySpeech(a.text, 2);
            break;
        case A::Whisper:
            SaySpeech(a.text, 8);
            break;
        case A::Yell:
            SaySpeech(a.text, 9);
            break;
        case A::Walk:
            WalkInDirection(a.number);
            break;
        case A::WarPeace:
            RequestWarMode(-1);
            break;
        case A::OpenDoor:
            SendTextAction(kTextActionOpenDoor, "");
            break;
        case A::UseSkill:
            SendUseSkill(a.number);
            break;
        case A::LastSkill:
            if (g_lastSkill != -1) {
                SendUseSkill(g_lastSkill);
            }
            break;
        case A::CastSpell:
            SendCastSpell(a.number, 0, false);
            break;
        case A::LastSpell:
            // Here too -1 stands for no spell, which is the value ResetMacroMemories sets.
            if (GetLastCastSpell() != -1) {
                SendCastSpell(GetLastCastSpell(), 0, false);
            }
            break;
        case A::LastObject:
            // The object is looked up by serial each time, because it may have gone since it was
            // last used.
            if (CItem* object = FindObjectBySerial(GetLastUsedObject().serial)) {
                UseObject(object);
            }
            break;
        case A::Bow:
            SendTextAction(kTextActionAnimation, "bow");
            break;
        case A::Salute:
            SendTextAction(kTextActionAnimation, "salute");
            break;
        case A::InvokeVirtue:
            SendTextAction(kTextActionInvokeVirtue, std::to_string(a.number));
            break;
        case A::ArmDisarm:
            ArmOrDisarm(a.number);
            break;
        case A::PrimaryAbility:
        case A::SecondaryAbility:
            ChooseAbility(a.action == A::PrimaryAbility);
            break;
        case A::EquipLastWeapon:
            RearmLastWeapon();
            break;
        default:
            return false;
    }
    return true;
}

// Targets and the target system.
bool RunTargetAction(const MacroAction& a) {
    // Returns in the same way as RunPlayerAction: false only means that the action is for another
    // group.
    switch (a.action) {
        case A::AllNames:
            SingleClickAllNames();
            break;
        case A::LastTarget:
            AnswerWithLastTarget();
            break;
        case A::TargetSelf:
            AnswerWithPlayer();
            break;
        case A::WaitForTarget:
            BeginMacroTargetWait();
            break;
        case A::TargetNext:
            TargetNextMobile();
            break;
        case A::AttackLast:
            AttackLastTarget();
            break;
        case A::SelectNext:
        case A::SelectPrevious:
        case A::SelectNearest:
            // The action id goes along, as it tells next, previous and nearest apart.
            SelectInCategory(a.action, a.number);
            break;
        case A::AttackSelectedTarget:
            ::AttackSelectedTarget();
            break;
        case A::UseSelectedTarget:
            ::UseSelectedTarget();
            break;
        case A::CurrentTarget:
            AnswerWithCurrentTarget();
            break;
        case A::TargetSystemOnOff:
            ToggleTargetSystem();
            break;
        default:
            return false;
    }
    return true;
}

// Windows, the update range and the client's own state.
void RunClientAction(const MacroAction& a) {
    // The last group in the chain, so it returns nothing; an action no group knows ends in the
    // default case.
    switch (a.action) {
        case A::Paste:
            PasteFromClipboard();
            break;
        case A::Open:
        case A::Close:
        case A::Minimize:
        case A::Maximize:
            // The four window actions share one function, which gets the action id and the number
            // of the window to act on.
            RunWindowAction(a.action, a.number);
            break;
        case A::QuitGame:
            AskToQuit();
            break;
        case A::Delay:
            // The delay is typed as text, so an argument without leading digits counts as 0.
            BeginMacroDelay(NumberOf(a.text));
            break;
        case A::CircleTrans:
            ToggleCircleTransparency();
            break;
        case A::CloseGumps:
            CloseAllClosableGumps();
            break;
        case A::AlwaysRun:
            ToggleAlwaysRun();
            break;
        case A::SaveDesktop:
            ::SaveDesktop();
            CreateSystemBark("Done saving desktop.", 0, 3);
            break;
        case A::KillGumpOpen:
            ClearReopenQueue();
            CreateSystemBark("Cancelled opening containers.", 0, 3);
            break;
        case A::SetUpdateRange:
            ::SetUpdateRange(NumberOf(a.text));
            break;
        case A::ModifyUpdateRange:
            ::ModifyUpdateRange(NumberOf(a.text));
            break;
        case A::IncreaseUpdateRange:
            ::IncreaseUpdateRange();
            break;
        case A::DecreaseUpdateRange:
            ::DecreaseUpdateRange();
            break;
        // The default range is handled as the maximum range.
        case A::MaxUpdateRange:
        case A::DefaultUpdateRange:
            ::MaxUpdateRange();
            break;
        case A::MinUpdateRange:
            ::MinUpdateRange();
            break;
        case A::UpdateRangeInfo:
            ShowUpdateRangeInfo();
            break;
        case A::EnableRangeColor:
            ::EnableRangeColor();
            break;
        case A::DisableRangeColor:
            ::DisableRangeColor();
            break;
        case A::ToggleRangeColor:
            ::ToggleRangeColor();
            break;
        case A::ToggleBuffIconWindow:
            ToggleBuffIconsGump();
            break;
        default:
            // "Command" and unknown numbers do nothing.
            break;
    }
}

}  // namespace

// Returns false in one case only, a LastTarget action with no target cursor up. All other outcomes
// return true, including an index out of range and an action skipped outside the world, so true
// doesn't prove that something ran.
bool ExecuteMacroAction(const MacroEntry& macro, int32_t index) {
    if (index < 0 || index >= kMaxMacroActions) {
        return true;
    }
    const MacroAction& a = macro.actions[index];
    // Tested before the world check, so the answer is false outside the world as well.
    if (a.action == A::LastTarget && !IsTargeting()) {
        return false;
    }
    // The player pointer is checked along with the world state because the player actions depend
    // on both.
    if (ActsOutsideTheWorld(a.action) || (IsInWorld() && g_Player)) {
        // The groups are tried in order, and the short circuit stops at the first that takes the
        // action, so no action runs twice.
        if (!RunPlayerAction(a) && !RunTargetAction(a)) {
            RunClientAction(a);
        }
    }
    return true;
}

// Stores the number unchecked; -1 makes LastSkill do nothing.
void SetMacroLastSkill(int32_t skill) {
    g_lastSkill = skill;
}

// Puts back the state that the repeating actions rely on, so that nothing remembered from one
// character is repeated by the next. A new memory of this kind has to be reset here too.
void ResetMacroMemories() {
    g_lastSkill = -1;
    SetLastCastSpell(-1);
    ResetMacroTargetMemories();
    ResetArmDisarmMemory();
    SetArmDisarmCooldown(0);
}
