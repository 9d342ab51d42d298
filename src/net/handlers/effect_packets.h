// The effect packets: graphic effects in three sizes (0x70, 0xC0, 0xC7), effect sequences
// (0x7B) and mobile animations (0x6E). The sequence state lives here: the flag that is set
// between a sequence's start and its end, and the sequence being collected.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/effects/effects.h"

// The request an effect packet carries, its ends looked up (an item or an unknown serial counts
// as none). False for a packet shorter than its fields; for 0xC7 also when its graphic is 0 or
// 1, which shows nothing.
bool ReadEffectRequest(std::span<const uint8_t> packet, EffectRequest& out);

void HandleGraphicEffectPacket(std::span<const uint8_t> packet);
void HandleHuedEffectPacket(std::span<const uint8_t> packet);
void HandleParticleEffectPacket(std::span<const uint8_t> packet);
void HandleSequencePacket(std::span<const uint8_t> packet);
void HandleAnimationPacket(std::span<const uint8_t> packet);

// A sequence takes at most this many entries; a sequence whose end never comes stops growing.
inline constexpr size_t kMaxEffectSequenceEntries = 256;
// Drops a sequence being collected (logout, tests).
void DiscardEffectSequence();
