// The object property display's controller: it decides when the property window shows which
// object's list, by the "ItemPropsMode" setting, and where. Everything is inert unless the
// server sends property lists (login flag 5, or the editing server).
#pragma once

#include <cstdint>

namespace ItemProps {

inline constexpr int32_t kModeAtIcon = 0;
inline constexpr int32_t kModeAlwaysUp = 1;
inline constexpr int32_t kModeFollowMouse = 2;
inline constexpr int32_t kModeSingleClick = 3;
// The hover that shows an object in modes 0 and 2.
inline constexpr uint32_t kHoverWaitMs = 400;

// 0 "At Icon", 1 "Always Up", 2 "Follow Mouse", 3 "Single Click" (4 and up count as 0); with
// `store` the mode's text goes into the "ItemPropsMode" setting.
void SetMode(int32_t mode, bool store);
int32_t GetMode();

// The pointer left an object: the wait ends and the window collapses (mode 3 keeps it until its
// time is up, mode 1 keeps it open).
void Hide();
// Every gump update: visibility, mode 3's lifetime and a hover whose wait is over.
void Update();
// An object under the pointer (byClick 0) or single-clicked (byClick 1); `html` is passed to the
// title's formatting.
void OnHover(uint32_t serial, int32_t byClick, int32_t html);
// Shows the current object's list again; with onlyWhenOpen a collapsed window stays so and
// keeps its place.
void Refresh(bool onlyWhenOpen);
// Shows the list again when the display shows the object (its list was replaced).
void RefreshIfShown(uint32_t serial);

// The object shown (0 for none), the object waiting for its hover time and the tick it is due
// (0: none), and mode 3's collapse tick.
uint32_t GetCurrentSerial();
uint32_t GetPendingSerial();
uint32_t GetPendingDueTime();
uint32_t GetHideTime();
// Where the window stands at its own place (also kept in the desktop file).
void GetSavedPosition(int32_t& x, int32_t& y);
void SetSavedPosition(int32_t x, int32_t y);

// Start-up and shutdown: the mode from the setting's default, nothing shown or pending.
void Reset();

}  // namespace ItemProps
