/*
 * Builds the account login panel, moves the caret and keyboard focus between its two fields, and
 * carries out the login. The arrow and the Enter key both lead to OnAcctLoginLogIn, which copies
 * the fields into the account globals, connects if there is no connection yet, sends the account
 * check and hides the panel. The panel registers itself in g_panel, through which the code
 * handling a refused login finds it again. Escape deletes the panel and starts the main menu
 * afresh.
 */
#include "frontend/acct_login_gump.h"

#include <cstdio>

#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "frontend/client_build.h"
#include "frontend/main_menu_buttons.h"
#include "frontend/main_menu_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/transport/connections.h"

namespace {

CAcctLoginGump* g_panel = nullptr;

constexpr int32_t kPanelArt = 1040;
constexpr int32_t kPanelPicture = 9001;
constexpr int32_t kTitleStrip = 5536;
constexpr int32_t kPanelFrameArt = 5054;
constexpr uint16_t kLabelHue = 847;
constexpr uint16_t kHoverHue = 696;
constexpr uint16_t kCaretHue = 35;
constexpr uint16_t kNoticeHue = 1153;
constexpr char kNotice[] = "Your account password is never stored in the clear.";
constexpr char kConnectFailed[] =
    "Couldn't connect to Quillmoor Online.  Please try again in a few moments.";

CInputControlVariant* AddLoginField(CGump* panel, int32_t y, uint8_t topInset, int32_t toolTip) {
    auto* field =
        new CInputControlVariant(328, y, 0, InputControl::Size{210, 30}, kFieldText,
                                 CAcctLoginGump::kFieldLimit, 5, kLabelHue, true, false, false);
    field->hoverHue = kHoverHue;
    field->selectedHue = kCaretHue;
    field->leftMargin = 7;
    field->topMargin = topInset;
    field->toolTipId = toolTip;
    field->Link(panel);
    return field;
}

void ShowCaret(CInputControlVariant* field, bool on) {
    field->selected = on ? 1 : 0;
    field->Redraw();
}

// Moves the caret mark and the keyboard focus together, clearing the other field first so that one
// field at a time shows a caret. Both fields must already exist, as the other one is redrawn too.
void FocusField(CAcctLoginGump* panel, CInputControlVariant* field) {
    CInputControlVariant* other = field == panel->account ? panel->password : panel->account;
    ShowCaret(other, false);
    ShowCaret(field, true);
    KillKeyboardFocus();
    SetKeyboardFocus(field);
    field->Redraw();
}

}  // namespace

std::string ComposeVersionLine(const char* version, int32_t build) {
    // A null version adds nothing; "1.2" with build 7 gives "QM Version 1.2 (Patch 7)". A negative
    // build stands for an unknown patch.
    std::string line = std::string("QM Version ") + (version ? version : "");
    if (build < 0)
        return line + " (Patch Unknown)";
    // The longest result, " (Patch 2147483647)", is 19 characters and a terminator, so 32 bytes
    // hold any build that is not negative.
    char patch[32];
    std::snprintf(patch, sizeof patch, " (Patch %d)", build);
    return line + patch;
}

CAcctLoginGump::CAcctLoginGump() {
    debugName = "AcctLogin gump";
    artId = kPanelArt;
    toolTipId = -1;
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    // Painted from back to front: the title strip and the frame have to follow the picture they
    // lie on.
    DrawArtIntoFrame(frame, kPanelPicture, 0, 0, true);
    DrawArtIntoFrame(frame, kTitleStrip, 0, 4, true);
    PaintGumpFrame({128, 288, 451, 157, kPanelFrameArt, &frame, false});

    AddLabel(this, 250, 303, 320, 30, 2, kLabelHue, "Log in to Quillmoor Online");
    AddLabel(this, 200, 419, 360, 30, 9, kLabelHue,
             ComposeVersionLine(GetClientVersion(), ReadClientBuildNumber()));
    AddLabel(this, 200, 453, 360, 30, 6, kNoticeHue, kNotice);
    AddLabel(this, 180, 343, 160, 30, 2, kLabelHue, "Account Name");
    AddLabel(this, 180, 383, 140, 30, 2, kLabelHue, "Password");

    account = AddLoginField(this, 343, 0, 100009);
    password = AddLoginField(this, 383, 2, 100010);
    password->password = 1;

    // Has to come after both fields are created, because FocusField touches both. IGR mode starts
    // in the account field, any other mode in the password field.
    FocusField(this, IsIGRMode() ? account : password);

    if (g_RememberAcctPW) {
        g_KeepAccountPasswordOff = false;
    } else {
        // Merely opening the panel with remembering switched off overwrites the saved global
        // values, including the password, which becomes empty.
        g_KeepAccountPasswordOff = true;
        WriteGlobalConfigValue(ConfigKind::RememberAcctPW, "no");
        WriteGlobalConfigValue(ConfigKind::AcctPassword, "");
        WriteGlobalConfigValue(ConfigKind::NumPassTries, "-1");
    }

    logIn = AddArtButton(this, 610, 435, 5540, 5542, kLogInFlashArt, 100008,
                         [](CGump* panel) { OnAcctLoginLogIn(panel); });
    // The button counts its dark updates in flashOnPeriod and its lit ones in flashOffPeriod.
    logIn->flashOnPeriod = kFlashOff;
    logIn->flashOffPeriod = kFlashOn;
    // No flashing at first; Update supplies the art once both fields hold text.
    logIn->flashArt = 0;

    AddMainMenuButtons(this);
    g_panel = this;
}

