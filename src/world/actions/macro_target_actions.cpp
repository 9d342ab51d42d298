// The macro actions of targets: answering the cursor with the last target or the player,
// stepping through the mobiles, the target system's selections and the names of everything on
// screen.
#include <array>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "net/handlers/target_cursor.h"
#include "net/transport/packet_builders.h"
#include "world/actions/macro_steps.h"
#include "world/actions/macros.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/speech/system_message.h"
#include "world/view/criminal_warning.h"
#include "world/view/target_lists.h"
#include "world/view/target_markers.h"
#include "world/view/world_view_gump.h"

namespace {

namespace A = MacroActionId;

constexpr uint8_t kHiddenFlag = 0x80;

// The kind picks the form of the answer: 1 sends the serial, 2 a location, 3 a location with a
// graphic. With other kinds no answer is sent.
MacroLastTarget g_lastTarget;
// Serial of the mobile that TargetNextMobile chose last, 0 before the first use. A serial stays
// harmless when its mobile is removed, where a pointer would dangle.
uint32_t g_targetNext = 0;

// Form 0 goes with a serial and form 1 with a location. Coordinates are narrowed to 16 bits, so a
// z of -5 travels as 0xFFFB.
void SendTargetAnswer(uint8_t form, uint32_t serial, int32_t x, int32_t y, int32_t z,
                      uint16_t graphic) {
    std::array<uint8_t, 19> buffer{};
    SendWorldPacket(BuildTargetResponsePacket(buffer, form, serial, static_cast<uint16_t>(x),
                                              static_cast<uint16_t>(y), static_cast<uint16_t>(z),
                                              graphic));
}

bool IsHoldingItem() {
    return GetHeldItem().held;
}

// The target system is on while "CurrentStatusGump" is off.
bool TargetSystemOn() {
    return g_CurrentStatusGump == 0;
}

void SendAttack(uint32_t serial) {
    std::array<uint8_t, 5> buffer{};
    SendWorldPacket(BuildAttackPacket(buffer, serial));
}

// A drawn rectangle that touches the visible part of the world, edges included.
bool OverlapsView(const CDrawObject& object, const Rect& view) {
    return object.right >= view.left && object.left <= view.right && object.bottom >= view.top &&
           object.top <= view.bottom;
}

void SingleClick(uint32_t serial) {
    std::array<uint8_t, 5> buffer{};
    SendWorldPacket(BuildLookPacket(buffer, serial));
}

}  // namespace

const MacroLastTarget& GetMacroLastTarget() {
    return g_lastTarget;
}

void SetMacroLastTarget(const MacroLastTarget& target) {
    g_lastTarget = target;
}

uint32_t GetMacroLastTargetSerial() {
    return g_lastTarget.serial;
}

// Replaces the whole record, so a location stored earlier is dropped.
void SetMacroLastTargetSerial(uint32_t serial) {
    g_lastTarget = MacroLastTarget{.kind = 1, .serial = serial};
}

// Carries the old serial over on purpose of use: AttackLastTarget looks at the serial alone and
// can still attack the last object after a location was targeted.
void SetMacroLastTargetLocation(int32_t kind, int16_t x, int16_t y, int16_t z, uint16_t graphic) {
    g_lastTarget = MacroLastTarget{
        .kind = kind, .serial = g_lastTarget.serial, .x = x, .y = y, .z = z, .graphic = graphic};
}

void ResetMacroTargetMemories() {
    g_lastTarget = MacroLastTarget{};
    g_targetNext = 0;
}

// Targeting ends for each kind, even when the switch has sent no answer.
void AnswerWithLastTarget() {
    const MacroLastTarget& t = g_lastTarget;
    switch (t.kind) {
        case 1:
            SendTargetAnswer(0, t.serial, 0, 0, 0, 0);
            break;
        case 2:
            SendTargetAnswer(1, 0, t.x, t.y, t.z, 0);
            break;
        case 3:
            SendTargetAnswer(1, 0, t.x, t.y, t.z, t.graphic);
            break;
        default:
            break;
    }
    EndTargeting();
    ClearTargetCursorKind();
}

// Needs an open target cursor and a player; otherwise nothing is sent and the targeting state
// stays as it is.
void AnswerWithPlayer() {
    CPlayerMobile* player = g_Player;
    if (!IsTargeting() || !player) {
        return;
    }
    SendTargetAnswer(0, player->serial, player->x, player->y, player->z,
                     static_cast<uint16_t>(player->graphic));
    EndTargeting();
}

// Walks the mobile list in a ring, one mobile per use. With A, B, C in the list the first use
// picks A, the next ones B and C, and then A again.
void TargetNextMobile() {
    CMobile* first = GetMobileList();
    if (!first) {
        ShowSystemMessage(0, 3, "There are no mobiles on screen to select.");
        return;
    }
    CMobile* chosen = first;
    if (g_targetNext != 0) {
        CMobile* remembered = first;
        while (remembered && remembered->serial != g_targetNext) {
            remembered = remembered->nextMobile;
        }
        // A remembered mobile that is gone counts from the first.
        CMobile* from = remembered ? remembered : first;
        // Past the end of the list the choice wraps to the first, so a list of one picks the same
        // mobile each time.
        chosen = from->nextMobile ? from->nextMobile : first;
    }
    g_targetNext = chosen->serial;
    OpenTargetGump(chosen);
}

