// Object property displays: the tooltip-like window of an object's property list, and how it
// appears.
#pragma once

#include <cstdint>

namespace ItemProps {

// 0 "At Icon", 1 "Always Up", 2 "Follow Mouse", 3 "Single Click" (4 and up count as 0); with
// `store` the mode's text goes into the "ItemPropsMode" setting.
void SetMode(int32_t mode, bool store);
int32_t GetMode();

inline constexpr int32_t kModeSingleClick = 3;

// Hides the display.
void Hide();
// The per-frame upkeep.
void Update();
// Shows the list of the object with that serial.
void OnHover(uint32_t serial, int32_t a, int32_t b);
// Shows the list again when the display shows the object (its list was replaced).
void RefreshIfShown(uint32_t serial);

}  // namespace ItemProps
