// The server's answers to walking and lifting, and the drag effect: walk acknowledgements
// (0x22) and rejections (0x21) go to the walk queue; a refused lift (0x27) puts the held item
// back where it was lifted from; the held-item notices (0x28, 0x29) end the hold; 0x23 flies an
// item between two places. A packet shorter than its layout is dropped without effect.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/effects/moving_effects.h"

class CMobile;

void HandleMoveAckPacket(std::span<const uint8_t> packet);
void HandleMoveRejectPacket(std::span<const uint8_t> packet);
void HandlePickUpRejectPacket(std::span<const uint8_t> packet);
void HandleHeldItemResetPacket(std::span<const uint8_t> packet);
void HandleHeldItemDonePacket(std::span<const uint8_t> packet);
void HandleDragAnimationPacket(std::span<const uint8_t> packet);

// What a drag effect packet flies: the art and both ends, an end being a mobile when the
// packet names one, else the packet's location.
struct DragEffect {
    uint32_t art = 0;
    CMobile* source = nullptr;
    CMobile* target = nullptr;
    EffectLocation from;
    EffectLocation to;
};
// False for a packet shorter than its layout.
bool ResolveDragEffect(std::span<const uint8_t> packet, DragEffect& out);

// The system text for a refused lift's reason, null for none.
const char* PickUpRefusalText(uint8_t reason);
