// Writing the demo set's files: bytes, text, and index/data pairs, with the folders they need;
// a file that cannot be written ends the tool with its name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "testkit/indexed_file_writer.h"

namespace mkdata {

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, std::string_view text);
void WritePair(const std::filesystem::path& dir, const char* index, const char* data,
               const testkit::IndexedFiles& files);

}  // namespace mkdata
