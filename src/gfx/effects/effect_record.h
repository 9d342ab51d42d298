// The recorded form of an effect request: the arguments with the end objects as serials, so
// that a sequence plays it later only when its objects still exist.
#pragma once

#include <cstdint>

class CMissileGump;
class CMobile;

struct RecordedEffect {
    uint32_t source = 0;  // mobile serials, 0 for none
    uint32_t target = 0;
    uint16_t graphic = 0;
    int16_t sourceX = 0, sourceY = 0, sourceZ = 0;
    int16_t targetX = 0, targetY = 0, targetZ = 0;
    // Speed, duration, reverse, ping-pong, fixed direction, explode.
    uint8_t parameters[6] = {};
    uint32_t hue = 0;
    uint32_t renderMode = 0;
};

// The sequence entry type of a request of an effect kind (0..3), -1 for other kinds: 0 at a
// location, 1 on a mobile, 2 lightning, 3..6 moving location/object to location/object; the
// hued forms 9 higher.
int32_t RecordTypeOf(const RecordedEffect& effect, uint8_t kind, bool hued);
// Builds (without linking) the effect of a kind; null when an object it needs is gone.
CMissileGump* PlayRecordedEffect(const RecordedEffect& effect, uint8_t kind);
CMobile* FindRecordedMobile(uint32_t serial);
