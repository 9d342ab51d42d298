// Speech the player sends (packet 0xAD in its plain, keyword and emote forms) under the spam
// throttle, which queues lines while too many characters were said lately. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

inline constexpr uint8_t kSpeechNormal = 0;
inline constexpr uint8_t kSpeechEmote = 2;
inline constexpr uint8_t kSpeechKeywordBits = 0xC0;

// Sends queued speech while the speech budget allows it (from the game tick).
void FlushSpeechQueue();

// "SpamLimit" as the throttle uses it: characters per second, at least 1.
int32_t SpamLimitInEffect();

// Sends at once, without the throttle (the 8-bit text widened unit by unit).
void SayAscii(std::string_view text, uint8_t type);
// The throttled forms: sent while the budget is below the limit, else queued (a copy) with the
// spam notice.
void SayAsciiChecked(std::string_view text, uint8_t type);
void SaySpeech(std::u16string_view text, uint8_t type);
// Builds and sends the request for the text less its trailing spaces; false when it was not sent.
bool SendSpeechRequest(std::u16string_view text, uint8_t type);
// The request packet as SendSpeechRequest sends it.
std::vector<uint8_t> BuildSpeechRequest(std::u16string_view text, uint8_t type);

size_t GetSpeechQueueLength();
// Drops the queued lines: speech typed for one shard never goes to another.
void ClearSpeechQueue();

// Sends a packet of the speech line (speech, a prompt answer, a text command) through the
// speech sender.
bool SendSpeechPacket(std::span<const uint8_t> packet);

// Where built speech packets go; null restores SendPacket (tests capture them).
using SpeechPacketSender = bool (*)(std::span<const uint8_t> packet);
void SetSpeechPacketSender(SpeechPacketSender sender);
