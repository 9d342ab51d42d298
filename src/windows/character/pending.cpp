// Least forms of the character windows' services that are not built yet.
#include "windows/character/menu_bar_gump.h"
#include "windows/character/options_gump.h"

// The windows exist with their place, size and owner but show nothing yet.
namespace {
CMenuBarGump* g_menuBar = nullptr;
COptionsGump* g_options = nullptr;
}  // namespace

COptionsGump::COptionsGump() {
    debugName = "options gump";
    g_options = this;
}
COptionsGump::~COptionsGump() {
    if (g_options == this) {
        g_options = nullptr;
    }
}
COptionsGump* OpenOptionsGump() {
    return new COptionsGump();
}
COptionsGump* GetOptionsGump() {
    return g_options;
}
// The options window has no colour items yet: a picked hue goes nowhere.
void OnOptionHuePicked(int32_t) {}
bool IsMacroKeyCaptureField(const CGump*) {
    return false;
}
void StoreMacroCaptureKey(CGump*, uint32_t, uint32_t) {}

CMenuBarGump::CMenuBarGump() {
    debugName = "menubar gump";
    g_menuBar = this;
}
CMenuBarGump::~CMenuBarGump() {
    if (g_menuBar == this) {
        g_menuBar = nullptr;
    }
}
CMenuBarGump* GetMenuBarGump() {
    return g_menuBar;
}

// The menu bar does not draw its help alert yet: the alert is only remembered.
namespace {
bool g_helpAlert = false;
}  // namespace
void SetMenuBarHelpAlert(bool on) {
    g_helpAlert = on;
}
bool IsMenuBarHelpAlertRaised() {
    return g_helpAlert;
}
