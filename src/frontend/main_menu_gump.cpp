#include "frontend/main_menu_gump.h"

#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "frontend/acct_login_gump.h"
#include "frontend/main_menu_buttons.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/login_state.h"

namespace {

CMainMenuGump* g_mainMenu = nullptr;

constexpr int32_t kMainMenuArt = 5500;
constexpr int32_t kTitleStrip = 5536;
constexpr int32_t kBackdropTile = 3604;
constexpr int32_t kMenuCursor = 17;

// The front end is a 640x480 view at the window's origin, whatever the world used.
void ResetFrontEndDisplay() {
    SetInGame(false);
    SetGameAreaOffset(0, 0);
    if (GetScreenWidth() != kFrontEndWidth || GetScreenHeight() != kFrontEndHeight)
        SetScreenSize(kFrontEndWidth, kFrontEndHeight);
    InvalidateWholeView();
    // A full screen takes the new size only through a switch to windowed and back.
    if (IsFullScreen()) {
        SwitchToWindowed();
        SwitchToFullScreen();
    }
    ResetScreenDC();
    // The window keeps the place the desktop or the user gave it.
    ResizeMainWindow(kFrontEndWidth, kFrontEndHeight);
    InvalidateWholeView();
    g_AllowWindowResize = 0;
}

}  // namespace

CMainMenuGump::CMainMenuGump() {
    debugName = "MainMenu gump";
    artId = kMainMenuArt;
    if (IsIGRMode()) {
        g_AccountName.clear();
        WipeText(g_AccountPassword);
    }
    ResetFrontEndDisplay();
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    TileGumpArt(kBackdropTile, frame);
    DrawArtIntoFrame(frame, kMainMenuArt, 0, 0, true);
    DrawArtIntoFrame(frame, kTitleStrip, 0, 4, true);

    auto* panel = new CAcctLoginGump();
    if (!g_AccountName.empty()) {
        panel->account->SetText(g_AccountName);
        panel->account->Redraw();
    }
    // Only a password that the user's secret store opened is put back, masked as typed.
    if (g_RememberAcctPW && g_AccountPasswordSealed && !g_AccountPassword.empty()) {
        panel->password->SetText(g_AccountPassword);
        panel->password->Redraw();
    }
    // A player with no stored account name types it first.
    if (panel->account->Text().empty())
        panel->FocusAccountField();
    panel->Link(this);
    AddMainMenuButtons(this);
    g_mainMenu = this;
}

CMainMenuGump::~CMainMenuGump() {
    if (g_mainMenu == this)
        g_mainMenu = nullptr;
}

void CMainMenuGump::OnLButtonDown(int32_t, int32_t) {
    BringToFront(true);
}

void CMainMenuGump::OnMouseMove(int32_t, int32_t) {
    ResetMouseCursor(kMenuCursor);
}

CMainMenuGump* GetMainMenuGump() {
    return g_mainMenu;
}

CMainMenuGump* ReplaceMainMenu() {
    delete g_mainMenu;
    auto* menu = new CMainMenuGump();
    menu->Link(nullptr);
    return menu;
}

CGump* GetMainMenuLoginField(CMainMenuGump* menu) {
    CAcctLoginGump* panel = GetAcctLoginGump();
    if (menu == nullptr || panel == nullptr || panel->parent != menu)
        return nullptr;
    return panel->password;
}
