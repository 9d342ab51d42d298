/*
 * Runs one pass of the game loop. GameTick samples the clock, lets PlanGameTick decide which
 * blocks are due, and then runs timers, world block, animations and frame block in that order. The
 * blocks keep no state here: the plan's flags are all that passes from the clock to them,
 * including whether each may draw.
 */
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "audio/movie/movie_player.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/effects/weather.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "gump/core/input_routing.h"
#include "gump/desktop/desktop.h"
#include "net/transport/connections.h"
#include "platform/clock.h"
#include "world/actions/macros.h"
#include "world/actions/spells.h"
#include "world/actions/timers.h"
#include "world/actions/weapon_abilities.h"
#include "world/movement/pathfinder.h"
#include "world/movement/step_animation.h"
#include "world/objects/overhead_texts.h"
#include "world/objects/update_range.h"
#include "world/objects/world_objects.h"
#include "world/speech/speech.h"
#include "world/view/property_list.h"

// The blocks of the game tick: what each calls, in its order.

namespace {

// The order is part of the behaviour: the speech budget decays before the queue is flushed, and
// the view is drawn last so that it shows this tick's steps, objects and weather.
void RunWorldBlock(bool draw) {
    DecaySpeechBudget(platform::GetTickCount(), SpamLimitInEffect());
    FlushSpeechQueue();
    FollowPathStep();
    UpdateMusic();
    UpdateSound();
    AnimatePlayerStep();
    UpdateWorldObjects();
    UpdateWeather();
    StepMacroPlayer();
    ComputeAutoUpdateRange();
    if (IsSpellTargetPending()) {
        UpdateSpellTargetWait();
    }
    RefreshWeaponAbilities();
    CPropertyListCache::Update();
    StepArmDisarmCooldown();
    SendKeepAlive();
    if (IsReopenQueuePending()) {
        PumpReopenQueue();
    }
    if (draw) {
        UpdateWorldView();
    }
}

// A requested buff bar is opened before UpdateGumps, so that call already finds it open. Pending
// overhead texts expire only on a tick whose clock has stepped.
void RunFrameBlock(bool clockStepped, bool draw) {
    UpdateMouseHover();
    if (TakeBuffBarRequest()) {
        OpenBuffIconsGump();
    }
    UpdateGumps();
    if (clockStepped) {
        ExpirePendingOverheadTexts();
    }
    if (draw) {
        UpdateWorldView();
    }
}

}  // namespace

void GameTick(bool skipDraw) {
    // Sampled once, before the plan and the timers ask for the time.
    SampleTickClock();
    const TickPlan plan = PlanGameTick(GetTickMilliseconds(), skipDraw, g_ReduceFramerate != 0);
    if (plan.timers) {
        CTimerManager::CheckTimers(GetTickSeconds());
    }
    if (plan.block76) {
        RunWorldBlock(plan.drawFrom76);
    } else if (IsMoviePlaying()) {
        // The movie window keeps being drawn between the world's blocks.
        RenderGumps(Rect{0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
    }
    if (plan.block62) {
        TickAnimations();
    }
    if (plan.block33) {
        RunFrameBlock(plan.clockStepped, plan.drawFrom33);
    }
}
