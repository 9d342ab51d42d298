/*
 * Converts the hue table to and from the bytes of the file. Parsing starts from the defaults and
 * overwrites only what the file really holds, so old, short or unknown files still give a full
 * table.
 */
#include <algorithm>
#include <string_view>

#include "app/data/byte_reader.h"
#include "app/settings/char_data.h"

namespace {

constexpr std::string_view kVersionText = " ver 1\n";
constexpr size_t kOldFormSize = 20;
constexpr int kOldFormSlots = 5;

// The version text read as " ver %ld\n" reads it: blanks, "ver", blanks, a number.
long ParseVersion(std::string_view text) {
    size_t i = 0;
    auto blanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                                   text[i] == '\r' || text[i] == '\f' || text[i] == '\v'))
            ++i;
    };
    blanks();
    if (text.substr(i, 3) != "ver")
        return -1;
    i += 3;
    blanks();
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return -1;
    long v = 0;
    // The bound stops at seven digits, at most 9999999, so a long run of digits cannot overflow.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && v < 1000000; ++i)
        v = v * 10 + (text[i] - '0');
    return negative ? -v : v;
}

void ReadHues(ByteReader& r, std::span<uint16_t> hues) {
    for (uint16_t& hue : hues) {
        uint16_t v = r.U16LE();
        // A failed read leaves this hue and the later ones at their defaults.
        if (!r.Ok())
            return;
        hue = v;
    }
}

}  // namespace

CharDataHues DefaultCharDataHues() {
    CharDataHues hues;
    hues.speech.fill(kDefaultSlotSpeechHue);
    hues.emote.fill(kDefaultSlotEmoteHue);
    return hues;
}

CharDataHues ParseCharData(std::span<const uint8_t> bytes) {
    CharDataHues hues = DefaultCharDataHues();
    ByteReader r(bytes);
    // The size alone marks the old form: 5 speech and 5 emote hues of 2 bytes. The sixth slot
    // keeps 52 and 549.
    if (bytes.size() == kOldFormSize) {
        ReadHues(r, std::span(hues.speech).first(kOldFormSlots));
        ReadHues(r, std::span(hues.emote).first(kOldFormSlots));
        return hues;
    }
    auto head = r.Bytes(std::min(kVersionText.size(), bytes.size()));
    if (ParseVersion({reinterpret_cast<const char*>(head.data()), head.size()}) != 1)
        return hues;
    ReadHues(r, hues.speech);
    ReadHues(r, hues.emote);
    return hues;
}

std::vector<uint8_t> SerializeCharData(const CharDataHues& hues) {
    std::vector<uint8_t> out(kVersionText.begin(), kVersionText.end());
    for (auto* list : {&hues.speech, &hues.emote}) {
        for (uint16_t hue : *list) {
            // Low byte first: 549 is 0x0225 and is written as 25 02.
            out.push_back(hue & 0xFF);
            out.push_back(hue >> 8);
        }
    }
    return out;
}
