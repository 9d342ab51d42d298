/*
 * Predicts the player's steps and keeps them in one shared queue, g_queue, until both the server
 * and the animation are done with them. A request is tested against the position after all pending
 * moves, appended, and sent with the next sequence number. The acknowledgement carrying that
 * number moves the view centre, then marks the step or removes it, depending on whether it has
 * been drawn. Steps ordered by the server take the same path but are acknowledged at once and send
 * no request. An answer that fits no step blocks walking until a rejection or a reset clears the
 * queue.
 */
#include "world/movement/walking.h"

#include <algorithm>

#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "gfx/world/roofs.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/input_routing.h"
#include "net/transport/connections.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "platform/input_state.h"
#include "windows/character/items/container_gump.h"
#include "world/movement/directions.h"
#include "world/movement/step_animation.h"
#include "world/movement/surfaces.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"
#include "world/terrain/terrain_view.h"

namespace {

WalkQueue g_queue;

constexpr uint32_t kAutoRepeatBit = 1u << 30;
// Speed mode bit 1: the server allows no running.
constexpr uint8_t kSpeedNoRunning = 0x02;

uint8_t PlayerFacing() {
    return g_Player ? static_cast<uint8_t>(g_Player->direction & 7) : 0;
}

// After 255 comes 1, so 0 is used only for the first step after a reset or rejection.
uint8_t AdvanceSequence(uint8_t s) {
    return s == 255 ? 1 : static_cast<uint8_t>(s + 1);
}

void EmptyQueue() {
    g_queue.length = 0;
    g_queue.animatedIndex = 0;
}

// An acknowledgement that matches no step: one resynchronisation request, and walking waits
// for the server's answer.
void Resynchronise() {
    // The latch outlives the queue, so further mismatches send nothing until ClearWalkResync.
    if (!g_queue.resyncSent) {
        uint8_t buffer[8];
        SendPacket(BuildMoveResyncPacket(buffer));
        g_queue.resyncSent = true;
    }
    g_queue.blocked = true;
    EmptyQueue();
}

// Needs at least one queued step. The animated index moves down with the entries so that it still
// names the same step: 2 becomes 1.
void RemoveFirstStep() {
    std::copy(g_queue.steps.begin() + 1, g_queue.steps.begin() + g_queue.length,
              g_queue.steps.begin());
    --g_queue.length;
    g_queue.animatedIndex = std::max(0, g_queue.animatedIndex - 1);
}

// The later tests win: the always-run setting overrides the request, and the server's ban or
// stamina of 1 or less overrides both. The dead are exempt from the stamina test.
bool DecideRunning(int32_t running) {
    bool run = running < 0 ? !IsMouseNearViewCenter() : running != 0;
    if (g_AlwaysRun)
        run = true;
    if (g_Player && (g_Player->walkFlags & kSpeedNoRunning))
        run = false;
    if (g_Player && !g_Player->IsDead() && g_Player->stamina <= 1)
        run = false;
    return run;
}

// Fills the next entry for a tested direction; the sequence is the one to send.
CWalkStep& AppendStep(int32_t direction, int32_t newZ, bool running) {
    // Read before the new entry is counted, so that this is the place the step starts from. The
    // caller must have checked that the queue has room.
    const PredictedPosition from = GetPredictedPosition();
    CWalkStep& step = g_queue.steps[static_cast<size_t>(g_queue.length)];
    step = CWalkStep{};
    step.sequence = g_queue.nextSequence;
    step.running = running ? 1 : 0;
    step.previousDirection = g_queue.length > 0
                                 ? g_queue.steps[static_cast<size_t>(g_queue.length - 1)].direction
                                 : PlayerFacing();
    step.sendTime = GetTickMilliseconds();
    step.newZ = static_cast<int8_t>(newZ);
    step.direction = static_cast<uint8_t>(direction);
    // Only a move can fall, and only by 11 or more: from 20 a step to 9 falls, one to 10 does not.
    step.fall = step.IsMove() && newZ <= from.z - 11 ? 1 : 0;
    ++g_queue.length;
    return step;
}

// Idle means that every queued step has been drawn; some may still wait for the server.
bool IsIdle() {
    return !g_queue.blocked && g_queue.animatedIndex == g_queue.length;
}

}  // namespace

WalkQueue& GetWalkQueue() {
    return g_queue;
}

