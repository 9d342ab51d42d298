// A read-only memory-mapped file: its bytes, size and path, unmapped when the object goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the whole file, advised for random access (records are read by index, not in
    // order). An empty file opens with no bytes.
    bool Open(const std::filesystem::path& path);
    // Which step the last failed Open failed at, and the system's error code.
    enum class Failure { None, Open, Map };
    Failure LastFailure() const { return failure_; }
    int LastErrorCode() const { return errorCode_; }
    void Close();
    bool IsOpen() const { return open_; }

    std::span<const uint8_t> Bytes() const { return {data_, size_}; }
    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool open_ = false;
    std::filesystem::path path_;
    Failure failure_ = Failure::None;
    int errorCode_ = 0;
};

}  // namespace platform
