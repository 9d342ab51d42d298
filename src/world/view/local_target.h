// The client's own use of the target cursor: while a local handler is set, a left click on a
// world object calls it with that object instead of answering the server (kind 2 is the
// pick-a-player field). The handler ends the targeting itself.
#pragma once

#include <cstdint>

class CDrawObject;

using LocalTargetHandler = void (*)(CDrawObject* picked);

// A null handler drops the local target.
void SetLocalTargetHandler(int32_t kind, LocalTargetHandler handler);
LocalTargetHandler GetLocalTargetHandler();
int32_t GetLocalTargetKind();
