// A fresh temporary directory for one test, removed with everything in it when the test ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace testkit {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file below the directory (creating folders on the way) and returns its path.
    std::filesystem::path Write(std::string_view relative, std::span<const uint8_t> bytes) const;
    std::filesystem::path WriteText(std::string_view relative, std::string_view text) const;
    std::string ReadText(std::string_view relative) const;

private:
    std::filesystem::path path_;
};

}  // namespace testkit
