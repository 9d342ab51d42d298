// Damage numbers: the amount a mobile lost, rising from its head for a second and a half (the
// last half second translucent) and then gone.
#pragma once

#include <cstdint>
#include <string>

#include "gump/core/gump.h"

// The hues of damage to the player and to anyone else, and the font of the numbers.
inline constexpr uint16_t kDamageHuePlayer = 52;
inline constexpr uint16_t kDamageHueOther = 33;
inline constexpr int32_t kDamageFont = 3;
// Milliseconds a number stays opaque, and its whole life.
inline constexpr uint32_t kDamageFadeMs = 1000;
inline constexpr uint32_t kDamageLifeMs = 1500;

class CDamageNumbersGump : public CGump {
public:
    // Renders the amount in the hue, links the number at the front and keeps it below an
    // earlier number of the same mobile.
    CDamageNumbersGump(uint32_t mobileSerial, uint32_t amount, uint16_t textHue);
    ~CDamageNumbersGump() override;
    bool IsDamageNumbersGump() const override { return true; }
    bool UsesScreenOffset() const override { return true; }
    // Deletes itself once its life is over; translucent after the fade time.
    void Draw(const Rect& clip) override;
    // Takes the head point of the mobile again (the view scrolled), then places the number.
    void AnchorToMobile();
    // Places the number at its anchor, risen by the time since it was made, inside the view.
    void UpdatePosition();

    uint32_t serial = 0;
    uint32_t created = 0;
    uint32_t expires = 0;
    uint32_t fadeFrom = 0;
    uint32_t lastUpdate = 0;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    bool translucent = false;
    std::string text;
    uint16_t hue = 0;
    float speed = 1.2f;
    float rise = 0;
    int32_t stackOffset = 0;
};

// The extra drop that keeps a new number (top at `y`) at least 20 pixels below an earlier one
// of the same mobile (top at `earlierY`); 0 when that would be more than 100.
int32_t DamageStackOffset(int32_t y, int32_t earlierY);

// Packet 0x0B and sub-command 0x22 of packet 0xBF: floats the amount over the mobile with the
// serial (hue 52 for the player); an amount of 0 shows nothing.
void ShowDamageNumber(uint32_t serial, uint16_t amount);
