/*
 * Maps regular files in two steps: OpenDescriptor opens and sizes the file, then MapDescriptor
 * maps it and closes the descriptor. Open runs both for one file; OpenAll runs the first step for
 * all files, reserves address space for their total, then runs the second. Either step reports
 * through Fail, and the failure stays readable until the next Close, which also begins every new
 * opening.
 */
#include "platform/mapped_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace platform {

MappedFile::~MappedFile() {
    Close();
}

// The source is left closed with a null view, so its destructor unmaps nothing. The mapping does
// not move, so pointers into it stay valid.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      open_(std::exchange(other.open_, false)),
      path_(std::move(other.path_)),
      failure_(std::exchange(other.failure_, Failure::None)),
      errorCode_(std::exchange(other.errorCode_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        open_ = std::exchange(other.open_, false);
        path_ = std::move(other.path_);
        failure_ = std::exchange(other.failure_, Failure::None);
        errorCode_ = std::exchange(other.errorCode_, 0);
    }
    return *this;
}

// Takes the code as an argument because a ::close on the way here may change errno.
bool MappedFile::Fail(Failure step, int code) {
    failure_ = step;
    errorCode_ = code;
    return false;
}

// On success the caller owns fd and must pass it to MapDescriptor. On failure fd is -1, which
// OpenAll's second pass tests.
bool MappedFile::OpenDescriptor(const std::filesystem::path& path, int& fd, size_t& size) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(Failure::Open, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Only regular files hold records; a directory or a device is no data file.
        const int code = S_ISDIR(st.st_mode) ? EISDIR : errno != 0 ? errno : ENODEV;
        ::close(fd);
        fd = -1;
        return Fail(Failure::Open, code);
    }
    size = static_cast<size_t>(st.st_size);
    return true;
}

// Closes fd on success and failure alike, so callers must not use it afterwards.
bool MappedFile::MapDescriptor(const std::filesystem::path& path, int fd, size_t size, void* at) {
    // mmap refuses a length of zero, so an empty file keeps a null data_ and only open_ tells it
    // from a closed one.
    if (size > 0) {
        // MAP_FIXED replaces whatever is mapped at `at`, so that address must lie in space the
        // caller reserved.
        void* view = ::mmap(at, size, PROT_READ, MAP_PRIVATE | (at ? MAP_FIXED : 0), fd, 0);
        if (view == MAP_FAILED) {
            const int code = errno;
            ::close(fd);
            return Fail(Failure::Map, code);
        }
        data_ = static_cast<const uint8_t*>(view);
    }
    ::close(fd);  // the mapping keeps the file alive
    size_ = size;
    open_ = true;
    path_ = path;
    return true;
}

namespace {

// Only a hint: a kernel that ignores it reads ahead as usual.
void AdviseRandom(const void* view, size_t size) {
    if (size > 0)
        ::madvise(const_cast<void*>(view), size, MADV_RANDOM);
}

}  // namespace

bool MappedFile::Open(const std::filesystem::path& path) {
    Close();
    int fd = -1;
    size_t size = 0;
    if (!OpenDescriptor(path, fd, size) || !MapDescriptor(path, fd, size, nullptr))
        return false;
    AdviseRandom(data_, size_);
    return true;
}

void MappedFile::OpenAll(std::span<const std::filesystem::path> paths,
                         std::span<MappedFile> files) {
    // Every file is opened and sized first, then address space for all of them is reserved
    // and each is mapped over its own page-rounded part of it.
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // Each part must start on a page boundary for MAP_FIXED. With 4096-byte pages, 5000 becomes
    // 9095 / 4096 * 4096 = 8192, and 0 stays 0.
    auto rounded = [page](size_t size) { return (size + page - 1) / page * page; };
    struct Opened {
        int fd = -1;
        size_t size = 0;
        size_t offset = 0;
    };
    std::vector<Opened> opened(paths.size());
    size_t total = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        files[i].Close();
        Opened& o = opened[i];
        if (!files[i].OpenDescriptor(paths[i], o.fd, o.size))
            continue;
        // Sizes 5000 and 100 get offsets 0 and 8192, and a total of 12288.
        o.offset = total;
        total += rounded(o.size);
    }
    int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_NORESERVE
    flags |= MAP_NORESERVE;
#endif
    void* reserved = total > 0 ? ::mmap(nullptr, total, PROT_NONE, flags, -1, 0) : MAP_FAILED;
    // Without a reservation base is null, and the kernel picks a place for each file.
    auto* base = reserved == MAP_FAILED ? nullptr : static_cast<uint8_t*>(reserved);
    for (size_t i = 0; i < paths.size(); ++i) {
        const Opened& o = opened[i];
        if (o.fd < 0)
            continue;
        // An empty file has no part of its own: its offset is the next file's, or the end of the
        // reservation.
        uint8_t* at = base && o.size > 0 ? base + o.offset : nullptr;
        const bool mapped = files[i].MapDescriptor(paths[i], o.fd, o.size, at);
        if (!mapped && at)
            ::munmap(at, rounded(o.size));  // no reserved hole is left behind
        else if (mapped && !base)
            AdviseRandom(files[i].data_, files[i].size_);  // mapped one by one: each advised
    }
    if (base)
        AdviseRandom(base, total);
}

void MappedFile::Close() {
    failure_ = Failure::None;
    errorCode_ = 0;
    // munmap frees whole pages, so the unrounded size_ also releases all of a part that OpenAll
    // reserved.
    if (data_)
        ::munmap(const_cast<uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    open_ = false;
    path_.clear();
}

}  // namespace platform
