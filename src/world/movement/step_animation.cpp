/*
 * Plays the player's queued walk steps frame by frame and moves the view with them.
 * AnimatePlayerStep picks the step at animatedIndex, PlayFrame advances its frame counter and
 * commits the new position on the last frame, then the scroll offset and the view anchor are
 * computed and the screen is shifted by the anchor's change. The anchor is shared state: it must
 * be saved before the update so that the shift can be measured. UpdateMobileStepPosition applies
 * the same stair and fall heights to other mobiles, without touching the view.
 */
#include "world/movement/step_animation.h"

#include <algorithm>
#include <cstdlib>

#include "app/data/data_files.h"
#include "app/report/memory.h"
#include "app/settings/game_state.h"
#include "app/shell/game_tick.h"
#include "audio/sound.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/effects/weather.h"
#include "gfx/world/lighting.h"
#include "gfx/world/roofs.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_frame.h"
#include "windows/character/items/container_gump.h"
#include "windows/world/house/house_designer.h"
#include "world/movement/directions.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr uint32_t kStairsLeft = 0x40000000;
constexpr uint32_t kStairsRight = 0x80000000;
// Speed mode bit 0: steps as short as when mounted.
constexpr uint8_t kSpeedShortSteps = 0x01;
constexpr int32_t kOuchDrop = 22;

int32_t g_anchorX = 0;
int32_t g_anchorY = 0;

// Scroll offset signs per direction, in units of 22 pixels.
constexpr int32_t kScrollUnits[8][2] = {{1, -1}, {2, 0},  {1, 1},   {0, 2},
                                        {-1, 1}, {-2, 0}, {-1, -1}, {0, -2}};

// Follows prev from the top object to the bottom of the cell, so callers can go upwards through
// next.
CDrawObject* FirstInCell(int32_t x, int32_t y) {
    CDrawObject* o = GetTopObjectInCell(x, y);
    while (o && o->prev)
        o = o->prev;
    return o;
}

// Rotates the look direction into the stair's own frame, so one height rule serves each
// orientation. Direction 1 becomes 7 with the left flag, 3 with the right and 5 with both.
int32_t TurnByStairs(int32_t d, uint32_t flags) {
    const bool left = flags & kStairsLeft;
    const bool right = flags & kStairsRight;
    if (left && right)
        return (d - 4) & 7;
    if (left)
        return (d - 2) & 7;
    if (right)
        return (d + 2) & 7;
    return d & 7;
}

// Holds the start height for two frames, then falls evenly. From 20 to 0 in 12 frames, progress 7
// gives 20 - 20 * 5 / 10 = 10. Two frames or fewer return the end at once, which also keeps the
// divisor above zero.
int32_t InterpolateFall(int32_t start, int32_t end, int32_t progress, int32_t frames) {
    if (frames - 2 <= 0)
        return end;
    if (progress < 2)
        return start;
    return start + (end - start) * (progress - 2) / (frames - 2);
}

void ShowOuch(CPlayerMobile* player) {
    player->ShowOverheadText("ouch!", g_SpeechHue, g_SpeechFont, nullptr, false);
    const int32_t base = player->UsesAltHurtSounds() ? 331 : 340;
    PlaySoundIfEnabled(base + RandomBelow(5), 0, 0);
}

// Switches standing according to whether steps are queued. The flag changes only while the player
// is out of the grid, so the object is inserted again with its new state.
void SetResting(CPlayerMobile* player, WalkQueue& q) {
    if (player->inGrid && q.length == 0 && !player->standing) {
        player->RemoveFromGrid();
        player->standing = 1;
        q.walkCycle = 3;
        player->InsertIntoGrid();
    } else if (q.length != 0 && player->standing) {
        player->RemoveFromGrid();
        player->standing = 0;
        player->InsertIntoGrid();
    }
}

void RemoveStep(WalkQueue& q, int32_t index) {
    // Closes the gap and keeps the order: with three steps and index 0, steps 1 and 2 move to 0
    // and 1. The index must be below the length.
    std::copy(q.steps.begin() + index + 1, q.steps.begin() + q.length, q.steps.begin() + index);
    --q.length;
}

void ScrollWithAnchor(int32_t oldX, int32_t oldY) {
    // Old minus new, because the picture moves against the anchor: an anchor 22 pixels further
    // right shifts the content by -22.
    const int32_t dx = oldX - g_anchorX;
    const int32_t dy = oldY - g_anchorY;
    ShiftWeatherParticles(dx, dy);
    ShiftEffectGumps(dx, dy);
    if (dx == 0 && dy == 0)
        return;
    // Only a small shift reuses the drawn picture; a larger jump redraws the whole view.
    if (std::abs(dx) < GetScreenWidth() && std::abs(dy) < GetScreenHalfHeight())
        ScrollView(dx, dy);
    else
        InvalidateWholeView();
    RefreshAttachedGumps();
}

