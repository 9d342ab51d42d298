/*
 * Builds speech packets and holds lines back once the speech budget reaches its limit. SaySpeech
 * and SayAsciiChecked send and charge a line while the budget is below the limit, and otherwise
 * copy it into a queue. FlushSpeechQueue passes queued lines through the same two functions, so
 * they are charged when they go out. SayAscii and SendSpeechRequest bypass both budget and queue.
 * Packets leave through the installed sender, or through SendPacket when there is none.
 */
#include <deque>
#include <string>

#include "app/language/language.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/shell/game_tick.h"
#include "net/transport/packet_codec.h"
#include "world/speech/speech.h"
#include "world/speech/speech_keywords.h"
#include "world/speech/system_message.h"

namespace {

// isWide tells which of the two texts is filled. length counts that text's units and is what the
// spam notice adds up.
struct CSpeechQueueEntry {
    bool isWide = false;
    std::u16string wideText;
    std::string text;
    int32_t length = 0;
    uint8_t type = 0;
};

std::deque<CSpeechQueueEntry> g_queue;
SpeechPacketSender g_sender = nullptr;

constexpr size_t kMaxSpeechPacket = 65535;

std::u16string Widen(std::string_view text) {
    std::u16string wide(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // The unsigned cast keeps byte 0xE9 as 0x00E9; a signed char would be extended to 0xFFE9.
        wide[i] = static_cast<unsigned char>(text[i]);
    }
    return wide;
}

template <typename Text>
Text UpToTerminator(Text text) {
    // Without a terminator find returns npos, and substr then keeps the whole text.
    return text.substr(0, text.find(typename Text::value_type{0}));
}

void WriteHeader(PacketWriter& w, uint8_t type, uint16_t hue, uint16_t font) {
    PacketWriteByte(w, type);
    PacketWriteShort(w, hue);
    PacketWriteShort(w, font);
    PacketWriteFixedText(w, GetLanguageCode(), 4);
}

// Writes no terminator, so an emote can be joined from three pieces; the caller adds the closing
// zero.
void WriteUnitsBE(PacketWriter& w, std::u16string_view text) {
    for (char16_t u : text) {
        PacketWriteShort(w, u);
    }
}

void ShowSpamNotice() {
    const int32_t limit = SpamLimitInEffect();
    int64_t queued = 0;
    for (const CSpeechQueueEntry& entry : g_queue) {
        queued += entry.length;
    }
    // Budget 250, limit 100 and 50 units queued give (250 - 100 + 50) / 100 = 2 seconds. The limit
    // is at least 1, so the division is defined.
    const int64_t seconds = (int64_t{GetSpeechBudget()} - limit + queued) / limit;
    ShowSystemMessage(0, 3,
                      "[Spam detected, speech queued for " + std::to_string(seconds) + " seconds]");
}

// Tests the budget as it stands, not whether the line fits: at limit 100 and budget 99 a line of
// 60 still goes out.
bool CanSpeak() {
    return GetSpeechBudget() < SpamLimitInEffect();
}

void Queue(CSpeechQueueEntry entry) {
    // The notice comes before the push, so its seconds cover the lines already waiting and not
    // this one.
    ShowSpamNotice();
    g_queue.push_back(std::move(entry));
}

}  // namespace

// A setting below 1 counts as 1. At 0 CanSpeak would refuse even an empty budget, and the notice
// would divide by zero.
int32_t SpamLimitInEffect() {
    return g_SpamLimit < 1 ? 1 : g_SpamLimit;
}

