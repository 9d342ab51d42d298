// Whether the game world is shown, and where the server puts it: the login confirm, the server
// change and the player update, whose map bounds and area byte go to the terrain view.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Set when the login completes, cleared by the front end.
extern int32_t InWorldFlag;

struct ScreenSize {
    int32_t width;
    int32_t height;
};
// "WIDTHxHEIGHT"; anything else is 640 x 480.
ScreenSize ParseGamePlayWindowSize(std::string_view text);

void HandleLoginConfirmPacket(std::span<const uint8_t> packet);
void HandleServerChangePacket(std::span<const uint8_t> packet);
void HandlePlayerUpdatePacket(std::span<const uint8_t> packet);
// Applies a player update; nothing for another serial than the player's.
void UpdatePlayerFromPacket(uint32_t serial, uint16_t body, uint8_t ignored, uint16_t hue,
                            uint8_t flags, uint16_t x, uint16_t y, uint16_t area, uint8_t direction,
                            int8_t z);
// Redraws every top-level status window of the player.
void RedrawPlayerStatusWindows();
