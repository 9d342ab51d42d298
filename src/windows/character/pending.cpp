// Least forms of the character windows' services that are not built yet.
#include "windows/character/options_gump.h"

// The windows exist with their place, size and owner but show nothing yet.
namespace {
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
