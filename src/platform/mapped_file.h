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
    // Open of each path into files[i], with the same results and failures, the maps laid side by
    // side in one stretch of address space so that one hint covers them all. Each file is still
    // closed on its own.
    static void OpenAll(std::span<const std::filesystem::path> paths, std::span<MappedFile> files);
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
    // Opens the file and reads its size; false (with the failure kept) when it is no regular
    // file that opens.
    bool OpenDescriptor(const std::filesystem::path& path, int& fd, size_t& size);
    // Maps fd's `size` bytes (at `at` when given, over address space reserved there), closes fd
    // and keeps the path.
    bool MapDescriptor(const std::filesystem::path& path, int fd, size_t size, void* at);
    bool Fail(Failure step, int code);

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool open_ = false;
    std::filesystem::path path_;
    Failure failure_ = Failure::None;
    int errorCode_ = 0;
};

}  // namespace platform