// Plays one frame; true when the step completed.
bool PlayFrame(CPlayerMobile* player, WalkQueue& q, CWalkStep& step) {
    player->StopServerAnimation();
    player->RemoveFromGrid();
    player->lastActivity = GetTickMilliseconds();
    ++q.walkCycle;
    ++q.frame;
    // The length is read anew each frame, so mounting or a changed speed mode takes effect in the
    // middle of a step.
    q.framesPerStep = GetPlayerStepFrames();
    // A turn completes on its first frame. A move of four frames returns here for frames 1 to 3
    // and completes on the fourth.
    if (q.frame < q.framesPerStep && step.IsMove())
        return false;
    // The fall is judged before the flag is cleared, and a drop of exactly 22 already counts.
    if (q.falling && !player->IsDead() && q.fallStartZ - q.fallEndZ >= kOuchDrop)
        ShowOuch(player);
    q.falling = false;
    q.frame = 0;
    // GetPlayerStepFrames reads this, so a step's length follows the running state of the step
    // completed before it.
    q.lastStepRunning = step.running != 0;
    player->direction = step.direction;
    if (step.IsMove()) {
        const DirectionOffset d = DirectionStep(step.direction);
        player->x = static_cast<int16_t>(player->x + d.dx);
        player->y = static_cast<int16_t>(player->y + d.dy);
        player->z = step.newZ;
        if (CHouseDesigner::IsDesigning()) {
            CHouseDesigner::UpdateComponentVisibility();
            CHouseDesigner::RefreshToolWindow();
        }
    }
    return true;
}

}  // namespace

int32_t GetViewAnchorX() {
    return g_anchorX;
}

int32_t GetViewAnchorY() {
    return g_anchorY;
}

int32_t GetPlayerStepFrames() {
    const CPlayerMobile* player = g_Player;
    if (!player)
        return 1;
    const WalkQueue& q = GetWalkQueue();
    // Bodies past the table use body 50's entry.
    const StepFrames t = GetStepFrames(player->graphic);
    const int32_t stepFrames = q.lastStepRunning ? t.run : t.walk;
    int32_t f;
    // Mounted or short steps take precedence over falling. A fall lengthens the walk by two frames
    // per full 11 units: a walk of 10 frames with a drop of 33 takes 16.
    if (player->IsMounted() || (player->walkFlags & kSpeedShortSteps))
        f = stepFrames / 2;
    else if (q.falling)
        f = t.walk + 2 * ((q.fallStartZ - q.fallEndZ) / 11);
    else
        f = stepFrames;
    // A table entry of 1 halves to 0: every step takes at least a frame, and the scroll
    // offsets never divide by zero.
    return std::max(f, 1);
}

void SetStepScrollOffset(int32_t direction, int32_t frame) {
    WalkQueue& q = GetWalkQueue();
    const int32_t f = std::max(q.framesPerStep, 1);
    const int32_t* u = kScrollUnits[direction & 7];
    // Multiplying before dividing keeps the fraction: direction 2 at frame 2 of 4 gives 11 and 11.
    // At frame 0 both are 0, when the player's new cell has taken over the full shift.
    q.scrollX = 22 * u[0] * frame / f;
    q.scrollY = 22 * u[1] * frame / f;
}

bool GetBridgeDrawnHeight(const StepSample& s, int32_t& height) {
    for (CDrawObject* o = FirstInCell(s.x, s.y); o; o = o->next) {
        // The object whose surface is at the given height is the one stood on. The first match
        // decides, and if it is no bridge, the height stays unset.
        if (o->x != s.x || o->y != s.y || !o->IsGameObject() || o->GetSurfaceZ() != s.z)
            continue;
        const uint32_t flags = o->GetTileFlags();
        if (!(flags & kTileFlagBridge))
            return false;
        const int32_t d = TurnByStairs(s.lookDirection, flags);
        const int32_t b = o->z;
        // The cast requires that an object carrying the bridge flag is a CStaticItem.
        const int32_t h = static_cast<CStaticItem*>(o)->GetHeight();
        // Phase 1 is a quarter from the far edge, phase 2 the edge itself and any other phase the
        // middle. With base 10 and height 8, going up gives 16, 18 and 14, going down 12, 10 and
        // 14, and crossing sideways stays at 14.
        if (d == 0 || d == 1 || d == 7) {
            height = s.phase == 1 ? b + h - (h >> 2) : s.phase == 2 ? b + h : b + (h >> 1);
        } else if (d == 2 || d == 6) {
            height = b + (h >> 1);
        } else {
            height = s.phase == 1 ? b + (h >> 2) : s.phase == 2 ? b : b + (h >> 1);
        }
        return true;
    }
    return false;
}

