// How much of a status bar's fill shows: the value's share of the width, the whole width when
// the maximum is 0 or below the value.
#pragma once

#include <cstdint>

int32_t StatusFillWidth(int32_t value, int32_t maximum, int32_t width);
