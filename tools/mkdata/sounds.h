// The sounds and music of the demo set: short synthesized effects (clicks, steps, a door, a
// bell, a sword, thunder) and the MIDI tunes, with an MP3 on the digital music list when asked.
#pragma once

#include <filesystem>

#include "testkit/indexed_file_writer.h"

namespace mkdata {

void AddSounds(testkit::IndexedFileWriter& sounds);
void WriteMusic(const std::filesystem::path& dir, bool digital);

}  // namespace mkdata
