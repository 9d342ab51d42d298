/*
 * Opens and closes the small marker windows that follow a mobile, and keeps the table of serials
 * that hold a status-bar slot. OpenMarker closes the old marker of a kind and builds a new one,
 * whose constructor registers it, takes a slot and requests the mobile's status. From then on
 * Update redraws and moves the marker, or deletes it once its object is gone. The destructor
 * unregisters it and frees the slot if no visible status window still needs it.
 */
#include "world/view/target_markers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "windows/world/party/party_gump.h"
#include "world/actions/macros.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/target_gump.h"
#include "world/view/target_reticle.h"
#include "world/view/view_art.h"
#include "world/view/view_packets.h"

namespace {

constexpr uint32_t kMarkerArt = 4200;
constexpr uint32_t kMarkerBarArt = 4201;

// Plain pointers to the open markers: the constructor adds each one and the destructor erases it,
// so none outlives its window.
std::vector<CTargetGump*> g_markers;
CTargetGump* g_lastTargetMarker = nullptr;
CTargetGump* g_combatantMarker = nullptr;
std::array<uint32_t, kStatusBarSlotCount> g_slots{};

void TellStatusBarClosed(uint32_t serial) {
    uint8_t buffer[16];
    SendWorldPacket(BuildStatusBarClosedPacket(buffer, serial));
}

void CloseStatusBarsOf(uint32_t serial) {
    GumpListCursor cursor;
    for (CGump* g = GetTopLevelGumps(); g; g = cursor.next) {
        // The next sibling is stored first, since g may be deleted in the body.
        cursor.next = g->nextSibling;
        if (g->IsStatusGump() &&
            (g->ownerSerial == serial || (g->owner && g->owner->serial == serial))) {
            delete g;
        }
    }
}

// The serial takes a free slot of its range, or the first slot whose mobile has no marker.
void TakeStatusBarSlot(uint32_t serial) {
    // A serial that already has a slot keeps it, even if it has joined or left the party since.
    if (std::find(g_slots.begin(), g_slots.end(), serial) != g_slots.end()) {
        return;
    }
    const size_t first = CPartyTable::IsMember(serial) ? 0 : 10;
    for (size_t i = first; i < first + 10; ++i) {
        if (g_slots[i] == 0) {
            g_slots[i] = serial;
            return;
        }
    }
    // Reached when all ten slots of the range are taken. If each of their mobiles has a marker,
    // nothing is evicted and the new serial goes without a slot.
    for (size_t i = first; i < first + 10; ++i) {
        const uint32_t old = g_slots[i];
        if (!FindTargetGumpForObject(old)) {
            TellStatusBarClosed(old);
            CloseStatusBarsOf(old);
            // Written after the old windows are closed, so the new serial is what remains in the
            // slot.
            g_slots[i] = serial;
            return;
        }
    }
}

CTargetGump* OpenMarker(CItem* object, int32_t kind, CTargetGump*& slot) {
    // Closing comes before the null test, so opening on null simply closes the marker of that
    // kind. The old destructor also clears the global pointer before the new marker is stored in
    // it.
    CloseTargetGumpOfKind(kind);
    if (!object) {
        return nullptr;
    }
    auto* marker = new CTargetGump(object);
    marker->kind = kind;
    marker->Link(nullptr);
    slot = marker;
    return marker;
}

}  // namespace

CTargetGump::CTargetGump(CItem* object) {
    debugName = "target gump";
    owner = object;
    ownerSerial = object ? object->serial : 0;
    int32_t w = 0, h = 0;
    GetGumpSize(kMarkerArt, w, h);
    width = w;
    height = h;
    // The frame must exist before Render, which draws into frames[0].
    AllocateFrame(0, w, h);
    Render();
    g_markers.push_back(this);
    TakeStatusBarSlot(ownerSerial);
    // The marker starts at 1 of 1 hit points, so the real values have to be requested.
    RequestMobileStatus(ownerSerial);
}

CTargetGump::~CTargetGump() {
    std::erase(g_markers, this);
    if (g_lastTargetMarker == this) {
        g_lastTargetMarker = nullptr;
    }
    if (g_combatantMarker == this) {
        g_combatantMarker = nullptr;
    }
    CItem* object = FindObjectBySerial(ownerSerial);
    CGump* bar = FindGumpForOwner(object, false, false, GetTopLevelGumps(), true);
    // While a visible window for the same owner is found, the serial keeps its slot and no closing
    // packet is sent.
    if (!bar || !bar->visible) {
        TellStatusBarClosed(ownerSerial);
        std::replace(g_slots.begin(), g_slots.end(), ownerSerial, 0u);
    }
}

