// Files by path: whole-file read and atomic replace, directory creation, case-insensitive look-up
// of a bare name inside a directory, and an open file handle for counted reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Writes a temporary file beside the target, flushes it to disk and renames it over the target,
// so a crash leaves either the old or the new contents, never a torn file. On failure errno says
// why.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

bool CreateDirectories(const std::filesystem::path& path);
bool FileExists(const std::filesystem::path& path);

// Finds `name` (a bare file name, or a relative path whose every part is matched the same way)
// inside `dir`: the exact spelling first, then a case-insensitive match. Returns nothing when no
// entry matches. A name that would leave `dir` ("..", absolute paths) never matches.
std::optional<std::filesystem::path> ResolveNoCase(const std::filesystem::path& dir,
                                                   std::string_view name);

// True for a name that stays inside whatever directory it is looked up in: not empty, not
// absolute, and with no ".." part. Names from settings, packets and data can then never reach
// files elsewhere.
bool IsContainedName(std::string_view name);

// Where a new file called `name` goes inside `dir`: an existing case-insensitive match keeps its
// spelling, otherwise the spelling given is used. Nothing for a name that would leave `dir`.
std::optional<std::filesystem::path> PathForWrite(const std::filesystem::path& dir,
                                                  std::string_view name);

enum class OpenMode { Read, ReadWrite, CreateTruncate, Append };

// An open file: the counted read, write and seek of the client's file wrappers.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::filesystem::path& path, OpenMode mode);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Bytes read or written, or -1 on error.
    long Read(void* buffer, size_t count);
    long Write(const void* buffer, size_t count);
    // Moves to an absolute offset; returns the new offset or -1.
    long Seek(long offset);
    long Tell() const;
    long Size() const;

private:
    int fd_ = -1;
};

}  // namespace platform
