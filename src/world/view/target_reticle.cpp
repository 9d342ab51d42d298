/*
 * Frames a target with two windows, an upper and a lower half, tied together by one CTargetReticle
 * that g_reticle points to. ShowTargetReticle creates it or points the existing one at a new
 * serial. Each half finds its object by serial on Update, redraws itself and follows it, and
 * deletes itself when the object is gone. Deleting a half or the reticle brings down all three,
 * and the order in which pointers are cleared prevents double deletion.
 */
#include "world/view/target_reticle.h"

#include "gfx/draw/gump_art.h"
#include "net/transport/packet_builders.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/view_art.h"

namespace {

// The three art tables are indexed by the size class, 0 to 2, from ReticleSizeClass.
constexpr uint32_t kUpperArt[3] = {30063, 30062, 30061};
constexpr uint32_t kLowerMobileArt[3] = {30060, 30059, 30058};
constexpr uint32_t kLowerObjectArt[3] = {30075, 30076, 30077};
constexpr uint32_t kHealthBarArt = 30078;
constexpr int32_t kHealthHue = 89;
constexpr int32_t kPoisonHue = 63;

// Set by the CTargetReticle constructor and cleared by its destructor, so at most one reticle is
// open.
CTargetReticle* g_reticle = nullptr;

uint32_t NotorietyOverlay(const CItem* object) {
    if (!object->IsMobile()) {
        return 30064;
    }
    switch (static_cast<const CMobile*>(object)->GetNotoriety()) {
        case 2:
            return 30065;
        case 3:
        case 4:
            return 30066;
        case 5:
            return 30067;
        case 6:
            return 30070;
        case 7:
            return 30069;
        // Notorieties not listed above share the overlay used for plain objects.
        default:
            return 30064;
    }
}

}  // namespace

// The limits are inclusive: widths up to 65 give 0, 66 to 100 give 1, and 101 or more give 2.
int32_t ReticleSizeClass(int32_t drawnWidth) {
    if (drawnWidth <= 65) {
        return 0;
    }
    return drawnWidth <= 100 ? 1 : 2;
}

void RequestMobileStatus(uint32_t serial) {
    uint8_t buffer[10];
    SendWorldPacket(BuildMobileQueryPacket(buffer, 4, serial));
}

CReticleGump::CReticleGump(uint32_t serial, bool lower) : lowerHalf(lower) {
    debugName = "reticle gump";
    ownerSerial = serial;
    int32_t w = 0, h = 0;
    // The window takes the size of the art for the largest class whatever the target, because the
    // frame is allocated once and later reused for targets of other classes.
    GetGumpSize(lower ? kLowerMobileArt[2] : kUpperArt[2], w, h);
    width = w;
    height = h;
    AllocateFrame(0, w, h);
    Measure();
}

CReticleGump::~CReticleGump() {
    // A half that closes takes the reticle, and so its other half, with it.
    if (CTargetReticle* r = g_reticle) {
        // The reticle's pointer to this half is cleared before the reticle is deleted, or its
        // destructor would delete this half a second time. When the reticle is the one being
        // deleted, g_reticle is already null and this block is skipped.
        if (r->upper == this) {
            r->upper = nullptr;
        }
        if (r->lower == this) {
            r->lower = nullptr;
        }
        delete r;
    }
}

bool CReticleGump::Measure() {
    CItem* object = FindObjectBySerial(ownerSerial);
    if (!object) {
        return false;
    }
    sizeClass = ReticleSizeClass(object->right - object->left);
    // The distance by which the upper half is raised: a mobile drawn 60 high gives 60 + 30 = 90.
    // It is taken when the target is set, not on each update.
    heightOffset = object->bottom - object->top + (object->IsMobile() ? 30 : 20);
    return true;
}

