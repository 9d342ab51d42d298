// Writes the digital music list: one line a music id, its file entries after it ("name" or
// "name,loop"), in the layout "MUSIC/DIGITAL/CONFIG.TXT" holds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

using MusicListLine = std::pair<int32_t, std::vector<std::string>>;

std::string MusicConfigText(const std::vector<MusicListLine>& lines);

}  // namespace testkit
