// A call of the staff's help queue (0xC3) and the call page that shows it: the parsed call, the
// page's HTML, and the handling of a call from another shard.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class CHtmlGump;

inline constexpr int32_t kNoCallInQueue = -1;
inline constexpr int32_t kPageCall = -16;
inline constexpr size_t kCallIdTextMax = 28;
inline constexpr size_t kCallTypeTextMax = 100;
inline constexpr uint32_t kCallPageFlags = 0x2002;

struct HelpCall {
    int32_t id = 0;
    uint32_t numberA = 0;
    uint32_t numberB = 0;
    uint32_t customer = 0;  // 0xFFFFFFFF: offline
    std::string idText;
    uint8_t shown = 1;
    std::string typeText;
    std::string customerName;
    std::string shardName;
    uint32_t seconds = 0;
    uint16_t facet = 0;
    int32_t x = 0, y = 0, z = 0;
    uint32_t volume = 0, rank = 0, unused = 0, type = 0;
    uint8_t sameShard = 0;
    std::string language;
    std::u16string text;  // decoded from its little-endian units
};

// The fields after the packet's length; nothing when a length runs past the packet's end.
std::optional<HelpCall> ParseHelpCall(std::span<const uint8_t> packet);
// "2h 5s": hours and minutes only when there are whole ones past the first.
std::string HelpCallDuration(uint32_t seconds);
// The page's HTML; the outside texts are escaped, so they show as they stand.
std::u16string BuildCallPage(const HelpCall& call);

// Packet 0xC3.
void HandleHelpQueueCallPacket(std::span<const uint8_t> packet);
// The call shown last, and the page showing it (null when none is open).
const HelpCall& CurrentHelpCall();
CHtmlGump* GetCallPage();
// Forgets the current call and closes its page and any escalation dialog.
void ShutdownHelpCalls();
