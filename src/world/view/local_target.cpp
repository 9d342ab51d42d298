/*
 * Keeps one handler and its kind for the target cursor; a null handler also resets the kind to 0.
 */
#include "world/view/local_target.h"

namespace {

LocalTargetHandler g_handler = nullptr;
int32_t g_kind = 0;

}  // namespace

void SetLocalTargetHandler(int32_t kind, LocalTargetHandler handler) {
    g_handler = handler;
    g_kind = handler ? kind : 0;
}

LocalTargetHandler GetLocalTargetHandler() {
    return g_handler;
}

int32_t GetLocalTargetKind() {
    return g_kind;
}
