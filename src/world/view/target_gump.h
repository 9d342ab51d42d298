// A target marker: the notoriety-hued marker with a health bar under the last target (kind 1)
// or the current combatant (kind 2), drawn translucently and following its mobile.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CTargetGump : public CGump {
public:
    // A marker under the object; the caller sets the kind.
    explicit CTargetGump(CItem* object);
    ~CTargetGump() override;
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonDown(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void Update() override;
    bool IsTargetGump() const override { return true; }

    // Draws the marker into its frame; false when its object is gone.
    bool Render();

    int32_t kind = 0;
    int32_t maxHitPoints = 1;
    int32_t hitPoints = 1;
};