std::vector<uint8_t> BuildSpeechRequest(std::u16string_view text, uint8_t type) {
    text = UpToTerminator(text);
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    std::vector<uint8_t> buffer(kMaxSpeechPacket);
    PacketWriter w = PacketBegin(buffer, 0xAD);
    // A plain emote is wrapped in asterisks and skips the keyword search.
    if (type == kSpeechEmote) {
        WriteHeader(w, kSpeechEmote, g_EmoteHue, static_cast<uint16_t>(g_EmoteFont));
        WriteUnitsBE(w, u"*");
        WriteUnitsBE(w, text);
        WriteUnitsBE(w, u"*");
        PacketWriteShort(w, 0);
    } else {
        const std::string utf8 = EncodeSpeechUtf8(text);
        std::string lower = utf8;
        for (char& c : lower) {
            // Folds ASCII letters alone, so the bytes of multi-byte UTF-8 characters stay intact.
            // The copy serves the search; the packet carries the text in its typed case.
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        const std::vector<uint16_t> keywords = FindSpeechKeywords(lower);
        if (keywords.empty()) {
            WriteHeader(w, type, g_SpeechHue, static_cast<uint16_t>(g_SpeechFont));
            WriteUnitsBE(w, text);
            PacketWriteShort(w, 0);
        } else {
            // The keyword bits are masked off first, so an emote type that already carries them
            // still gets the emote hue and font.
            const bool emote = (type & ~kSpeechKeywordBits) == kSpeechEmote;
            WriteHeader(w, type | kSpeechKeywordBits, emote ? g_EmoteHue : g_SpeechHue,
                        static_cast<uint16_t>(emote ? g_EmoteFont : g_SpeechFont));
            // With keywords the body changes form: the packed list, then the text as UTF-8 instead
            // of 16-bit units. The bits set in the type mark this form.
            PacketWriteBytes(w, PackSpeechKeywords(keywords));
            PacketWriteString(w, utf8);
        }
    }
    // An empty vector stands for a packet that could not be written; SendSpeechRequest turns it
    // into false.
    if (!w.Ok()) {
        return {};
    }
    const auto packet = w.Packet();
    return {packet.begin(), packet.end()};
}

bool SendSpeechRequest(std::u16string_view text, uint8_t type) {
    const std::vector<uint8_t> packet = BuildSpeechRequest(text, type);
    if (packet.empty()) {
        return false;
    }
    return SendSpeechPacket(packet);
}

bool SendSpeechPacket(std::span<const uint8_t> packet) {
    return g_sender ? g_sender(packet) : SendPacket(packet);
}

void SayAscii(std::string_view text, uint8_t type) {
    SendSpeechRequest(Widen(UpToTerminator(text)), type);
}

void SayAsciiChecked(std::string_view text, uint8_t type) {
    text = UpToTerminator(text);
    const auto length = static_cast<int32_t>(text.size());
    if (CanSpeak()) {
        SendSpeechRequest(Widen(text), type);
        // Charged whatever the send returned, and by the length before BuildSpeechRequest strips
        // trailing spaces.
        AddSpeechBudget(length);
        return;
    }
    Queue({false, {}, std::string(text), length, type});
}

void SaySpeech(std::u16string_view text, uint8_t type) {
    text = UpToTerminator(text);
    const auto length = static_cast<int32_t>(text.size());
    if (CanSpeak()) {
        SendSpeechRequest(text, type);
        AddSpeechBudget(length);
        return;
    }
    Queue({true, std::u16string(text), {}, length, type});
}

void FlushSpeechQueue() {
    while (!g_queue.empty() && CanSpeak()) {
        // The entry is moved out and popped before it is spoken, so its text does not depend on
        // the queue. CanSpeak has just passed, so the call below sends the line rather than
        // queueing it again.
        const CSpeechQueueEntry entry = std::move(g_queue.front());
        g_queue.pop_front();
        if (entry.isWide) {
            SaySpeech(entry.wideText, entry.type);
        } else {
            SayAsciiChecked(entry.text, entry.type);
        }
    }
}

size_t GetSpeechQueueLength() {
    return g_queue.size();
}

void ClearSpeechQueue() {
    g_queue.clear();
}

void SetSpeechPacketSender(SpeechPacketSender sender) {
    g_sender = sender;
}
