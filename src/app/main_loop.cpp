/*
 * Runs the client's loop: a pass handles window messages, then the connections, then the game
 * ticks that PlanPace calls for, and RunMainLoop waits between passes as GetMainLoopWait allows.
 * The state carried from pass to pass, including the exit code of the quit message, lives in
 * g_loop. ResetMainLoop starts the pacing from the current clock and so belongs before the first
 * pass. The other functions route game keys, open the main menu and build file paths.
 */
#include "app/main_loop.h"

#include <algorithm>

#include "app/file_manager.h"
#include "app/game_tick.h"
#include "app/main_window.h"
#include "app/report.h"
#include "app/server_config_files.h"
#include "app/settings.h"
#include "audio/sound.h"
#include "chat/translation.h"
#include "frontend/main_menu_gump.h"
#include "gump/cursor.h"
#include "gump/gump.h"
#include "gump/gump_system.h"
#include "net/connections.h"
#include "net/in_world.h"
#include "net/login_flow.h"
#include "net/target_packets.h"
#include "platform/clock.h"
#include "platform/message_queue.h"
#include "windows/world/house_design_gump.h"
#include "world/player_mobile.h"
#include "world/speech_line.h"
#include "world/spells.h"
#include "world/target_lists.h"

namespace {

constexpr int32_t kResyncPasses = 100;

struct LoopState {
    uint32_t nextDue = 0;
    int32_t resyncCountdown = kResyncPasses;
    int32_t quitCode = 0;
    bool tickedLastPass = false;
};

LoopState g_loop;

// Acts on every 100th call, counting down in between. A login serial of 0 or a missing player
// changes nothing, but the countdown starts again all the same.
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
    while (platform::PeekMessage(message)) {
        if (message.message == platform::kMessageQuit) {
            // Returning here leaves any messages behind the quit message in the queue.
            g_loop.quitCode = static_cast<int32_t>(message.wParam);
            return false;
        }
        // The key message goes on to the window procedure after its command, as it always did.
        platform::Message command;
        if (TranslateAccelerator(message, command)) {
            MainWndProc(command);
        }
        MainWndProc(message);
        // Serviced after each message, so that a long queue does not hold up sound or translation.
        UpdateSound();
        Translation::Poll();
    }
    return true;
}

CHouseDesignGump* FindHouseDesignGump() {
    // Walks the top-level gumps only, not their children. The IsHouseDesignGump test is what makes
    // the static_cast valid, as the cast checks nothing itself.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsHouseDesignGump()) {
            return static_cast<CHouseDesignGump*>(g);
        }
    }
    return nullptr;
}

std::string ComposePath(const std::string& dir, std::string_view name) {
    std::string path = dir;
    // An empty directory gets no slash, so the name stays relative: "" and "a.txt" give "a.txt",
    // while "data" gives "data/a.txt".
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
    if (!PumpMessages()) {
        return false;
    }
    // Runs before the ticks, so a tick works with what this poll brought in.
    PollConnections();
    UpdateSound();
    const PacePlan plan = PlanPace(platform::GetTickCount(), g_loop.nextDue, g_FrameSkipping != 0);
    // The two flags are tested separately; when both are set, the catch-up tick runs first.
    if (plan.catchUpTick) {
        GameTick(true);
    }
    if (plan.tick) {
        GameTick(false);
    }
    g_loop.nextDue = plan.nextDue;
    // Only the regular tick is noted here; a catch-up tick alone does not cut the next wait to 0.
    g_loop.tickedLastPass = plan.tick;
    return true;
}

uint32_t GetMainLoopWait(uint32_t now) {
    // Unsigned subtraction stays right when the tick counter wraps: now 5 and nextDue 0xFFFFFFFB
    // give 10.
    const uint32_t late = now - g_loop.nextDue;
    if (g_loop.tickedLastPass || late >= kGameTickInterval) {
        // What a tick queued goes out with the next pass's poll, without waiting.
        return 0;
    }
    // The wait aims at nextDue plus one interval, so a lateness of 0 asks for a whole interval,
    // capped at kMaxLoopWaitMs.
    return std::min(kGameTickInterval - late, kMaxLoopWaitMs);
}

int32_t RunMainLoop() {
    while (RunMainLoopPass()) {
        if (uint32_t wait = GetMainLoopWait(platform::GetTickCount())) {
            platform::WaitForMessage(wait);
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
    // A menu that is already open is kept, and only the focus moves to its login field, if it has
    // one.
    if (CGump* field = GetMainMenuLoginField(menu)) {
        KillKeyboardFocus();
        SetKeyboardFocus(field);
    }
}

void OpenFirstSpellbook() {
    RequestOpenSpellbook(1);
}

void HandleGameKey(uint32_t code) {
    CGump* focus = GetKeyboardFocus();
    CTextPrompt* prompt = GetTextPrompt();
    // Code 9 goes to the focused gump or nowhere; the prompt does not receive it.
    if (code == 9) {
        if (focus) {
            focus->OnKey(code);
        }
        return;
    }
    // Code 27 cancels just the first that applies: a pending server prompt, targeting, the focused
    // gump's own handling, or else the current target. The house design tool is cancelled in
    // addition, whichever of these it was.
    if (code == 27) {
        if (prompt && prompt->IsServerPromptPending()) {
            prompt->SendPromptReply(0, u"");
        } else if (IsTargeting()) {
            SendTargetCancel();
        } else if (focus) {
            focus->OnKey(code);
        } else {
            TargetLists::ClearCurrent();
        }
        if (CHouseDesignGump* design = FindHouseDesignGump()) {
            design->CancelTool();
        }
        return;
    }
    // A focused gump takes the key ahead of the prompt.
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
    if (path.empty()) {
        ReportFatal("No support for this hardware version of the client.\n");
    }
    return path;
}
