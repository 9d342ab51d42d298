// The options window; one instance, kept in a program-wide pointer.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class COptionsGump : public CGump {
public:
    COptionsGump();
    ~COptionsGump() override;
    bool IsOptionsGump() const override { return true; }
};

// Makes the options window (not yet linked) and keeps it as the one instance.
COptionsGump* OpenOptionsGump();
COptionsGump* GetOptionsGump();
// The hue picker the options window opened has closed: the hue chosen, or -1 when cancelled.
void OnOptionHuePicked(int32_t hue);

// The macro page's key-capture field takes raw keys: the window procedure stores the key for it
// and tells its parent. True when `focus` is such a field.
bool IsMacroKeyCaptureField(const CGump* focus);
void StoreMacroCaptureKey(CGump* field, uint32_t virtualKey, uint32_t keyFlags);
