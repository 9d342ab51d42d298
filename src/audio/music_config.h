// The digital music list, "MUSIC/DIGITAL/CONFIG.TXT" under the data directory: for each music
// id, the MP3 files that may play for it, each optionally marked to loop (",loop").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using MusicFileMap = std::map<int32_t, std::vector<std::string>>;

// Lines of at most 511 characters (a longer line goes on as the next one). Trailing blanks and
// control bytes are cut; empty lines and lines starting with "#" are skipped; the rest splits at
// blanks into the id (a decimal number, 0 when it is none) and its file entries, in order.
MusicFileMap ParseMusicConfig(std::string_view text);

// One file entry split at its first comma: the file name and whether its option asks to loop.
struct MusicEntry {
    std::string name;
    bool loop = false;
};
MusicEntry SplitMusicEntry(std::string_view entry);

// The name as it is looked up: ".mp3" appended when none of its last four characters is a dot.
// Empty when its extension is anything but "mp3" in any case.
std::string MusicFileName(std::string_view name);
