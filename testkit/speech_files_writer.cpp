/*
 * Turns lists into the bytes of three small data files. Entries follow one another in the order
 * given, with no count or header before them, so a reader finds where one ends only from the entry
 * itself.
 */
#include "testkit/speech_files_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> WriteFilterWordFile(const std::vector<std::u16string>& words, uint16_t shift,
                                         std::u16string_view lineEnd) {
    ByteWriter w;
    for (const std::u16string& word : words) {
        for (char16_t unit : word) {
            // The sum is cut to 16 bits and so wraps: unit 0xFFFF with shift 2 is stored as
            // 0x0001.
            w.U16LE(static_cast<uint16_t>(unit + shift));
        }
        for (char16_t unit : lineEnd) {
            w.U16LE(static_cast<uint16_t>(unit + shift));
        }
    }
    return w.Take();
}

std::vector<uint8_t> WriteIgnoreFile(const std::vector<IgnoreRecord>& records) {
    ByteWriter w;
    for (const IgnoreRecord& record : records) {
        w.FixedText(record.name, 30).U32LE(record.serial);
    }
    return w.Take();
}

std::vector<uint8_t> WriteSpeechMul(const std::vector<SpeechKeyword>& keywords) {
    ByteWriter w;
    for (const SpeechKeyword& keyword : keywords) {
        // The length counts bytes and is cut to 16 bits, so a text has to stay within 65535 bytes
        // to match it.
        w.U16BE(keyword.number).U16BE(static_cast<uint16_t>(keyword.text.size()));
        for (char c : keyword.text) {
            w.U8(static_cast<uint8_t>(c));
        }
    }
    return w.Take();
}

}  // namespace testkit
