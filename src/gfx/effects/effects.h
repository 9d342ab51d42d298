// Visual effects the server asks for: bolts moving between two ends, lightning, effects at a
// place or fixed on a mobile.
#pragma once

#include <array>
#include <cstdint>

class CMobile;

enum EffectKind : int32_t {
    kMovingEffect = 0,
    kLightningEffect = 1,
    kLocationEffect = 2,
    kObjectEffect = 3
};

// One request: its kind, its ends (a missing end object is null) and its parameters.
struct EffectRequest {
    int32_t type = 0;
    CMobile* source = nullptr;
    CMobile* target = nullptr;
    uint16_t graphic = 0;
    int16_t sourceX = 0, sourceY = 0;
    int8_t sourceZ = 0;
    int16_t targetX = 0, targetY = 0;
    int8_t targetZ = 0;
    std::array<uint8_t, 6> parameters{};
    std::array<uint32_t, 2> words{};
};

// The effect of a graphic-effect packet (the two words are not used); while a sequence is
// recorded a copy of the request is appended to it instead.
void CreateEffectFromPacket(const EffectRequest& request);
// The same with the two parameter words, for the hued and particle effects.
void CreateEffect(const EffectRequest& request);