void ResetWalkQueue() {
    const bool resync = g_queue.resyncSent;
    const uint32_t lastRequest = g_queue.lastRequestTime;
    g_queue = WalkQueue{};
    g_queue.resyncSent = resync;
    g_queue.lastRequestTime = lastRequest;
}

void ClearWalkResync() {
    g_queue.resyncSent = false;
}

PredictedPosition GetPredictedPosition() {
    const TerrainView& view = GetTerrainView();
    PredictedPosition p{view.centreX, view.centreY, view.centreZ};
    for (int32_t i = 0; i < g_queue.length; ++i) {
        const CWalkStep& s = g_queue.steps[static_cast<size_t>(i)];
        // Acknowledged moves are already in the view centre and would be counted twice; turns
        // change no position. With the centre at x 100, one acknowledged and one waiting move of
        // dx 1 predict 101.
        if (s.acknowledged || !s.IsMove())
            continue;
        p.x += DirectionStep(s.direction).dx;
        p.y += DirectionStep(s.direction).dy;
        p.z = s.newZ;
    }
    return p;
}

bool TestStep(int32_t& direction, int32_t& newZ, bool checkMove) {
    direction &= 7;
    const int32_t facing = g_queue.length > 0
                               ? g_queue.steps[static_cast<size_t>(g_queue.length - 1)].direction
                               : PlayerFacing();
    const PredictedPosition from = GetPredictedPosition();
    newZ = from.z;
    // Without the move check only a turn is accepted, so asking for the direction already faced
    // gives false.
    if (!checkMove)
        return direction != facing;
    // The target keeps its unwrapped place: past the seam the loaded tiles keep theirs, and the
    // view centre wraps (shifting the world) only when the step is acknowledged.
    auto target = [&](int32_t d, int32_t& x, int32_t& y) {
        x = from.x + DirectionStep(d).dx;
        y = from.y + DirectionStep(d).dy;
    };
    auto free = [&](int32_t d, int32_t& z) {
        int32_t x, y;
        target(d, x, y);
        return CanWalkTo(x, y, from.z, d, z);
    };
    if (!(direction & 1)) {
        if (free(direction, newZ))
            return true;
        // CanWalkTo leaves -128 here when it fails. A blocked direction can still be turned to, at
        // the present height.
        newZ = from.z;
        return direction != facing;
    }
    int32_t diagonalZ, leftZ, rightZ;
    const bool diagonal = free(direction, diagonalZ);
    const int32_t left = (direction - 1) & 7;
    const int32_t right = (direction + 1) & 7;
    const bool leftFree = free(left, leftZ);
    const bool rightFree = free(right, rightZ);
    // A diagonal needs both neighbouring directions free as well, so corners cannot be cut.
    // Otherwise it slides, right before left: direction 7 becomes 0 if that is free, else 6.
    if (diagonal && leftFree && rightFree) {
        newZ = diagonalZ;
        return true;
    }
    if (rightFree) {
        direction = right;
        newZ = rightZ;
        return true;
    }
    if (leftFree) {
        direction = left;
        newZ = leftZ;
        return true;
    }
    newZ = from.z;
    return direction != facing;
}

void RequestWalk(int32_t screenDirection, int32_t running, bool checkMove) {
    // Stamped before the checks, so refused requests count as well.
    g_queue.lastRequestTime = GetTickMilliseconds();
    if (g_queue.blocked || g_queue.length >= kWalkQueueSize || !GetCurrentConnection() || !g_Player)
        return;
    int32_t direction = ScreenToWorldDirection(screenDirection);
    int32_t newZ = 0;
    if (!TestStep(direction, newZ, checkMove))
        return;
    const CWalkStep& step = AppendStep(direction, newZ, DecideRunning(running));
    // The high bit asks for running: direction 3 is sent as 0x83. The walk key is taken only here,
    // so a refused request uses none.
    const uint8_t directionByte = static_cast<uint8_t>(step.direction | (step.running ? 0x80 : 0));
    uint8_t buffer[16];
    SendPacket(
        BuildMoveRequestPacket(buffer, directionByte, step.sequence, g_Player->TakeWalkKey()));
    ++g_queue.sentCount;
    g_queue.nextSequence = AdvanceSequence(g_queue.nextSequence);
    CloseOutOfReachContainers();
}

