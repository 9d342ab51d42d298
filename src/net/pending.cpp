// Least forms of network operations whose own code is not built yet.
#include "gump/core/cursor.h"
#include "net/handlers/target_cursor.h"

// No target cursor has been requested yet.
uint32_t GetTargetCursorId() {
    return 0;
}

// The target request handler is not built: the kind is only what was set.
namespace {
uint8_t g_targetCursorKind = 0;
}  // namespace
uint8_t GetTargetCursorKind() {
    return g_targetCursorKind;
}
void SetTargetCursorKind(uint8_t kind) {
    g_targetCursorKind = kind;
}
void ClearTargetCursorKind() {
    g_targetCursorKind = 0;
}

// Nor its target kind, so it asks for an object; an answer only closes it.
int32_t GetTargetKind() {
    return 0;
}
void SendTargetResponse(CDrawObject* object) {
    if (object) {
        EndTargeting();
    }
}

#include "net/handlers/target_packets.h"

// No target packets yet.
void SendTargetCancel() {}
