// The conference chat's packets: the server's chat commands (0xB2) and chat text (0xB3), and the
// client's chat text (0xB3) and open request (0xB5). Chat texts travel in network unit order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Longer parameters and texts are cut to this many units; the rest is skipped.
inline constexpr size_t kChatTextMaxUnits = 1023;
// The name field of the open request, in units.
inline constexpr size_t kChatRequestNameUnits = 30;

void HandleChatPacket(std::span<const uint8_t> packet);
void HandleChatTextPacket(std::span<const uint8_t> packet);

// The client's chat text with its action code; dropped without a game connection.
void SendChatText(char16_t code, std::u16string_view text);