void RequestWalkIfIdle(int32_t screenDirection, int32_t running) {
    StopPlayerFollowing();
    if (IsIdle())
        RequestWalk(screenDirection, running);
}

void RequestKeyboardWalk(int32_t screenDirection, uint32_t keyFlags) {
    StopPlayerFollowing();
    const int32_t running = platform::IsKeyDown(platform::kVkControl) ? 1 : 0;
    // A fresh key press may queue behind steps still being drawn, up to the queue's size; only the
    // repeats wait.
    if ((keyFlags & kAutoRepeatBit) && !IsIdle())
        return;
    RequestWalk(screenDirection, running);
}

void AcknowledgeWalk(uint8_t sequence) {
    // Held at 0 because steps from QueueServerStep also arrive here, without having raised the
    // count.
    g_queue.sentCount = std::max(0, g_queue.sentCount - 1);
    int32_t index = -1;
    for (int32_t i = 0; i < g_queue.length; ++i) {
        if (g_queue.steps[static_cast<size_t>(i)].sequence == sequence) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        Resynchronise();
        return;
    }
    CWalkStep& step = g_queue.steps[static_cast<size_t>(index)];
    if (step.IsMove()) {
        const DirectionOffset d = DirectionStep(step.direction);
        MoveViewCentre(d.dx, d.dy, step.newZ);
    }
    // A step not yet fully drawn stays queued for the animation and is only marked. A drawn one
    // can leave only from the front, so an acknowledgement that skips an older drawn step counts
    // as a mismatch.
    if (index >= g_queue.animatedIndex)
        step.acknowledged = 1;
    else if (index == 0)
        RemoveFirstStep();
    else
        Resynchronise();
}

void ApplyWalkReject(int32_t sequence, int32_t x, int32_t y, int32_t z) {
    g_queue.sentCount = 0;
    // Taken out while the old position still stands and put back once the new one is stored, since
    // the grid places objects by position.
    if (g_Player)
        g_Player->RemoveFromGrid();
    EmptyQueue();
    g_queue.nextSequence = 0;
    g_queue.frame = 0;
    g_queue.scrollX = g_queue.scrollY = 0;
    g_queue.blocked = false;
    // Here the view centre is already right, so the player's x and y follow it and the arguments
    // are not used.
    if (sequence == -1) {
        if (g_Player) {
            g_Player->x = GetViewCentre().x;
            g_Player->y = GetViewCentre().y;
        }
    } else {
        SetViewCentre(x, y, z, GetTerrainView().areaByte);
        if (g_Player) {
            g_Player->x = static_cast<int16_t>(x);
            g_Player->y = static_cast<int16_t>(y);
            g_Player->z = static_cast<int16_t>(z);
        }
    }
    if (!g_Player)
        return;
    g_Player->InsertIntoGrid();
    InvalidateWholeView();
    UpdatePlayerStepPosition();
    FindRoofZ();
}

void ServerMovePlayer(uint8_t direction) {
    QueueServerStep(direction);
}

void QueueServerStep(int32_t direction) {
    g_queue.lastRequestTime = GetTickMilliseconds();
    if (g_queue.blocked)
        return;
    if (g_queue.length >= kWalkQueueSize)
        Resynchronise();
    if (!GetCurrentConnection() || !g_Player)
        return;
    direction &= 7;
    int32_t newZ = 0;
    if (!TestStep(direction, newZ, true))
        return;
    // It takes a sequence number like any other step, because AcknowledgeWalk finds steps by it.
    // The call moves the view centre at once and leaves the step queued for drawing.
    const uint8_t sequence = AppendStep(direction, newZ, !IsMouseNearViewCenter()).sequence;
    g_queue.nextSequence = AdvanceSequence(g_queue.nextSequence);
    AcknowledgeWalk(sequence);
}

void StopPlayerFollowing() {
    if (!g_Player || !g_Player->following)
        return;
    g_Player->ShowOverheadText("Stopped following.", 0, 3, nullptr, false);
    g_Player->following = 0;
}

bool HasUnacknowledgedSteps() {
    // Counts requests sent, not queue entries, since acknowledged steps can stay queued until they
    // are drawn.
    return g_queue.sentCount > 0;
}

uint32_t GetLastWalkRequestTime() {
    return g_queue.lastRequestTime;
}