CAcctLoginGump::~CAcctLoginGump() {
    // A newer panel may have registered itself before this one is destroyed, and its registration
    // must stay.
    if (g_panel == this)
        g_panel = nullptr;
}

CAcctLoginGump* GetAcctLoginGump() {
    return g_panel;
}

CGump* PrepareLoginFieldsForRefusal() {
    CAcctLoginGump* panel = g_panel;
    if (panel == nullptr)
        return nullptr;
    panel->password->SetText("");
    FocusField(panel, panel->password);
    return panel;
}

void CAcctLoginGump::OnLButtonDown(int32_t, int32_t) {
    BringToFront(true);
}

void CAcctLoginGump::FocusAccountField() {
    FocusField(this, account);
}

void CAcctLoginGump::OnTab() {
    // Any focus other than the account field, including none in the panel, leads to the account
    // field.
    FocusField(this, GetKeyboardFocus() == account ? password : account);
}

void CAcctLoginGump::OnEnter() {
    OnAcctLoginLogIn(this);
}

void CAcctLoginGump::OnEscape() {
    // The panel is deleted inside this call, so no member may be used after it.
    RestartMainMenu(this);
}

void CAcctLoginGump::OnChildClicked(CGump* child) {
    // Lets just the two input fields through, which is what makes the cast below valid.
    if (child != account && child != password)
        return;
    auto* field = static_cast<CInputControlVariant*>(child);
    if (field->selected)
        return;
    CInputControlVariant* other = field == account ? password : account;
    // Moves the caret marks alone; unlike FocusField, this leaves the keyboard focus as it is.
    ShowCaret(field, true);
    ShowCaret(other, false);
}

void CAcctLoginGump::Update() {
    // Worked out anew on every update, so emptying a field stops the flashing. With both filled,
    // one flash cycle lasts 12 + 6 = 18 updates.
    const bool filled = account->Text().size() > 0 && password->Text().size() > 0;
    logIn->flashArt = filled ? kLogInFlashArt : 0;
    logIn->hoverArt = kLogInFlashArt;
    UpdateChildren(*this);
}

void OnAcctLoginLogIn(CGump* gump) {
    auto* panel = static_cast<CAcctLoginGump*>(gump);
    g_AccountLastName.clear();
    g_AccountName = std::string(panel->account->Text());
    // The old password is wiped first, because the assignment may replace its storage and leave
    // the old characters behind.
    WipeText(g_AccountPassword);
    g_AccountPassword = std::string(panel->password->Text());
    // A login from this panel turns remembering off, in step with the "no" and the empty password
    // written to the settings further down.
    g_RememberAcctPW = 0;
    g_KeepAccountPasswordOff = true;
    SetConfigValue(ConfigKind::GlobalQueue, "off");
    if (!IsConnected()) {
        panel->visible = 0;
        auto* box = new CWaitingGump(-1, -1, std::string_view("Connecting... "), GetMainMenuGump(),
                                     0, false, false, false);
        SetFrontEndMessageBox(box);
        box->Link(nullptr);
        // The connect call gives its result directly and does not return to the main loop before
        // that, so the box has to be drawn now to be seen.
        PresentGumpsNow();
        const bool connected = ConnectToLoginServer();
        // The waiting box goes on either outcome, before the failure box can take its place.
        DeleteFrontEndMessageBox();
        if (!connected) {
            // With the panel as its opener, the failure box brings the hidden panel back when it
            // closes.
            ShowLoginBox(kConnectFailed, panel);
            return;
        }
    }
    VerifyAccount(g_AccountName, g_AccountPassword, g_NextLoginKey);
    if (!IsIGRMode())
        SetConfigValue(ConfigKind::AcctID, g_AccountName);
    SetConfigValue(ConfigKind::RememberAcctPW, "no");
    SetConfigValue(ConfigKind::AcctPassword, "");
    // Hidden and not deleted, so that PrepareLoginFieldsForRefusal can still find it with the
    // account name in place.
    panel->visible = 0;
}

void RestartMainMenu(CGump* panel) {
    // The destructor clears g_panel, so GetAcctLoginGump no longer returns this panel while the
    // menu is rebuilt.
    delete panel;
    ReplaceMainMenu();
    SetConnectionLossReport(false);
    SetGameServerPhase(false);
    CloseGameConnection();
    SetWindowTitle("");
}
