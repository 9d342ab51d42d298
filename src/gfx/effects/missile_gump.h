// Graphic effects: an invisible gump stepped once per game tick that moves an art sprite from a
// source to a target (a tile or an object), plays it for a while at a tile or on a mobile, or
// flashes lightning. A grid item draws what is seen; an effect on a mobile is drawn by it.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CEffectDrawItem;
class CEffectSequence;
class CMobile;
class CStaticItem;

// One end of a moving effect: an object (looked up by serial each tick) or a tile.
struct EffectEnd {
    uint32_t serial = 0;  // 0: a tile
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};
// A tile end, or the end at a world object (a game object by its serial, a static by its tile).
EffectEnd TileEnd(int32_t x, int32_t y, int32_t z);
EffectEnd ObjectEnd(const CStaticItem* object);

class CMissileGump : public CGump {
public:
    // Moving from one end to the other at a speed; fixedDirection keeps the sprite unrotated.
    static CMissileGump* Moving(const EffectEnd& from, const EffectEnd& to, uint16_t graphic,
                                int32_t speed, bool fixedDirection, bool explode, uint32_t hue = 0,
                                uint32_t renderMode = 0);
    // Playing for lifetime ticks at a tile.
    static CMissileGump* AtLocation(int32_t x, int32_t y, int32_t z, uint16_t graphic,
                                    int32_t speed, int32_t lifetime, bool reverse, bool pingPong,
                                    uint32_t hue = 0, uint32_t renderMode = 0);
    // Playing on a mobile, drawn by it; null without the mobile.
    static CMissileGump* OnMobile(CMobile* mobile, uint16_t graphic, int32_t speed,
                                  int32_t lifetime, bool reverse, bool pingPong, uint32_t hue = 0,
                                  uint32_t renderMode = 0);
    // Lightning at an object's tile (null without one), or at a tile for the storm.
    static CMissileGump* Lightning(const CStaticItem* object, uint32_t hue = 0,
                                   uint32_t renderMode = 0);
    static CMissileGump* WeatherLightning(int32_t x, int32_t y, int32_t z);

    ~CMissileGump() override;
    void SaveUnder(const Rect&) override {}
    void Draw(const Rect&) override {}
    bool HitTest(int32_t, int32_t) override { return false; }
    void Update() override;
    bool IsClosable() const override { return false; }
    bool IsEffectGump() const override { return true; }

    // The mobile the effect plays on, or null.
    CMobile* GetAttachedMobile() const;

    // Target tile (a target object's last known tile).
    int32_t targetTileX = 0;
    int32_t targetTileY = 0;
    int32_t targetTileZ = 0;
    // The object flown to, or the mobile played on; 0 for none.
    uint32_t targetSerial = 0;
    CEffectDrawItem* drawItem = nullptr;
    // Target point and current point in screen pixels, and the move per tick.
    int32_t targetX = 0;
    int32_t targetY = 0;
    double preciseX = 0;
    double preciseY = 0;
    double stepX = 0;
    double stepY = 0;
    uint8_t angle = 0;
    uint8_t counter = 0;
    uint8_t frameDelay = 1;
    uint8_t frameTicks = 0;
    uint8_t speedFactor = 0;
    uint16_t baseGraphic = 0;
    uint16_t frameOrLast = 0;  // animated: index in the cycle; else the cycle's last graphic
    uint16_t currentGraphic = 0;
    bool explode = false;
    bool rotates = false;
    bool fixed = false;
    bool reverse = false;
    bool pingPong = false;
    bool animated = false;
    bool random = false;
    bool onMobile = false;
    // The next effect playing on the same mobile.
    CMissileGump* nextAttached = nullptr;
    CEffectSequence* sequence = nullptr;
    uint32_t hue = 0;
    uint32_t renderMode = 0;

private:
    CMissileGump();
    void SetUpCycle(uint16_t graphic, bool fixedDirection);
    void SetScreenPoint(double sx, double sy);
    // Aims the step at the target object's point and scales the draw item's tile steps.
    void AimAtObject();
    void StepFrame();
    void Arrive(uint16_t explosion, int32_t z, int32_t lifetime);
    // Leaves the list of effects of the mobile it plays on.
    void Detach(CMobile* mobile);
};

// Deletes every effect that plays on the mobile (effects flying to it end when they miss it).
void DeleteEffectsOnMobile(CMobile* mobile);
