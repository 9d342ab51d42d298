/*
 * Drives the client from a single loop: a pass posts a due mouse timer, drains the messages into
 * the window procedure, polls the connections, serves the sound and then runs the game ticks that
 * the pace plan asks for. The due time, the quit code and the note of whether the last pass ticked
 * live in g_loop, which ties a pass to the sleep computed after it. ResetMainLoop has to run
 * before the first pass, or the pace starts from tick count 0. The remaining functions route typed
 * characters to the gump or prompt that wants them and build file paths.
 */
#include "app/shell/main_loop.h"

#include <algorithm>
#include <vector>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/settings/server_config_files.h"
#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "app/shell/main_window.h"
#include "audio/sound.h"
#include "chat/translation.h"
#include "frontend/main_menu_gump.h"
#include "gump/core/cursor.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/handlers/target_packets.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "net/transport/wait_sockets.h"
#include "platform/clock.h"
#include "platform/message_queue.h"
#include "platform/socket_wait.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"
#include "world/actions/spells.h"
#include "world/objects/player_mobile.h"
#include "world/speech/speech_line.h"
#include "world/view/target_lists.h"

namespace {

constexpr int32_t kResyncPasses = 100;

struct LoopState {
    uint32_t nextDue = 0;
    int32_t resyncCountdown = kResyncPasses;
    int32_t quitCode = 0;
    bool tickedLastPass = false;
};

LoopState g_loop;

// Counts passes, not time: the countdown starts at 100, so the serial is compared on the 100th
// call and on every 100th after it. With no player or a login serial of 0 nothing changes until
// the next round.
void ResyncPlayerSerial() {
    if (--g_loop.resyncCountdown > 0) {
        return;
    }
    g_loop.resyncCountdown = kResyncPasses;
    const uint32_t serial = GetLoginPlayerSerial();
    if (g_Player && serial != 0 && g_Player->serial != serial) {
        g_Player->serial = serial;
    }
}

// False when the quit message came.
bool PumpMessages() {
    platform::Message message;
    // The window system is read once a pass: what arrives meanwhile waits for the next one.
    for (bool more = platform::PeekMessage(message); more;
         more = platform::PeekQueuedMessage(message)) {
        // Quit ends the drain at once: messages behind it stay unread, and RunMainLoopPass skips
        // the polling and the ticks of that pass.
        if (message.message == platform::kMessageQuit) {
            g_loop.quitCode = static_cast<int32_t>(message.wParam);
            return false;
        }
        // The key message goes on to the window procedure after its command, as it always did.
        platform::Message command;
        if (TranslateAccelerator(message, command)) {
            MainWndProc(command);
        }
        MainWndProc(message);
        // Served after each message, so that a long run of them does not hold up the sound and the
        // translations until the drain ends.
        UpdateSound();
        Translation::Poll();
    }
    return true;
}

// Both "data" and "data/" with "a.txt" give "data/a.txt"; an empty directory adds no slash, so the
// name stays relative.
std::string ComposePath(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

}  // namespace

void ResetMainLoop() {
    g_loop = {};
    g_loop.nextDue = platform::GetTickCount();
}

bool RunMainLoopPass() {
    ResyncPlayerSerial();
    if (CServerConfigFiles::UsesServerFiles() && InWorldFlag) {
        CServerConfigFiles::CheckForChanges(false);
    }
    // Comes before the drain so that the timer message can be handled in this same pass.
    PostDueMouseTimer(platform::GetTickCount());
    if (!PumpMessages()) {
        return false;
    }
    PollConnections();
    UpdateSound();
    // The clock is read again here because draining and polling take time that the plan has to
    // count.
    const PacePlan plan = PlanPace(platform::GetTickCount(), g_loop.nextDue, g_FrameSkipping != 0);
    if (plan.catchUpTick) {
        GameTick(true);
    }
    if (plan.tick) {
        GameTick(false);
    }
    g_loop.nextDue = plan.nextDue;
    g_loop.tickedLastPass = plan.tick;
    return true;
}

uint32_t GetMainLoopWait(uint32_t now) {
    // With an interval of 50 and nextDue at 1000, now = 1020 gives late = 20 and a wait of 30, and
    // now = 1050 gives 0. The unsigned difference survives the wrap of the tick count; a now
    // before nextDue becomes a huge value and also gives 0.
    const uint32_t late = now - g_loop.nextDue;
    if (g_loop.tickedLastPass || late >= kGameTickInterval) {
        // What a tick queued goes out with the next pass's poll, without waiting.
        return 0;
    }
    return kGameTickInterval - late;
}

int32_t RunMainLoop() {
    std::vector<platform::PollItem> sockets;
    while (RunMainLoopPass()) {
        const uint32_t now = platform::GetTickCount();
        // A wait of 0 goes straight to the next pass. A stopped mouse timer reports UINT32_MAX,
        // which leaves the tick to decide.
        if (uint32_t wait = std::min(GetMainLoopWait(now), GetMouseTimerWait(now))) {
            sockets.clear();
            if (!GatherWaitSockets(sockets)) {
                wait = std::min(wait, kMaxLoopWaitMs);
            }
            platform::WaitForMessageOrSocket(wait, sockets);
        }
    }
    return g_loop.quitCode;
}

void ShowMainMenuGump() {
    CMainMenuGump* menu = GetMainMenuGump();
    if (!menu) {
        (new CMainMenuGump())->Link(nullptr);
        return;
    }
    if (CGump* field = GetMainMenuLoginField(menu)) {
        KillKeyboardFocus();
        SetKeyboardFocus(field);
    }
}

void OpenFirstSpellbook() {
    RequestOpenSpellbook(1);
}

void HandleGameKey(uint32_t code) {
    NoteInputChange();
    CGump* focus = GetKeyboardFocus();
    CTextPrompt* prompt = GetTextPrompt();
    // Tab without a focus gump is dropped here and does not reach the speech line.
    if (code == 9) {
        if (focus) {
            focus->OnKey(code);
        }
        return;
    }
    if (code == 27) {
        // The first match wins: with a server prompt and a target cursor both pending, one Escape
        // answers the prompt and leaves the cursor.
        if (prompt && prompt->IsServerPromptPending()) {
            prompt->SendPromptReply(0, "");
        } else if (IsTargeting()) {
            SendTargetCancel();
        } else if (focus) {
            focus->OnKey(code);
        } else {
            TargetLists::ClearCurrent();
        }
        if (CHouseDesignGump* design = CHouseDesigner::GetToolWindow()) {
            design->CancelTool();
        }
        return;
    }
    if (focus) {
        focus->OnKey(code);
    } else if (prompt) {
        prompt->OnChar(code);
    }
}

std::string MakeDataPath(std::string_view name) {
    return ComposePath(FileManager::GetPrimaryDir(), name);
}

std::string MakeInstallPath(std::string_view name) {
    std::string path = ComposePath(FileManager::GetInstallDir(), name);
    // Reached only when the directory and the name are both empty; an empty directory with a name
    // gives a relative path.
    if (path.empty()) {
        ReportFatal("No support for this hardware version of the client.\n");
    }
    return path;
}
