// The automatic answer of a target cursor with the current target after a spell cast.
#include "app/shell/main_window.h"
#include "gump/core/cursor.h"
#include "net/handlers/target_cursor.h"
#include "net/transport/packet_builders.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/criminal_warning.h"
#include "world/view/target_lists.h"
#include "world/view/world_view_gump.h"

namespace {

// The count starts at 1 and rises by one per pass, so the 100th counted pass makes it 101 and ends
// the wait.
constexpr int32_t kMaxTargetWaitPasses = 100;

int32_t g_targetWait = 0;
bool g_pending = false;

}  // namespace

// A count of 1 means waiting; 0 while pending means that the next update answers at once.
void StartTargetWait() {
    g_targetWait = 1;
    g_pending = true;
}

int32_t GetTargetWaitCount() {
    return g_targetWait;
}

void SetTargetWaitCount(int32_t passes) {
    g_targetWait = passes;
}

bool IsAutoTargetPending() {
    return g_pending;
}

void UpdateAutoTarget() {
    if (!g_pending) {
        return;
    }
    if (g_targetWait != 0) {
        // With no current target there is nothing to answer with, so the wait is dropped.
        if (TargetLists::GetCurrentSerial() == 0) {
            g_pending = false;
            g_targetWait = 0;
            return;
        }
        ++g_targetWait;
        // Clearing the count here lets the block below run in the same pass. After a time-out
        // without an open cursor, AnswerTargetWithCurrent returns at its first check and sends
        // nothing.
        if (g_targetWait > kMaxTargetWaitPasses || IsTargeting()) {
            g_targetWait = 0;
        }
    }
    if (g_targetWait == 0) {
        if (TargetLists::GetCurrentSerial() != 0) {
            AnswerTargetWithCurrent();
        }
        g_pending = false;
    }
}

void AnswerTargetWithCurrent() {
    if (!IsTargeting()) {
        return;
    }
    CItem* object = FindObjectBySerial(TargetLists::GetCurrentSerial());
    if (!object || !object->IsMobile()) {
        return;
    }
    auto* mobile = static_cast<CMobile*>(object);
    const uint8_t kind = GetTargetCursorKind();
    bool allowed = true;
    // Kinds 1 and 2 pass under the conditions that make NeedsTargetQuestion false; other kinds
    // pass unchecked.
    if (kind == 1) {
        allowed = (g_Player && g_Player->GetNotoriety() == 4) || mobile->IsNotInnocent();
    } else if (kind == 2) {
        allowed = mobile->IsNotCriminal();
    }
    if (allowed) {
        uint8_t buffer[19];
        SendWorldPacket(BuildTargetResponsePacket(
            buffer, 0, mobile->serial, static_cast<uint16_t>(mobile->x),
            static_cast<uint16_t>(mobile->y), static_cast<uint16_t>(mobile->z), mobile->graphic));
        EndTargeting();
        ClearTargetCursorKind();
        return;
    }
    // Targeting ends before the question opens. The question keeps the serial, not the pointer,
    // and the object is looked up again on acceptance.
    const uint32_t serial = mobile->serial;
    EndTargeting();
    ResetMouseCursor(0);
    ForgetWorldViewMobile(mobile);
    ClearTargetCursorKind();
    ShowCriminalWarning(serial);
}
