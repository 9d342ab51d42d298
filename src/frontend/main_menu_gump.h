// The main menu window (640 x 480), kept in a program-wide pointer while it exists, with the
// account login panel as its child and the standard front-end buttons.
#pragma once

#include "frontend/login_phase.h"

class CAcctLoginGump;

class CMainMenuGump : public CLoginPhaseGump {
public:
    // Resets the display to the 640x480 front end, paints the menu and builds the login panel.
    CMainMenuGump();
    ~CMainMenuGump() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void Update() override { UpdateChildren(*this); }
};

CMainMenuGump* GetMainMenuGump();
// A fresh main menu in place of the old one, stored and linked at the top level.
CMainMenuGump* ReplaceMainMenu();
// The login panel's password field, if the menu has one.
CGump* GetMainMenuLoginField(CMainMenuGump* menu);
