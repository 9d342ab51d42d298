// The menu bar along the top of the screen; one instance, kept in a program-wide pointer.
#pragma once

#include "gump/core/gump.h"

class CMenuBarGump : public CGump {
public:
    CMenuBarGump();
    ~CMenuBarGump() override;
};

CMenuBarGump* GetMenuBarGump();

// The help alert the menu bar draws on its help button: raised when a help topic arrives while
// no help window is open, cleared when one opens or the server says so.
void SetMenuBarHelpAlert(bool on);
bool IsMenuBarHelpAlertRaised();
