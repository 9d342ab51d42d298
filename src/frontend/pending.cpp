// Least forms of front-end services whose own Parts are not built yet.
#include "frontend/logout.h"

// There is no login screen to return to yet, and quitting is the main loop's: nothing to do.
void ContinueAfterLogoutConfirmed(int32_t) {}

#include "frontend/splash.h"

// No splash gump yet: the start-up goes on at once.
void ShowSplashOnce(int32_t, uint32_t, void (*done)()) {
    if (done) {
        done();
    }
}

#include "gump/gump_factory.h"
#include "gump/gump_positions.h"
#include "net/in_world.h"

// No login screen exists yet: leaving the world closes its windows and forgets their places.
void LogoutToLoginScreen() {
    InWorldFlag = 0;
    ClearSavedGumpPositions();
    CloseAllGumpsExceptPersistent();
}
