// The main menu window (640 x 480), kept in a program-wide pointer while it exists, with the
// account login panel.
#pragma once

#include "gump/core/gump.h"

class CMainMenuGump : public CGump {
public:
    CMainMenuGump();
    ~CMainMenuGump() override;
    void Draw(const Rect& clip) override;
    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }
};

CMainMenuGump* GetMainMenuGump();
// The login panel's second field (the password), if the menu has one.
CGump* GetMainMenuLoginField(CMainMenuGump* menu);
