// The update range: the distance in tiles around the view centre within which the client keeps
// server objects. The client keeps the range it desires (by default following the width of the
// game view, else set by hand) and the range in force, the player's; it asks the server for the
// desired one with at most one request per 750 ms.
#pragma once

#include <cstdint>

inline constexpr int32_t kMinUpdateRange = 5;
inline constexpr int32_t kMaxUpdateRange = 18;
inline constexpr uint32_t kUpdateRangeSendInterval = 750;

// Entering the world and shard switches: desired 18, nothing pending or sent, automatic.
void ResetUpdateRange();
// The server's answer: the player's range becomes the value; a smaller range destroys what
// left it at once.
void SetUpdateRangeFromServer(int32_t range, int32_t flag);
// Manual requests, each clamped to 5..18; they end the automatic range.
void SetUpdateRange(int32_t range);
void ModifyUpdateRange(int32_t delta);
void IncreaseUpdateRange();
void DecreaseUpdateRange();
void MaxUpdateRange();
void MinUpdateRange();
// The game tick's step: the automatic range from the view width, and a pending range sent once
// its time has come.
void ComputeAutoUpdateRange();
void SendPendingUpdateRange();
// Shows the range in force and the desired one as a system message (only with a player).
void ShowUpdateRangeInfo();

struct UpdateRangeState {
    int32_t desired = kMaxUpdateRange;
    bool pending = false;
    int32_t pendingRange = 0;
    int32_t lastSent = -1;
    uint32_t lastSendTime = 0;
    bool automatic = true;
    // The centre the range colouring last redrew around; -1 after a reset.
    int32_t lastCentreX = -1;
    int32_t lastCentreY = -1;
    bool firstMove = true;
};
const UpdateRangeState& GetUpdateRangeState();