bool CReticleGump::Render() {
    CItem* object = FindObjectBySerial(ownerSerial);
    if (!object) {
        return false;
    }
    GumpFrame& frame = frames[0];
    frame.Clear();
    if (!lowerHalf) {
        DrawArtIntoFrame(frame, kUpperArt[sizeClass], 0, 0, 0);
        DrawArtIntoFrame(frame, NotorietyOverlay(object), 0, 0, 0);
        return true;
    }
    const bool mobile = object->IsMobile();
    DrawArtIntoFrame(frame, mobile ? kLowerMobileArt[sizeClass] : kLowerObjectArt[sizeClass], 0, 0,
                     0);
    if (mobile) {
        // The bar runs from 31 to 30 plus the filled part: a ratio of 0.5 gives 45, and 0 gives
        // 30, which lies left of the start and draws nothing.
        const auto right = 30 + static_cast<int32_t>(30 * HealthRatio(hitPoints, maxHitPoints));
        DrawArtIntoFrame(frame, kHealthBarArt, 0, 0, IsPoisoned(object) ? kPoisonHue : kHealthHue,
                         Rect{31, 0, right, frame.height});
    }
    return true;
}

void CReticleGump::Follow() {
    if (CItem* object = FindObjectBySerial(ownerSerial)) {
        PlaceFollowingWindow(this, object, lowerHalf ? 10 : -heightOffset);
    }
}

void CReticleGump::Update() {
    if (!Render()) {
        // Also deletes the reticle and the other half through the destructor, so nothing may be
        // touched afterwards.
        delete this;
        return;
    }
    Follow();
}

void CReticleGump::Draw(const Rect& clip) {
    CGump::Draw(clip);
}

void CReticleGump::OnLButtonDown(int32_t, int32_t) {
    ReleaseCaptureOf(this);
}
void CReticleGump::OnLButtonUp(int32_t, int32_t) {
    ReleaseCaptureOf(this);
}
void CReticleGump::OnRButtonDown(int32_t, int32_t) {
    ReleaseCaptureOf(this);
}
void CReticleGump::OnRButtonUp(int32_t, int32_t) {
    ReleaseCaptureOf(this);
}

CTargetReticle::CTargetReticle(uint32_t target) : serial(target) {
    // The old reticle must go while g_reticle still points to it; its destructor clears the
    // pointer before this one takes over.
    delete g_reticle;
    g_reticle = this;
    upper = new CReticleGump(target, false);
    upper->Link(nullptr);
    lower = new CReticleGump(target, true);
    lower->Link(nullptr);
    // Drawn and placed at once, so that the halves need not wait for their first Update.
    upper->Render();
    upper->Follow();
    lower->Render();
    lower->Follow();
    RequestMobileStatus(target);
}

CTargetReticle::~CTargetReticle() {
    // Cleared before the halves are deleted, because their destructors delete whatever reticle
    // g_reticle still names.
    if (g_reticle == this) {
        g_reticle = nullptr;
    }
    CReticleGump* halves[2] = {upper, lower};
    upper = lower = nullptr;
    for (CReticleGump* h : halves) {
        delete h;
    }
}

// May delete the reticle when the new object is unknown, so a caller must not use its pointer
// afterwards without asking GetTargetReticle again.
void CTargetReticle::SetTarget(uint32_t target) {
    serial = target;
    if (!FindObjectBySerial(target)) {
        delete this;
        return;
    }
    for (CReticleGump* h : {upper, lower}) {
        if (h) {
            h->ownerSerial = target;
            h->Measure();
            h->Render();
            h->Follow();
        }
    }
    // The halves still hold the former target's hit points, so the new ones are requested.
    RequestMobileStatus(target);
}

// Passes the values to both halves and redraws them at once, without waiting for Update.
void CTargetReticle::SetHealth(int32_t current, int32_t maximum) {
    hitPoints = current;
    maxHitPoints = maximum;
    for (CReticleGump* h : {upper, lower}) {
        if (h) {
            h->hitPoints = current;
            h->maxHitPoints = maximum;
            h->Render();
        }
    }
}

CTargetReticle* GetTargetReticle() {
    return g_reticle;
}

void ShowTargetReticle(uint32_t serial) {
    if (g_reticle) {
        g_reticle->SetTarget(serial);
    } else if (FindObjectBySerial(serial)) {
        // The result is not lost: the constructor stores the new reticle in g_reticle.
        new CTargetReticle(serial);
    }
}

void CloseTargetReticle() {
    // Does nothing when no reticle is open; otherwise the destructor resets g_reticle.
    delete g_reticle;
}
