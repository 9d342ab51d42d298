// The menu bar along the top of the screen; one instance, kept in a program-wide pointer.
#pragma once

#include "gump/core/gump.h"

class CMenuBarGump : public CGump {
public:
    CMenuBarGump();
    ~CMenuBarGump() override;
};

CMenuBarGump* GetMenuBarGump();
