// The open target cursor, as the target response repeats it.
#pragma once

#include <cstdint>

// The id the server gave the last target request.
uint32_t GetTargetCursorId();
// The last request's cursor kind (0 neutral, 1 harmful, 2 beneficial).
uint8_t GetTargetCursorKind();
