// The main menu window (640 x 480), kept in a program-wide pointer while it exists.
#pragma once

#include "gump/gump.h"

class CMainMenuGump : public CGump {
public:
    CMainMenuGump();
    ~CMainMenuGump() override;
};

CMainMenuGump* GetMainMenuGump();
