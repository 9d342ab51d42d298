/*
 * Turns the text of the music list into a map from id to file entries, and takes single entries
 * apart when they are to be played. ParseMusicConfig cuts the text into lines and adds each one to
 * the map; entries are stored as written, with their option still attached. SplitMusicEntry and
 * MusicFileName work on such an entry later and hold no state.
 */
#include "audio/music_config.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr size_t kMaxLineLength = 511;

// Trailing blanks and control characters only: bytes above 0x7F are parts of names.
std::string_view TrimEnd(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 0x20) {
        line.remove_suffix(1);
    }
    return line;
}

// The copy supplies the terminating zero that strtol needs. Digits are read up to the first other
// character, so "12abc" gives 12.
int32_t ParseId(std::string_view word) {
    return static_cast<int32_t>(std::strtol(std::string(word).c_str(), nullptr, 10));
}

void ParseLine(std::string_view line, MusicFileMap& files) {
    line = TrimEnd(line);
    // Only a "#" in the very first column marks a comment.
    if (line.empty() || line.front() == '#') {
        return;
    }
    bool first = true;
    int32_t id = 0;
    // "5 a.mp3,loop b.mp3" adds "a.mp3,loop" and "b.mp3" to id 5. A repeated id extends its list,
    // and an id without files creates no entry. Only spaces separate words; a tab stays inside
    // one.
    while (!line.empty()) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        line.remove_prefix(start);
        const size_t end = std::min(line.find(' '), line.size());
        const std::string_view word = line.substr(0, end);
        line.remove_prefix(end);
        if (first) {
            id = ParseId(word);
            first = false;
        } else {
            files[id].emplace_back(word);
        }
    }
}

}  // namespace

MusicFileMap ParseMusicConfig(std::string_view text) {
    MusicFileMap files;
    while (!text.empty()) {
        // As a line reader with a 512-byte buffer sees it: up to the newline, 511 bytes at most.
        const size_t newline = text.find('\n');
        const size_t through = newline == std::string_view::npos ? text.size() : newline + 1;
        // The newline counts towards the limit. After exactly 511 characters it is left as a piece
        // of its own, which is trimmed to nothing and skipped. At least one character is taken
        // each time, so the loop ends.
        const size_t take = std::min(through, kMaxLineLength);
        ParseLine(text.substr(0, take), files);
        text.remove_prefix(take);
    }
    return files;
}

MusicEntry SplitMusicEntry(std::string_view entry) {
    const size_t comma = entry.find(',');
    if (comma == std::string_view::npos) {
        return {std::string(entry), false};
    }
    const std::string_view option = entry.substr(comma + 1);
    // The option is everything after the first comma and must match exactly, including case.
    return {std::string(entry.substr(0, comma)), option == "loop" || option == "lop"};
}

std::string MusicFileName(std::string_view name) {
    std::string file(name);
    // Names shorter than four characters are examined whole. "song" becomes "song.mp3", "song.MP3"
    // stays as it is, and "song.wav" gives an empty string.
    const std::string_view tail =
        std::string_view(file).substr(file.size() - std::min<size_t>(4, file.size()));
    if (tail.find('.') == std::string_view::npos) {
        file += ".mp3";
    }
    // A dot is certain to be found, since one was either present or has just been appended.
    const std::string_view extension = std::string_view(file).substr(file.rfind('.') + 1);
    const bool mp3 = extension.size() == 3 &&
                     std::equal(extension.begin(), extension.end(), "mp3", [](char a, char b) {
                         return std::tolower(static_cast<unsigned char>(a)) == b;
                     });
    return mp3 ? file : std::string();
}
