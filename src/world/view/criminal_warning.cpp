/*
 * Puts a yes/no question between choosing a mobile and acting on it. ApplyTargetToObject either
 * delivers the object at once or ends the targeting and asks; the accept callback then finds the
 * object again and delivers it. The attack question works alike but sends the attack packet. The
 * callbacks take no arguments, so the serials wait in file-level variables, one for each sort of
 * question.
 */
#include "world/view/criminal_warning.h"

#include "app/data/facets.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "frontend/yes_no_question.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "net/handlers/target_cursor.h"
#include "net/handlers/target_packets.h"
#include "net/transport/packet_builders.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/local_target.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int32_t kInnocentHue = 89;

uint32_t g_attackSerial = 0;
uint32_t g_targetSerial = 0;

// Kind 1 asks unless the player's notoriety is 4 or the mobile passes IsNotInnocent; kind 2 asks
// unless it passes IsNotCriminal.
bool NeedsTargetQuestion(const CMobile* mobile) {
    switch (GetTargetCursorKind()) {
        case 1:
            return !(g_Player && g_Player->GetNotoriety() == 4) && !mobile->IsNotInnocent();
        case 2:
            return !mobile->IsNotCriminal();
        default:
            return false;
    }
}

void AcceptAttack() {
    uint8_t buffer[5];
    SendWorldPacket(BuildAttackPacket(buffer, g_attackSerial));
}

void AcceptTarget() {
    // If the object has gone before the answer, accepting does nothing.
    if (CItem* object = FindObjectBySerial(g_targetSerial)) {
        DeliverToTargetCursor(object);
    }
}

void DeclineTarget() {
    SendTargetCancel();
}

}  // namespace

void DeliverToTargetCursor(CDrawObject* object) {
    if (LocalTargetHandler handler = GetLocalTargetHandler()) {
        handler(object);
    } else {
        SendTargetResponse(object);
    }
}

void ApplyTargetToObject(CDrawObject* object) {
    // A null object or one that is no mobile skips the question and is delivered directly.
    if (g_NotorietyQuery && object && object->IsMobile()) {
        auto* mobile = static_cast<CMobile*>(object);
        if (NeedsTargetQuestion(mobile)) {
            EndTargeting();
            ClearTargetCursorKind();
            ResetMouseCursor(0);
            ForgetWorldViewMobile(mobile);
            InvalidateDrawObject(mobile);
            ShowCriminalWarning(mobile->serial);
            return;
        }
    }
    DeliverToTargetCursor(object);
    if (object) {
        InvalidateDrawObject(object);
    }
}

// A null mobile needs no warning; otherwise the facet flag, the player's query setting and the
// innocent hue must all agree.
bool NeedsAttackWarning(const CMobile* mobile) {
    return mobile && GetCurrentFacetFlag() != 0 && g_NotorietyQuery &&
           mobile->GetNotorietyHue() == kInnocentHue;
}

void ShowAttackWarning(uint32_t serial) {
    g_attackSerial = serial;
    AskYesNo(g_AttackWarning ? "This may flag you criminal!" : "This will lower notoriety !",
             AcceptAttack, nullptr);
}

void ShowCriminalWarning(uint32_t serial) {
    g_targetSerial = serial;
    AskYesNo("This may flag you criminal!", AcceptTarget, DeclineTarget);
}
