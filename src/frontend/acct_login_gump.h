// The account login panel of the main menu: the account name and masked password fields, the
// version line and the flashing log-in arrow; Enter logs in, Tab moves between the fields and
// Escape restarts the main menu.
#pragma once

#include <string>

#include "frontend/login_phase.h"

class CInputControlVariant;

class CAcctLoginGump : public CLoginPhaseGump {
public:
    static constexpr int32_t kFieldLimit = 16;
    // The arrow flashes 12 updates off and 6 on while both fields hold text.
    static constexpr int32_t kFlashOff = 12;
    static constexpr int32_t kFlashOn = 6;
    static constexpr int32_t kLogInFlashArt = 5541;

    CAcctLoginGump();
    ~CAcctLoginGump() override;

    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnTab() override;
    void OnEnter() override;
    void OnEscape() override;
    void OnChildClicked(CGump* child) override;
    void OnChildChanged(CGump*) override {}
    void OnDropDown(CGump*) override {}
    void Update() override;
    bool IsAcctLoginGump() const override { return true; }
    // The caret and the keyboard focus in the account name field.
    void FocusAccountField();

    CInputControlVariant* account = nullptr;
    CInputControlVariant* password = nullptr;
    CButtonGump* logIn = nullptr;
};

CAcctLoginGump* GetAcctLoginGump();
// The panel made ready for the box of a refused login: its password is emptied and takes the
// caret and the keyboard focus, the account name stays; as the box's opener the panel shows
// again when the box goes. Null when there is no panel.
CGump* PrepareLoginFieldsForRefusal();
// The version line: "QM Version <version>" and " (Patch <n>)" or " (Patch Unknown)".
std::string ComposeVersionLine(const char* version, int32_t build);
// Log in from the panel: the fields become the account name and password, the login server is
// connected (with "Connecting... " shown first) and the account login sent.
void OnAcctLoginLogIn(CGump* panel);
// Escape on the panel: a fresh main menu, the connection closed, the bare window title.
void RestartMainMenu(CGump* panel);