void UpdatePlayerStepPosition() {
    CPlayerMobile* player = g_Player;
    if (!player)
        return;
    const WalkQueue& q = GetWalkQueue();
    const int32_t facing = player->direction & 7;
    StepSample s{player->x, player->y, player->z, facing, q.frame};
    // From frame 3 the sample lies in the target cell, looking back with the phase counting down:
    // frame 3 is phase 1, frame 4 is phase 0. The stair rule then describes the near edge of that
    // cell.
    if (q.frame >= 3 && q.animatedIndex < q.length) {
        const CWalkStep& step = q.steps[static_cast<size_t>(q.animatedIndex)];
        const DirectionOffset d = DirectionStep(step.direction);
        s = {player->x + d.dx, player->y + d.dy, step.newZ, (facing + 4) & 7, 4 - q.frame};
    }
    int32_t height = s.z;
    // Stairs win over a fall; on flat ground without a fall the sampled z remains.
    if (!GetBridgeDrawnHeight(s, height) && q.falling)
        height = InterpolateFall(q.fallStartZ, q.fallEndZ, q.frame, q.framesPerStep);
    player->drawnZ = height;
    // The same column bias as every draw object's screen position.
    const int32_t w = GetColumnBias();
    g_anchorX = (player->x - player->y + w) * 22 - (GetScreenHalfWidth() - 1) + q.scrollX;
    g_anchorY =
        (player->x + player->y) * 22 - height * 4 - (GetScreenHalfHeight() - 23) + q.scrollY;
    // The anchor is the view's top-left world pixel: the render pass draws from it.
    SetScroll(g_anchorX, g_anchorY);
}

void UpdateMobileStepPosition(CMobile& m) {
    const int32_t frames = m.GetStepFrames();
    const int32_t r = m.stepFramesLeft;
    // stepFramesLeft counts down, so this is the number of frames already played.
    const int32_t done = frames - r;
    const int32_t facing = m.direction & 7;
    StepSample s{m.x, m.y, m.z, facing, 0};
    // The first half of the step samples the previous cell, the rest the new one looking back.
    // With 10 frames, 9 left is phase 1 in the previous cell and 1 left is phase 1 in the new
    // cell.
    if (r > (frames >> 1))
        s = {m.previousX, m.previousY, m.previousZ, facing, done};
    else if (r > 0)
        s = {m.x, m.y, m.z, (facing + 4) & 7, r};
    int32_t height = s.z;
    if (!GetBridgeDrawnHeight(s, height) && m.falling)
        height = InterpolateFall(m.z + m.fallHeight, m.z, done, frames);
    m.drawnZ = height;
}

bool IsPlayerStepInProgress() {
    // PlayFrame returns the frame to 0 when a step completes, so zero means between steps.
    return GetWalkQueue().frame != 0;
}

void AnimatePlayerStep() {
    CPlayerMobile* player = g_Player;
    if (!player)
        return;
    WalkQueue& q = GetWalkQueue();
    // Steps before animatedIndex have been played and wait for acknowledgement; the step at the
    // index is the next to play.
    const bool waiting = q.animatedIndex < q.length;
    CWalkStep* step = waiting ? &q.steps[static_cast<size_t>(q.animatedIndex)] : nullptr;
    q.falling = step && step->fall;
    if (q.falling) {
        // The player's z changes only when the step completes, so this remains the starting height
        // throughout the fall.
        q.fallStartZ = player->z;
        q.fallEndZ = step->newZ;
    }
    // Runs before the early return, so the player also comes to rest when nothing is queued.
    SetResting(player, q);
    // In server follow mode a step is not played until it is acknowledged.
    if (!step || (q.serverFollowMode && !step->acknowledged))
        return;
    const int16_t oldX = player->x, oldY = player->y, oldZ = player->z;
    const int32_t oldAnchorX = g_anchorX, oldAnchorY = g_anchorY;
    // The pixels that the player's lights and see-through circle touched move with the scroll
    // below; marked now, their marks move with them, and the new places are marked after it.
    InvalidateWornLights(player);
    // Copied because RemoveStep shifts the queue, after which the pointer would show a different
    // step.
    const uint8_t direction = step->direction;
    if (PlayFrame(player, q, *step)) {
        // An acknowledged step leaves the queue and the next one slides to the same index.
        // Otherwise it stays queued and the index moves past it.
        if (step->acknowledged) {
            RemoveStep(q, q.animatedIndex);
            CloseOutOfReachContainers();
        } else {
            ++q.animatedIndex;
        }
    }
    // The order matters: the anchor includes the scroll offset, and the shift compares the saved
    // anchor with the new one.
    SetStepScrollOffset(direction, q.frame);
    UpdatePlayerStepPosition();
    ScrollWithAnchor(oldAnchorX, oldAnchorY);
    player->InsertIntoGrid();
    InvalidateWornLights(player);
    // A turn or an unfinished step leaves the position unchanged and needs no new roof search.
    if (player->x != oldX || player->y != oldY || player->z != oldZ)
        FindRoofZ();
}
