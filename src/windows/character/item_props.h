// Object property displays: how their tooltips appear.
#pragma once

#include <cstdint>

namespace ItemProps {

// 0 "At Icon", 1 "Always Up", 2 "Follow Mouse", 3 "Single Click" (4 and up count as 0); with
// `store` the mode's text goes into the "ItemPropsMode" setting.
void SetMode(int32_t mode, bool store);
int32_t GetMode();

}  // namespace ItemProps
