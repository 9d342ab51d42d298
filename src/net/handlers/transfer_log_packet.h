// The character transfer record (0xDB): appended as text to "translog.txt" in the user's
// directory, with the local time, the account, shard and character, and one line per entry of
// each transferred item.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::string_view kTransferLogFileName = "translog.txt";

void HandleTransferLogPacket(std::span<const uint8_t> packet);

// The text one record appends (UTF-8), or nothing for a packet that is not a transfer record
// or is cut short before its item blocks. Every loop stops at the packet's end.
bool FormatTransferRecord(std::span<const uint8_t> packet, std::string& text);
