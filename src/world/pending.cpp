// Stand-ins for the world model's services that are not built yet.
#include "world/objects/marked_mobiles.h"
#include "world/view/local_target.h"

// No marked mobiles are kept yet: their start-up step has nothing to do, and nothing leaves the
// marked list.
void InitMarkedMobileList() {}
void ClearMarkedMobiles() {}
void RemoveMarkedMobile(CMobile*) {}

namespace {
LocalTargetHandler g_localTargetHandler = nullptr;
int32_t g_localTargetKind = 0;
}  // namespace

// No local target cursor is built yet: the handler is only kept for the world view's click to call.
void SetLocalTargetHandler(int32_t kind, LocalTargetHandler handler) {
    g_localTargetHandler = handler;
    g_localTargetKind = handler ? kind : 0;
}

LocalTargetHandler GetLocalTargetHandler() {
    return g_localTargetHandler;
}

int32_t GetLocalTargetKind() {
    return g_localTargetKind;
}
