// The remaining world packets of objects: a mobile's status flags (0x16 replaces them, 0x17
// changes some), marked objects (0xC4), a map item's course map window (0x90) and an object's
// property revision (0xDC).
#pragma once

#include <cstdint>
#include <span>

void HandleMobileStatusFlagsPacket(std::span<const uint8_t> packet);
void HandleMobileStatusFlagsChangePacket(std::span<const uint8_t> packet);
void HandleMarkedObjectPacket(std::span<const uint8_t> packet);
void HandleCourseMapPacket(std::span<const uint8_t> packet);
void HandlePropertyRevisionPacket(std::span<const uint8_t> packet);
