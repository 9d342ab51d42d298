// The server's target cursor requests and the cancel answer: 0x6C opens a cursor (cursor kind 3
// closes the open one instead), 0x99 opens one with a house or boat outline under it and 0xB4
// one with the outline of a list of objects. A request whose fields reach past its packet is
// dropped.
#pragma once

#include <cstdint>
#include <span>

void HandleTargetCursorPacket(std::span<const uint8_t> packet);
void HandleMultiPlacementPacket(std::span<const uint8_t> packet);
void HandleObjectListTargetPacket(std::span<const uint8_t> packet);

// Answers the open target cursor with a cancel (x and y 0xFFFF) and ends targeting; the field
// waiting for a picked player's name stops waiting.
void SendTargetCancel();
