/*
 * Writes whole files for the demo set, with text and index/data pairs both passing through
 * WriteBytes, where folders are made and failures turned into exceptions.
 */
#include "tools/mkdata/files.h"

#include <fstream>
#include <stdexcept>

namespace mkdata {

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file that did not open is caught here too, since writing to it leaves the stream failed.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void WritePair(const std::filesystem::path& dir, const char* index, const char* data,
               const testkit::IndexedFiles& files) {
    WriteBytes(dir / index, files.index);
    WriteBytes(dir / data, files.data);
}

}  // namespace mkdata
