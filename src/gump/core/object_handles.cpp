/*
 * Shows and removes name labels over world objects. Switching on walks the world's object list
 * once, so an object that comes into view later gets no label from here until the handles are
 * switched off and on again. The map and the shown flag are the shared state, and labels take
 * themselves out of the map when they die.
 */
#include "gump/core/object_handles.h"

#include <unordered_map>

#include "gfx/draw/back_buffer.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/world_view.h"
#include "windows/world/overlays/name_label_gump.h"
#include "world/objects/item.h"
#include "world/view/world_view_gump.h"

namespace {

struct ObjectHandleState {
    bool shown = false;
    std::unordered_map<uint32_t, CGump*> labels;
};

ObjectHandleState g_handles;

bool IsEligible(const CItem* o, bool mobilesOnly) {
    bool mobile = o->IsMobile();
    if (mobilesOnly && !mobile) {
        return false;
    }
    // What can be labelled is a mobile, a movable object or a container; hidden objects and those
    // inside a container are left out below.
    if (!(o->IsMovable() || mobile || o->IsContainer())) {
        return false;
    }
    if (o->statusFlags & kStatusFlagHidden) {
        return false;
    }
    if (!mobile && (o->graphic == 0 || IsListedSpecialId(o->graphic))) {
        return false;
    }
    if (o->container) {
        return false;
    }
    // The object's box is in scrolled world pixels, so it is compared with the screen shifted by
    // the scroll. Touching the edge counts as in view.
    int32_t sx = GetScrollX(), sy = GetScrollY();
    return o->right >= sx && o->bottom >= sy && o->left <= sx + GetScreenWidth() &&
           o->top <= sy + GetScreenHeight();
}

void DeleteAllLabels() {
    while (!g_handles.labels.empty()) {
        auto it = g_handles.labels.begin();
        CGump* label = it->second;
        // Erased before the delete, because the label's destructor calls RemoveObjectHandle, which
        // then finds nothing to erase.
        g_handles.labels.erase(it);
        delete label;
    }
}

}  // namespace

void SetObjectHandlesShown(bool on, bool mobilesOnly) {
    if (on == g_handles.shown) {
        return;
    }
    g_handles.shown = on;
    if (!on) {
        DeleteAllLabels();
        return;
    }
    int32_t viewX = 0, viewY = 0;
    if (CGump* view = GetWorldViewGump()) {
        view->GetScreenPosition(viewX, viewY);
    }
    int count = 0;
    for (CItem* o = GetWorldObjectList(); o && count < kMaxObjectHandles; o = o->nextDynamic) {
        if (!IsEligible(o, mobilesOnly)) {
            continue;
        }
        auto* label = new CNameLabelGump(o);
        // Centred over the object: left 300, right 344, label width 60, scroll 100 and view 0 give
        // 322 - 30 - 100 = 192.
        label->x = (o->left + o->right) / 2 - label->width / 2 - GetScrollX() + viewX;
        label->y = o->top - label->height - GetScrollY() + viewY;
        label->Link(nullptr);
        g_handles.labels[o->serial] = label;
        ++count;
    }
}

bool AreObjectHandlesShown() {
    return g_handles.shown;
}

void RemoveObjectHandle(uint32_t serial, const CGump* label) {
    auto it = g_handles.labels.find(serial);
    // The label is compared too, so a dying label cannot remove a newer one stored under the same
    // serial.
    if (it != g_handles.labels.end() && it->second == label) {
        g_handles.labels.erase(it);
    }
}

CGump* FindObjectHandle(uint32_t serial) {
    auto it = g_handles.labels.find(serial);
    return it == g_handles.labels.end() ? nullptr : it->second;
}

void ResetObjectHandles() {
    g_handles = ObjectHandleState{};
}
