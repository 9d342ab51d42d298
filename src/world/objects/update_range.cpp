/*
 * Negotiates the update range with the server. A request is clamped and recorded as pending in the
 * shared state, then sent at once or by a later call when the send interval has passed. The
 * player's own range changes only when the server's value arrives in SetUpdateRangeFromServer, so
 * desired and current range can differ meanwhile. A range chosen by hand ends the automatic choice
 * by screen width.
 */
#include "world/objects/update_range.h"

#include <array>
#include <cmath>
#include <string>

#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "net/transport/connections.h"
#include "net/transport/packet_builders.h"
#include "world/objects/player_mobile.h"
#include "world/objects/range_color.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"
#include "world/speech/system_message.h"

namespace {

UpdateRangeState g_state;

int32_t Clamp(int32_t r) {
    return r < kMinUpdateRange ? kMinUpdateRange : (r > kMaxUpdateRange ? kMaxUpdateRange : r);
}

// The range any request is measured against: the pending one, else the player's, else the
// desired one.
int32_t CurrentRange() {
    if (g_state.pending) {
        return g_state.pendingRange;
    }
    return g_Player ? g_Player->GetUpdateRange() : g_state.desired;
}

void Send(uint8_t range) {
    std::array<uint8_t, 8> buffer{};
    SendWorldPacket(BuildUpdateRangePacket(buffer, range));
}

// Sends the pending range when one is due: something new to say, and more than 750 ms since the
// last request.
void SendIfDue() {
    if (!IsInWorld() || !g_state.pending) {
        return;
    }
    // A range equal to the last one sent stays pending and is held back until
    // SetUpdateRangeFromServer sets lastSent to -1.
    if (g_state.lastSent != -1 && g_state.lastSent == g_state.pendingRange) {
        return;
    }
    const uint32_t now = GetTickMilliseconds();
    // Leaving pending set lets a later call send the range; requests made meanwhile just replace
    // it, so only the newest goes out.
    if (GetElapsedTicks(now, g_state.lastSendTime) <= kUpdateRangeSendInterval) {
        return;
    }
    g_state.lastSent = g_state.pendingRange;
    Send(static_cast<uint8_t>(g_state.pendingRange));
    g_state.lastSendTime = now;
    g_state.pending = false;
}

// Records a desired range; false when it is the current one already.
bool Request(int32_t range) {
    // Clamping comes before the comparison, so asking for more than the maximum while already
    // there counts as no change.
    const int32_t r = Clamp(range);
    if (r == CurrentRange()) {
        return false;
    }
    g_state.pending = true;
    g_state.pendingRange = r;
    g_state.desired = r;
    return true;
}

void RequestByHand(int32_t range) {
    if (Request(range)) {
        SendIfDue();
    }
    // This happens even when the range was already current; otherwise the next automatic
    // computation could override the player's choice.
    g_state.automatic = false;
}

void RedrawAroundCentre(int32_t oldRange, int32_t newRange, bool force) {
    const MapPoint centre = GetViewCentre();
    InvalidateChangedObjects(centre.x, centre.y, oldRange, centre.x, centre.y, newRange, force);
}

}  // namespace

void ResetUpdateRange() {
    g_state = UpdateRangeState{};
    if (g_Player) {
        g_Player->ResetUpdateRange();
    }
}

void SetUpdateRangeFromServer(int32_t range, int32_t flag) {
    if (!g_Player) {
        if (flag == 0) {
            g_state.desired = range;
        }
        return;
    }
    const int32_t old = g_Player->GetUpdateRange();
    g_Player->SetUpdateRange(range);
    g_state.lastSent = -1;
    // A player range of 0 means none was set yet, so the first value from the server also becomes
    // the desired one.
    if (old == 0) {
        g_state.desired = range;
    }
    if (range < old) {
        RemoveOutOfRangeObjects();
    }
    if (g_ColorOutOfRange) {
        RedrawAroundCentre(old, range, false);
    }
}

void SetUpdateRange(int32_t range) {
    RequestByHand(range);
}
// Steps count from the desired range, not the player's, so quick repeats add up before the server
// answers: from 10, two increases ask for 11 and then 12, if the limits allow.
void ModifyUpdateRange(int32_t delta) {
    RequestByHand(g_state.desired + delta);
}
void IncreaseUpdateRange() {
    RequestByHand(g_state.desired + 1);
}
void DecreaseUpdateRange() {
    RequestByHand(g_state.desired - 1);
}
void MaxUpdateRange() {
    RequestByHand(kMaxUpdateRange);
}
void MinUpdateRange() {
    RequestByHand(kMinUpdateRange);
}

void ComputeAutoUpdateRange() {
    if (!IsInWorld()) {
        return;
    }
    if (g_state.automatic) {
        // A width of 800 gives 18.18 + 3 = 21.18, rounded up to 22, which Request then clamps.
        const double tiles = std::ceil(GetScreenWidth() * 0.022727273 + 3);
        Request(static_cast<int32_t>(tiles));
    }
    // Runs with the automatic choice off as well, so a request by hand that came too early is sent
    // from here.
    SendIfDue();
}

void SendPendingUpdateRange() {
    SendIfDue();
}

void ShowUpdateRangeInfo() {
    if (!g_Player) {
        return;
    }
    const int32_t current = g_Player->GetUpdateRange();
    const std::string text = current == g_state.desired
                                 ? "Current update range is " + std::to_string(current)
                                 : "Desired update range is " + std::to_string(g_state.desired) +
                                       ", current is " + std::to_string(current);
    ShowSystemMessage(0, 3, text);
}

const UpdateRangeState& GetUpdateRangeState() {
    return g_state;
}

// Gives back the previous setting so that a caller can restore it. The range itself stays the
// same, so the redraw gets equal old and new ranges and the force flag.
bool SetRangeColor(bool on) {
    const bool previous = g_ColorOutOfRange != 0;
    g_ColorOutOfRange = on ? 1 : 0;
    if (g_Player && previous != on) {
        RedrawAroundCentre(g_Player->GetUpdateRange(), g_Player->GetUpdateRange(), true);
    }
    return previous;
}

void EnableRangeColor() {
    SetRangeColor(true);
}

void DisableRangeColor() {
    SetRangeColor(false);
}

void ToggleRangeColor() {
    g_ColorOutOfRange = g_ColorOutOfRange ? 0 : 1;
    if (g_Player) {
        RedrawAroundCentre(g_Player->GetUpdateRange(), g_Player->GetUpdateRange(), true);
    }
}

bool IsRangeColorEnabled() {
    return g_ColorOutOfRange != 0;
}
