/*
 * Turns plain structs into nested IFF bytes through one local IffWriter per call. The outer FORMs
 * are opened first and stay open, so the chunks that follow become siblings inside the innermost
 * one. Each chunk is ended before the next begins, and Take closes the FORMs.
 */
#include "testkit/language_files.h"

#include <string>

#include "testkit/iff_writer.h"

namespace testkit {

std::vector<uint8_t> WriteLangCodeIff(const std::vector<LanguageEntry>& entries) {
    IffWriter w;
    w.BeginForm("DATA").BeginForm("LANG").BeginForm("WIN3");
    for (const LanguageEntry& e : entries)
        w.BeginChunk("CODE")
            .Text(e.code)
            .U32LE(e.translationCode)
            .Text(e.name)
            .Text(e.country)
            .End();
    return w.Take();
}

std::vector<uint8_t> WriteStringTableIff(const StringTableSpec& spec) {
    IffWriter w;
    // Only the number written in INFO changes with claimedCount; TEXT still holds all of
    // spec.strings, so a test can make the two disagree.
    uint32_t count = spec.claimedCount.value_or(static_cast<uint32_t>(spec.strings.size()));
    w.BeginForm("DATA").BeginForm("LANG");
    w.BeginChunk("INFO")
        .Text(spec.code)
        .U32LE(spec.characterSize)
        .U32LE(0)
        .Text(spec.tableName)
        .U32LE(0)
        .U32LE(count)
        .End();
    w.BeginChunk("TEXT");
    for (const std::u16string& s : spec.strings) {
        if (spec.characterSize == 2) {
            w.WideText(s);
        } else {
            // Keeps the low byte of each unit, so 0x20AC is written as 0xAC. Any characterSize
            // other than 2 comes here.
            for (char16_t u : s)
                w.U8(static_cast<uint8_t>(u));
            w.U8(0);
        }
    }
    w.End();
    // An empty list leaves its chunk out altogether instead of writing an empty one.
    if (!spec.colors.empty()) {
        w.BeginChunk("COLR");
        // One 32-bit value per component, red first: 0xFF8000 gives 255, 128, 0, which is 12
        // bytes.
        for (uint32_t c : spec.colors)
            w.U32LE(c >> 16 & 0xFF).U32LE(c >> 8 & 0xFF).U32LE(c & 0xFF);
        w.End();
    }
    if (!spec.fonts.empty()) {
        w.BeginChunk("FONT");
        for (uint32_t f : spec.fonts)
            w.U32LE(f);
        w.End();
    }
    if (!spec.positions.empty()) {
        w.BeginChunk("POSN");
        for (auto [x, y] : spec.positions)
            w.U32LE(static_cast<uint32_t>(x)).U32LE(static_cast<uint32_t>(y));
        w.End();
    }
    if (!spec.times.empty()) {
        w.BeginChunk("TIME");
        for (auto [start, end] : spec.times)
            w.U32LE(static_cast<uint32_t>(start)).U32LE(static_cast<uint32_t>(end));
        w.End();
    }
    if (!spec.keys.empty()) {
        w.BeginChunk("TKEY");
        // Records vary in length: the string index, the key count, then that many keys.
        for (const auto& [index, keys] : spec.keys) {
            w.U32LE(index).U32LE(static_cast<uint32_t>(keys.size()));
            for (uint32_t k : keys)
                w.U32LE(k);
        }
        w.End();
    }
    return w.Take();
}

}  // namespace testkit
