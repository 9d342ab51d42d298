// Least forms of front-end services that are not built yet.
#include "frontend/logout.h"

// There is no login screen to return to yet, and quitting is the main loop's: nothing to do.
void ContinueAfterLogoutConfirmed(int32_t) {}

#include "frontend/splash.h"

// No splash gump yet: the start-up goes on at once.
void ShowSplashOnce(int32_t, uint32_t, void (*done)()) {
    if (done) {
        done();
    }
}

#include "gump/core/gump_factory.h"
#include "gump/core/gump_positions.h"
#include "net/login/in_world.h"

// No login screen exists yet: leaving the world closes its windows and forgets their places.
void LogoutToLoginScreen() {
    InWorldFlag = 0;
    ClearSavedGumpPositions();
    CloseAllGumpsExceptPersistent();
}

#include "app/shell/main_window.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_list.h"
#include "frontend/server_select_gump.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/core/gump_frame.h"

namespace {
std::vector<ServerListEntry> g_serverList;
CMainMenuGump* g_mainMenu = nullptr;
constexpr int32_t kMainMenuArt = 5500;
}  // namespace

std::vector<ServerListEntry>& GetServerList() {
    return g_serverList;
}

// The server selection is not built: choosing a server only closes the window.
void CServerSelectGump::SelectServer(int32_t, std::string_view) {
    delete this;
}

void CServerSelectGump::RefreshRows() {}

// No log-out flow yet: quitting closes the window as outside the world.
void QuitGame() {
    DestroyMainWindow();
}

// No login panel yet: the main menu is its picture.
CMainMenuGump::CMainMenuGump() {
    debugName = "MainMenu gump";
    artId = kMainMenuArt;
    width = 640;
    height = 480;
    g_mainMenu = this;
}

CMainMenuGump::~CMainMenuGump() {
    if (g_mainMenu == this) {
        g_mainMenu = nullptr;
    }
}

void CMainMenuGump::Draw(const Rect& clip) {
    int32_t sx, sy;
    GetScreenPosition(sx, sy);
    DrawGumpArtToBackBuffer(PixelOp::CopyPixels, kMainMenuArt, sx, sy, clip);
}

CMainMenuGump* GetMainMenuGump() {
    return g_mainMenu;
}

CGump* GetMainMenuLoginField(CMainMenuGump*) {
    return nullptr;
}

#include <string>
#include <utility>

#include "frontend/yes_no_question.h"

// The yes/no window is not built: the open question is kept without a window and answered
// through its buttons' callbacks.
namespace {
struct OpenQuestion {
    std::string text;
    YesNoCallback accept = nullptr;
    YesNoCallback decline = nullptr;
};
OpenQuestion g_question;
}  // namespace

void AskYesNo(std::string_view text, YesNoCallback accept, YesNoCallback decline) {
    g_question = {std::string(text), accept, decline};
}

std::string GetOpenYesNoText() {
    return g_question.text;
}

void AnswerYesNo(bool accept) {
    const OpenQuestion q = std::exchange(g_question, {});
    if (YesNoCallback cb = accept ? q.accept : q.decline) {
        cb();
    }
}
