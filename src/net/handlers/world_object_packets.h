// The packets that fill and change the client's copy of the world: items (0x1A), mobiles with
// what they wear (0x78, 0xD3), moves of known mobiles (0x77, 0xD2), deletions (0x1D), one worn
// item (0x2E), a corpse's layer slots (0x89), items put into containers (0x25, 0x3C) and opened
// container and spellbook windows (0x24). A packet whose fixed fields do not all lie inside it
// is dropped whole.
#pragma once

#include <cstdint>
#include <span>

void HandleWorldItemPacket(std::span<const uint8_t> packet);
void HandleMobileIncomingPacket(std::span<const uint8_t> packet);
void HandleMobileIncomingExPacket(std::span<const uint8_t> packet);
void HandleMobileMovingPacket(std::span<const uint8_t> packet);
void HandleMobileMovingExPacket(std::span<const uint8_t> packet);
void HandleDeleteObjectPacket(std::span<const uint8_t> packet);
void HandleWornItemPacket(std::span<const uint8_t> packet);
void HandleCorpseEquipmentPacket(std::span<const uint8_t> packet);
void HandleContainerItemPacket(std::span<const uint8_t> packet);
void HandleContainerContentsPacket(std::span<const uint8_t> packet);
void HandleOpenContainerPacket(std::span<const uint8_t> packet);

// Raised while a container-contents packet is applied, lowered after it and at the start of
// every single contained item: container windows place bulk contents without animating them.
bool IsBulkContentsFlagSet();
