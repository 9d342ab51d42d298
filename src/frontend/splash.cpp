/*
 * Shows one picture as a modal gump for a set time and then hands control to a callback.
 * ShowSplashOnce creates and links the splash; from then on its own Update watches the clock, and
 * when the time is up it releases the modal slot, deletes the gump and calls back.
 */
#include "frontend/splash.h"

#include "app/shell/game_tick.h"
#include "frontend/login_phase.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/login/connection_loss.h"
#include "net/login/login_flow.h"
#include "platform/clock.h"

namespace {

// The splash picture: shown for its time, then the callback runs and the splash goes.
class CSplashGump : public CLoginPhaseGump {
public:
    CSplashGump(int32_t art, uint32_t milliseconds, void (*done)())
        : start_(platform::GetTickCount()), duration_(milliseconds), done_(done) {
        debugName = "Splash gump";
        artId = art;
        SetInGame(false);
        SetGameAreaOffset(0, 0);
        if (GetScreenWidth() != kFrontEndWidth || GetScreenHeight() != kFrontEndHeight)
            SetScreenSize(kFrontEndWidth, kFrontEndHeight);
        InvalidateWholeView();
        AllocateFrame(0, width, height);
        ClearViewArea();
        DrawArtIntoFrame(frames[0], art, 0, 0, false);
    }
    bool HasColorKey() const override { return false; }
    void Update() override {
        if (GetElapsedTicks(platform::GetTickCount(), start_) < duration_)
            return;
        // The modal slot is freed before the deletion so it never holds a dead pointer. The
        // callback is copied to a local because the member is gone after delete, and it runs last
        // so that it can open the next screen. A duration of 0 ends on the first Update.
        if (GetModalGump() == this)
            SetModalGump(nullptr);
        void (*done)() = done_;
        delete this;
        if (done)
            done();
    }

private:
    uint32_t start_;
    uint32_t duration_;
    void (*done_)();
};

// Set once: the splash shows at most once a run.
bool g_splashShown = false;

}  // namespace

void ShowSplashOnce(int32_t art, uint32_t milliseconds, void (*done)()) {
    // A later call returns without running its callback, so a caller must not wait for it.
    if (g_splashShown)
        return;
    g_splashShown = true;
    auto* splash = new CSplashGump(art, milliseconds, done);
    splash->Link(nullptr);
    SetModalGump(splash);
}
