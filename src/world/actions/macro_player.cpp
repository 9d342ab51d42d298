// The macro player: delays, target waits and failures, one step per 75 ms pass.
#include "gump/core/cursor.h"
#include "world/actions/macro_steps.h"
#include "world/actions/macros.h"
#include "world/view/target_lists.h"

namespace {

// Waiting for a target cursor gives up after this many passes.
constexpr int32_t kTargetWaitPasses = 100;
// A macro stops once its actions failed more often than this.
constexpr int32_t kMaxFailures = 10;

const MacroEntry* g_list = nullptr;

struct Player {
    const MacroEntry* macro = nullptr;
    int32_t next = 0;
    int32_t failures = 0;
    bool delaying = false;
    int32_t delayLength = 0;
    int32_t delayCount = 0;
};
Player g_player;

}  // namespace

const MacroEntry* GetMacroList() {
    return g_list;
}

void SetMacroList(const MacroEntry* first) {
    g_player.macro = nullptr;
    g_list = first;
}

bool IsMacroRunning() {
    return g_player.macro != nullptr;
}

void StartMacro(int32_t index) {
    if (g_player.macro) {
        g_player.delaying = false;
        SetTargetWaitCount(0);
        return;
    }
    const MacroEntry* m = g_list;
    for (; m && index > 0; --index) {
        m = m->next;
    }
    if (!m || index < 0) {
        return;
    }
    g_player.macro = m;
    g_player.next = 0;
}

void BeginMacroDelay(int32_t length) {
    g_player.delayLength = length;
    g_player.delayCount = 0;
    g_player.delaying = true;
}

void BeginMacroTargetWait() {
    SetTargetWaitCount(1);
}

void StepMacroPlayer() {
    Player& p = g_player;
    if (p.delaying) {
        if (++p.delayCount > p.delayLength) {
            p.delayCount = 0;
            p.delaying = false;
        }
        return;
    }
    if (!p.macro) {
        return;
    }
    // The count is shared with the automatic target of a cast, which waits for the same cursor.
    if (const int32_t wait = GetTargetWaitCount(); wait != 0) {
        SetTargetWaitCount(wait + 1 > kTargetWaitPasses || IsTargeting() ? 0 : wait + 1);
        return;
    }
    if (p.next < p.macro->actionCount && p.next < kMaxMacroActions) {
        if (ExecuteMacroAction(*p.macro, p.next)) {
            ++p.next;
        } else if (++p.failures > kMaxFailures) {
            p.macro = nullptr;
            p.failures = 0;
            return;
        }
    }
    if (p.next >= p.macro->actionCount || p.next >= kMaxMacroActions) {
        p.macro = nullptr;
    }
}

void ResetMacroPlayer() {
    g_player = Player{};
    g_list = nullptr;
    SetTargetWaitCount(0);
    ResetMacroMemories();
}
