// Least forms of front-end services whose own Parts are not built yet.
#include "frontend/logout.h"

// There is no login screen to return to yet, and quitting is the main loop's: nothing to do.
void ContinueAfterLogoutConfirmed(int32_t) {}
