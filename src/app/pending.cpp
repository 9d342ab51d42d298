// Least forms of application-core services whose own Parts are not built yet.
#include "app/settings.h"

uint8_t g_Use565 = 0;
uint8_t g_PageFlip = 1;
char g_FullScreenRes[512] = "640x480";
int32_t g_CensoredBloodColor = 0x03E0;

#include "app/startup.h"

namespace {
bool g_exiting = false;
}  // namespace

void SetExitingFlag() {
    g_exiting = true;
}

bool IsProcessExiting() {
    return g_exiting;
}

void ClearExitingFlag() {
    g_exiting = false;
}
