// The bytes of a movie for the container reader: a file or a span in memory behind a reading
// context of our own, so that the reader sees exactly those bytes and opens nothing else (no
// other file or address a playlist or a concatenation might name).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

struct AVFormatContext;
struct AVIOContext;

namespace platform {

class MovieByteSource {
public:
    // Takes the open file, which the source closes.
    static std::unique_ptr<MovieByteSource> FromFile(std::FILE* file);
    // The bytes must outlive the source.
    static std::unique_ptr<MovieByteSource> FromBytes(std::span<const uint8_t> bytes);
    ~MovieByteSource();
    MovieByteSource(const MovieByteSource&) = delete;
    MovieByteSource& operator=(const MovieByteSource&) = delete;

    // Makes the source the only input of a format context not opened yet; false when the
    // reading context cannot be made. The context must be closed before the source goes.
    bool Attach(AVFormatContext* format);

private:
    MovieByteSource() = default;
    int Read(uint8_t* to, int size);
    int64_t Size();
    int64_t Seek(int64_t offset, int whence);
    static int ReadPacket(void* opaque, uint8_t* to, int size);
    static int64_t SeekTo(void* opaque, int64_t offset, int whence);

    std::FILE* file_ = nullptr;
    std::span<const uint8_t> bytes_;
    int64_t position_ = 0;
    AVIOContext* io_ = nullptr;
};

}  // namespace platform
