// The macro actions: speech, stance, text actions, skills, spells, objects, targets, delays and
// weapon abilities.
#include <array>
#include <cstdio>
#include <string>

#include "gump/core/cursor.h"
#include "net/handlers/encoded_command.h"
#include "net/handlers/target_cursor.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "net/transport/packet_builders.h"
#include "world/actions/macro_steps.h"
#include "world/actions/macros.h"
#include "world/actions/spells.h"
#include "world/actions/war_mode.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/speech/speech.h"
#include "world/speech/system_message.h"

namespace {

constexpr uint32_t kNoTarget = 0xFFFFFFFF;

int32_t g_lastSkill = -1;
uint32_t g_lastTarget = kNoTarget;
// The kind of the last target and, for locations, where it was.
MacroLastTarget g_lastTargetPlace;

// The number a text argument starts with (0 for none).
int32_t NumberOf(const std::u16string& text) {
    int32_t value = 0;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) {
        ++i;
    }
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 100000000; ++i) {
        value = value * 10 + (text[i] - u'0');
    }
    return negative ? -value : value;
}

void SendUseSkill(int32_t skill) {
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%d %d", skill, 0);
    SendTextAction(kTextActionUseSkill, text.data());
}

// The wrestling disarm (9) and stun (10) requests of servers without the newer feature set.
void SendWrestlingRequest(uint16_t subCommand) {
    std::array<uint8_t, 8> buffer{};
    PacketWriter w = PacketBegin(buffer, 0xBF);
    PacketWriteShort(w, subCommand);
    SendWorldPacket(w);
}

void ChooseAbility(bool primary) {
    if (TestLoginFlag(5)) {
        SelectAbility(primary ? GetPrimaryAbility() : GetSecondaryAbility());
    } else {
        SendWrestlingRequest(primary ? 9 : 10);
    }
}

void RearmLastWeapon() {
    ClearAbility();
    RefreshWeaponAbilities();
    if (g_Player) {
        std::array<uint8_t, 16> buffer{};
        SendWorldPacket(BuildEncodedCommandPacket(buffer, g_Player->serial, 30));
    }
}

// The object form; a last target that is gone, or none, ends the targeting only.
void AnswerWithLastTarget() {
    if (CItem* target = g_lastTarget != kNoTarget ? FindObjectBySerial(g_lastTarget) : nullptr) {
        SendTargetResponse(target);
    }
    EndTargeting();
}

void AttackLastTarget() {
    if (g_lastTarget == kNoTarget) {
        ShowSystemMessage(0, 3, "You have no last target set.");
        return;
    }
    std::array<uint8_t, 5> buffer{};
    SendWorldPacket(BuildAttackPacket(buffer, g_lastTarget));
}

// The actions that act outside the world as well.
bool ActsOutsideTheWorld(int32_t action) {
    using namespace MacroActionId;
    switch (action) {
        case Paste:
        case WaitForTarget:
        case TargetNext:
        case AttackLast:
        case Delay:
        case CircleTrans:
        case Command:
        case CloseGumps:
        case AlwaysRun:
        case SaveDesktop:
        case KillGumpOpen:
        case PrimaryAbility:
        case SecondaryAbility:
            return true;
        default:
            return false;
    }
}

void Run(const MacroAction& a) {
    using namespace MacroActionId;
    switch (a.action) {
        case Say:
            SaySpeech(a.text, 0);
            break;
        case Emote:
            SaySpeech(a.text, 2);
            break;
        case Whisper:
            SaySpeech(a.text, 8);
            break;
        case Yell:
            SaySpeech(a.text, 9);
            break;
        case WarPeace:
            RequestWarMode(-1);
            break;
        case OpenDoor:
            SendTextAction(kTextActionOpenDoor, "");
            break;
        case UseSkill:
            SendUseSkill(a.number);
            break;
        case LastSkill:
            if (g_lastSkill != -1) {
                SendUseSkill(g_lastSkill);
            }
            break;
        case CastSpell:
            SendCastSpell(a.number, 0, false);
            break;
        case LastSpell:
            if (GetLastCastSpell() != -1) {
                SendCastSpell(GetLastCastSpell(), 0, false);
            }
            break;
        case LastObject:
            if (CItem* object = FindObjectBySerial(GetLastUsedObject().serial)) {
                UseObject(object);
            }
            break;
        case Bow:
            SendTextAction(kTextActionAnimation, "bow");
            break;
        case Salute:
            SendTextAction(kTextActionAnimation, "salute");
            break;
        case LastTarget:
            AnswerWithLastTarget();
            break;
        case WaitForTarget:
            BeginMacroTargetWait();
            break;
        case AttackLast:
            AttackLastTarget();
            break;
        case Delay:
            BeginMacroDelay(NumberOf(a.text));
            break;
        case PrimaryAbility:
        case SecondaryAbility:
            ChooseAbility(a.action == PrimaryAbility);
            break;
        case EquipLastWeapon:
            RearmLastWeapon();
            break;
        case InvokeVirtue:
            SendTextAction(kTextActionInvokeVirtue, std::to_string(a.number));
            break;
        default:
            break;
    }
}

}  // namespace

bool ExecuteMacroAction(const MacroEntry& macro, int32_t index) {
    if (index < 0 || index >= kMaxMacroActions) {
        return true;
    }
    const MacroAction& a = macro.actions[index];
    if (a.action == MacroActionId::LastTarget && !IsTargeting()) {
        return false;
    }
    if (ActsOutsideTheWorld(a.action) || (IsInWorld() && g_Player)) {
        Run(a);
    }
    return true;
}

void SetMacroLastSkill(int32_t skill) {
    g_lastSkill = skill;
}

uint32_t GetMacroLastTargetSerial() {
    return g_lastTarget;
}

void SetMacroLastTargetSerial(uint32_t serial) {
    g_lastTarget = serial;
    g_lastTargetPlace.kind = 1;
}

MacroLastTarget GetMacroLastTarget() {
    MacroLastTarget target = g_lastTargetPlace;
    target.serial = g_lastTarget;
    return target;
}

void SetMacroLastTargetLocation(int32_t kind, int16_t x, int16_t y, int16_t z, uint16_t graphic) {
    g_lastTargetPlace = {kind, 0, x, y, z, graphic};
}

void ResetMacroMemories() {
    g_lastSkill = -1;
    g_lastTarget = kNoTarget;
    g_lastTargetPlace = {};
    SetLastCastSpell(-1);
}