bool CTargetGump::Render() {
    CItem* object = FindObjectBySerial(ownerSerial);
    if (!object) {
        return false;
    }
    GumpFrame& frame = frames[0];
    frame.Clear();
    // Anything that is not a mobile is drawn with the hue for notoriety 0 and gets no health bar.
    const int32_t notoriety =
        object->IsMobile() ? static_cast<CMobile*>(object)->GetNotoriety() : 0;
    DrawArtIntoFrame(frame, kMarkerArt, 0, 0, GetNotorietyHue(notoriety));
    if (object->IsMobile()) {
        // The bar is clipped on the right by health: a ratio of 1 gives 33, 0.5 gives 16, and 0
        // gives -1, which leaves nothing to draw.
        const auto right = static_cast<int32_t>(34 * HealthRatio(hitPoints, maxHitPoints)) - 1;
        DrawArtIntoFrame(frame, kMarkerBarArt, 0, 0, IsPoisoned(object) ? 63 : 89,
                         Rect{0, 0, right, frame.height});
    }
    return true;
}

void CTargetGump::Update() {
    if (!Render()) {
        // The marker no longer exists after this, so the function must return without touching a
        // member.
        delete this;
        return;
    }
    PlaceFollowingWindow(this, FindObjectBySerial(ownerSerial), 10);
}

void CTargetGump::Draw(const Rect& clip) {
    const CTargetReticle* reticle = GetTargetReticle();
    // The reticle takes precedence: a marker on the same object stays open but is not drawn.
    if (!visible || (reticle && reticle->serial == ownerSerial) || !frames[0].HasPixels()) {
        return;
    }
    int32_t sx, sy;
    GetScreenPosition(sx, sy);
    auto translucent = [](uint16_t* d, const uint16_t* s, int n) {
        for (int i = 0; i < n; ++i) {
            // Zero pixels are transparent, so the background shows through unblended.
            if (s[i] != 0) {
                d[i] = pixel_ops_detail::Blend75(s[i], d[i]);
            }
        }
    };
    const GumpFrame& f = frames[0];
    BlitToBackBuffer(translucent, f.pixels.data(), f.pitch, f.width, f.height, sx, sy, clip);
}

// The four mouse handlers only release the capture and do not call the base class, so a click
// starts no window action here.
void CTargetGump::OnLButtonDown(int32_t, int32_t) {
    ReleaseCaptureOf(this);
}
void CTargetGump::OnLButtonUp(int32_t, int32_t) {
    ReleaseCaptureOf(this);
}
void CTargetGump::OnRButtonDown(int32_t, int32_t) {
    ReleaseCaptureOf(this);
}
void CTargetGump::OnRButtonUp(int32_t, int32_t) {
    ReleaseCaptureOf(this);
}

void CloseTargetGumpOfKind(int32_t kind) {
    for (CTargetGump* m : g_markers) {
        if (m->kind == kind) {
            // Returning at once is required: the destructor erases the marker from g_markers,
            // which invalidates the loop. One deletion is enough, as OpenMarker keeps a single
            // marker per kind.
            delete m;
            return;
        }
    }
}

void OpenTargetGump(CItem* object) {
    // The macros' last target changes only when a marker was opened; with null the old marker
    // closes and that serial stays.
    if (OpenMarker(object, 1, g_lastTargetMarker)) {
        SetMacroLastTargetSerial(object->serial);
    }
}

void OpenCombatantGump(CItem* object) {
    OpenMarker(object, 2, g_combatantMarker);
}

CTargetGump* FindTargetGumpForObject(uint32_t serial) {
    for (CTargetGump* m : g_markers) {
        if (m->ownerSerial == serial) {
            return m;
        }
    }
    return nullptr;
}

uint32_t GetStatusBarSlot(int32_t slot) {
    return slot >= 0 && slot < kStatusBarSlotCount ? g_slots[static_cast<size_t>(slot)] : 0;
}

std::array<uint32_t, kStatusBarSlotCount>& StatusBarSlots() {
    return g_slots;
}

// Only empties the table: no closing packets are sent and open markers stay.
void ClearStatusBarSlots() {
    g_slots.fill(0);
}
