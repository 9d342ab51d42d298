// Target markers: the notoriety-hued marker with a health bar under the last target (kind 1) or
// the current combatant (kind 2).
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CTargetGump : public CGump {
public:
    // A marker under the object; the caller sets the kind.
    explicit CTargetGump(CItem* object);
    bool IsTargetGump() const override { return true; }

    int32_t kind = 0;
    int32_t maxHitPoints = 1;
    int32_t hitPoints = 1;
};