void AttackLastTarget() {
    if (g_lastTarget.serial == kNoMacroTarget) {
        ShowSystemMessage(0, 3, "You have no last target set.");
        return;
    }
    SendAttack(g_lastTarget.serial);
}

// Next and previous move the cursor of the category's list, while nearest asks for an entry
// directly. Both ways end in the same selection or the same report of an empty category.
void SelectInCategory(int32_t action, int32_t number) {
    if (!TargetSystemOn()) {
        return;
    }
    if (IsHoldingItem()) {
        ShowClilocNotice(action == A::SelectNext       ? 1075980
                         : action == A::SelectPrevious ? 1075981
                                                       : 1075982);
        return;
    }
    // Macro numbers count from 1 and the target lists from 0: number 3 becomes category 2. An
    // unset 0 is treated as 1 and gives category 0.
    const int32_t category = (number != 0 ? number : 1) - 1;
    std::optional<TargetEntry> entry;
    if (action == A::SelectNearest) {
        entry = TargetLists::Nearest(category);
    } else {
        // The step has to come before CursorEntry, which reads the entry the cursor has arrived
        // at.
        action == A::SelectNext ? TargetLists::StepNext(category)
                                : TargetLists::StepPrevious(category);
        entry = TargetLists::CursorEntry(category);
    }
    if (entry) {
        TargetLists::SelectEntry(entry->serial, category);
    } else {
        TargetLists::ReportEmptyCategory(category);
    }
}

// Attacks the current selection only if it is a mobile other than the player and has a category
// other than the object one. A missing target and an object each show a notice, the remaining
// refusals are silent.
void AttackSelectedTarget() {
    if (!TargetSystemOn()) {
        return;
    }
    if (IsHoldingItem()) {
        ShowClilocNotice(1075983);
        return;
    }
    CItem* target = FindObjectBySerial(TargetLists::GetCurrentSerial());
    if (!target) {
        ShowClilocNotice(1075979);
        return;
    }
    if (target == g_Player) {
        return;
    }
    const int32_t category = TargetLists::CategoryOf(target);
    if (category == kObjectCategory) {
        ShowClilocNotice(1075978);
        return;
    }
    // The IsMobile check is what makes the cast to CMobile below valid.
    if (category < 0 || !target->IsMobile()) {
        return;
    }
    // On this path no attack is sent here; the warning gets the serial instead.
    if (NeedsAttackWarning(static_cast<CMobile*>(target))) {
        ShowAttackWarning(target->serial);
    } else {
        SendAttack(target->serial);
    }
}

void UseSelectedTarget() {
    if (!TargetSystemOn()) {
        return;
    }
    if (IsHoldingItem()) {
        ShowClilocNotice(1075984);
        return;
    }
    // No selection shows a notice, whereas a selected serial whose object can't be found is passed
    // over silently.
    const uint32_t current = TargetLists::GetCurrentSerial();
    if (current == 0) {
        ShowClilocNotice(1075979);
        return;
    }
    if (CItem* target = FindObjectBySerial(current)) {
        CWorldViewGump::UseObject(target);
    }
}

void AnswerWithCurrentTarget() {
    if (!TargetSystemOn()) {
        return;
    }
    if (IsHoldingItem()) {
        ShowClilocNotice(1075985);
        return;
    }
    AnswerTargetWithCurrent();
}

void ToggleTargetSystem() {
    // The flag is the inverse of the target system: going from 0 to 1 switches the system off, and
    // ResetDisplay then gets true as its first argument.
    g_CurrentStatusGump = g_CurrentStatusGump ? 0 : 1;
    TargetLists::ResetDisplay(g_CurrentStatusGump != 0, true);
}

// Sends one look packet per match, first for mobiles and then for corpses. The player, hidden
// mobiles and mobiles with graphic 0 are left out.
void SingleClickAllNames() {
    // The view is shifted by the scroll position to compare with the drawn rectangles: a scroll of
    // 100 and a screen width of 800 give a right edge of 900.
    const Rect view{GetScrollX(), GetScrollY(), GetScrollX() + GetScreenWidth(),
                    GetScrollY() + GetScreenHeight()};
    for (CMobile* m = GetMobileList(); m; m = m->nextMobile) {
        const bool hidden = (m->statusFlags & kHiddenFlag) != 0;
        if (m != g_Player && !hidden && m->graphic != 0 && OverlapsView(*m, view)) {
            SingleClick(m->serial);
        }
    }
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        if (o->IsCorpse() && OverlapsView(*o, view)) {
            SingleClick(o->serial);
        }
    }
}
