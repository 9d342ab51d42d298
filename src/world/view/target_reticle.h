// The target reticle: the two halves drawn over and under the current target of the target
// system, the upper one coloured by notoriety, the lower one with a health bar. At most one
// exists.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

// One half of the reticle: a borderless window following its object (kept by serial in the
// owner-serial field), re-rendered on every update.
class CReticleGump : public CGump {
public:
    CReticleGump(uint32_t serial, bool lowerHalf);
    ~CReticleGump() override;
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonDown(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void Update() override;
    bool IsReticleGump() const override { return true; }

    // Size class and height offset from the object's drawn rectangle; false when it is gone.
    bool Measure();
    // Draws the half into its frame; false (and the half closes) when its object is gone.
    bool Render();
    // Moves the half to its place by the object's anchor.
    void Follow();

    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
    int32_t sizeClass = 0;
    int32_t heightOffset = 0;
    bool lowerHalf = false;
};

class CTargetReticle {
public:
    // Shows the reticle on a serial; it becomes the one reticle.
    explicit CTargetReticle(uint32_t serial);
    virtual ~CTargetReticle();
    CTargetReticle(const CTargetReticle&) = delete;
    CTargetReticle& operator=(const CTargetReticle&) = delete;

    // Re-points both halves; the reticle closes when no object has the serial.
    void SetTarget(uint32_t target);
    // The health bar of the lower half shows current of maximum.
    void SetHealth(int32_t current, int32_t maximum);

    uint32_t serial = 0;
    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
    CReticleGump* upper = nullptr;
    CReticleGump* lower = nullptr;
};

// Size class of a drawn width: at most 65 pixels 0, at most 100 1, else 2.
int32_t ReticleSizeClass(int32_t drawnWidth);
// The one reticle, or null.
CTargetReticle* GetTargetReticle();
// Re-points the reticle at the serial, or makes one.
void ShowTargetReticle(uint32_t serial);
void CloseTargetReticle();
// Asks the server for a mobile's status (0x34 type 4).
void RequestMobileStatus(uint32_t serial);
