/*
 * Makes a uniquely named directory, resolves reads and writes against it, and deletes the whole
 * tree at the end. Names passed in have to be relative, since joining an absolute path would drop
 * the directory.
 */
#include "testkit/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testkit {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so afterwards pattern holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor, which would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(std::string_view relative,
                                     std::span<const uint8_t> bytes) const {
    auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + full.string());
    return full;
}

std::filesystem::path TempDir::WriteText(std::string_view relative, std::string_view text) const {
    return Write(relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string TempDir::ReadText(std::string_view relative) const {
    // A file that can't be opened reads as an empty string.
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testkit
