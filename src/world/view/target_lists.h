// The player's target lists and the current target: every selectable object on screen sorted
// into one of five categories by distance, the per-category cursors, the current and previous
// target, and the automatic answer of a target cursor with the current target.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

class CItem;

// The categories: 0 hostile, 1 party, 2 follower, 3 object, 4 mobile (0..2 are in 4 as well).
inline constexpr int32_t kTargetCategoryCount = 5;
inline constexpr int32_t kObjectCategory = 3;

struct TargetEntry {
    uint32_t serial = 0;
    // Tiles from the player, rounded towards zero; -1 without a player.
    int32_t distance = 0;
};

namespace TargetLists {

// With `on` the target status gump and reticle close and the current target is forgotten;
// `announce` shows the switch's notice.
void ResetDisplay(bool on, bool announce);
// Offers a new or updated object to the target lists.
void Add(CItem* object);
// When the serial is the current target, the reticle is pointed at it again (an item was
// equipped on it, so it is redrawn).
void RefreshReticleIfCurrent(uint32_t serial);
// Drops the current target, its reticle and its status gump.
void ClearCurrent();
// Logout: every list, cursor and target goes.
void ClearAll();
// The category of an object (0 hostile, 1 party, 2 follower, 3 item, 4 mobile), -1 for none.
int32_t CategoryOf(const CItem* object);
// Drops the entry of a serial from one category.
void Remove(uint32_t serial, int32_t category);
// Every list again from the dynamic-object list; the current target kept while it qualifies.
void Rebuild();
// The current target's serial, 0 for none.
uint32_t GetCurrentSerial();
uint32_t GetPreviousSerial();
// Makes an object the current target when it is listed (or is the player).
void SetCurrent(CItem* object);
// Stores the serial as the current target without any test.
void SetCurrentSerial(uint32_t serial);
// The hostile and follower serial lists, replaced wholesale by the server.
void SetHostileSerials(std::span<const uint32_t> serials);
std::span<const uint32_t> GetHostileSerials();
void SetFollowerSerials(std::span<const uint32_t> serials);
// Drops the entries of category 0 (2, 1) whose serial is no longer listed.
void SyncHostiles();
void SyncFollowers();
void SyncParty();

// Cycling: the cursor to the next (previous) entry, wrapping; false when nothing moved.
bool StepNext(int32_t category);
bool StepPrevious(int32_t category);
// The cursor's entry, or none.
std::optional<TargetEntry> CursorEntry(int32_t category);
// The entry of the smallest stored distance (the first of equal ones), or none.
std::optional<TargetEntry> Nearest(int32_t category);
// Makes the listed serial the current target when its object is still on screen.
void SelectEntry(uint32_t serial, int32_t category);
// Tells the player that a category holds nothing.
void ReportEmptyCategory(int32_t category);
// The list of a category in its order.
std::span<const TargetEntry> Entries(int32_t category);

bool Contains(const CItem* object, int32_t category);
bool IsFollower(const CItem* object);
int32_t DistanceToPlayer(const CItem* object);
// Screen x within 0..840 and y within 0..650; category 3 objects lie in the world.
bool IsOnScreen(const CItem* object, int32_t category);

}  // namespace TargetLists

// The automatic answer of a target cursor with the current target, after a spell cast.
void StartTargetWait();
// The wait for a target cursor in passes of the 75 ms block (0: not waiting), shared with the
// macro player's WaitForTarg.
int32_t GetTargetWaitCount();
void SetTargetWaitCount(int32_t passes);
bool IsAutoTargetPending();
// From the 75 ms block of the game tick.
void UpdateAutoTarget();
// Answers the open target cursor with the current target, or asks first.
void AnswerTargetWithCurrent();
// A localized notice on the system line (hue 995, font 3).
void ShowClilocNotice(uint32_t clilocId);
