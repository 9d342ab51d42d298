#include "platform/mapped_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

MappedFile::~MappedFile() {
    Close();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      open_(std::exchange(other.open_, false)),
      path_(std::move(other.path_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        open_ = std::exchange(other.open_, false);
        path_ = std::move(other.path_);
    }
    return *this;
}

bool MappedFile::Open(const std::filesystem::path& path) {
    Close();
    auto fail = [this](Failure step, int code) {
        failure_ = step;
        errorCode_ = code;
        return false;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(Failure::Open, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Only regular files hold records; a directory or a device is no data file.
        const int code = S_ISDIR(st.st_mode) ? EISDIR : errno != 0 ? errno : ENODEV;
        ::close(fd);
        return fail(Failure::Open, code);
    }
    size_t size = static_cast<size_t>(st.st_size);
    if (size > 0) {
        void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED) {
            const int code = errno;
            ::close(fd);
            return fail(Failure::Map, code);
        }
        // Only a hint: a kernel that ignores it reads ahead as usual.
        ::madvise(view, size, MADV_RANDOM);
        data_ = static_cast<const uint8_t*>(view);
    }
    ::close(fd);  // the mapping keeps the file alive
    size_ = size;
    open_ = true;
    path_ = path;
    return true;
}

void MappedFile::Close() {
    failure_ = Failure::None;
    errorCode_ = 0;
    if (data_)
        ::munmap(const_cast<uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    open_ = false;
    path_.clear();
}

}  // namespace platform
