/*
 * Puts file access on POSIX descriptors and directory work on std::filesystem, reporting failure
 * by return value. File owns one descriptor, with -1 meaning closed, and moving hands it over. The
 * name look-ups all pass through IsContainedName first, then walk down from the given directory
 * one part at a time, each part matched against the real entries.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {
namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path) {
    File f;
    if (!f.Open(path, OpenMode::Read))
        return std::nullopt;
    long size = f.Size();
    if (size < 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t got = 0;
    // One read may deliver fewer bytes than asked for, so reading goes on from where the last one
    // ended.
    while (got < bytes.size()) {
        long n = f.Read(bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    // A file that shrank after its size was taken ends early; the unread tail of zeros is cut off.
    bytes.resize(got);
    return bytes;
}

bool ReplaceFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
    // Keeping the temporary name in the target's directory keeps both on one file system, which
    // rename needs: "save.dat" is written as "save.dat.tmp".
    fs::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the new name on
    // incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    // The caller may tell the user why: the failure, not the clean-up, is what errno says.
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
}

bool CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The answer comes from looking at the path afterwards, because create_directories also
    // returns false when the directory was already there.
    return fs::is_directory(path, ec);
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

namespace {

std::optional<fs::path> FindEntryNoCase(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    if (fs::exists(dir / part, ec))
        return dir / part;
    // Increments report errors through ec instead of throwing, and an error ends the search. When
    // several entries differ only in case, the first in directory order wins.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (strcasecmp(entry.c_str(), part.c_str()) == 0)
            return it->path();
    }
    return std::nullopt;
}

}  // namespace

bool IsContainedName(std::string_view name) {
    fs::path relative(name);
    if (relative.empty() || relative.has_root_path())
        return false;
    for (const fs::path& part : relative) {
        // Whole parts are compared, so "a..b" is accepted while "a/../b" is refused.
        if (part == "..")
            return false;
    }
    return true;
}

std::optional<fs::path> ResolveNoCase(const fs::path& dir, std::string_view name) {
    if (!IsContainedName(name))
        return std::nullopt;
    fs::path current = dir;
    for (const fs::path& part : fs::path(name)) {
        std::string text = part.string();
        // A trailing slash gives an empty last part, so "maps/" finds nothing, and neither does
        // "./maps".
        if (text.empty() || text == ".")
            return std::nullopt;
        auto found = FindEntryNoCase(current, text);
        if (!found)
            return std::nullopt;
        current = *found;
    }
    return current;
}

std::optional<fs::path> PathForWrite(const fs::path& dir, std::string_view name) {
    if (!IsContainedName(name))
        return std::nullopt;
    if (auto existing = ResolveNoCase(dir, name))
        return *existing;
    return dir / fs::path(name);
}

File::~File() {
    Close();
}

File::File(File&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-move would close the descriptor and lose it.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool File::Open(const fs::path& path, OpenMode mode) {
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
        case OpenMode::Read:
            flags |= O_RDONLY;
            break;
        case OpenMode::ReadWrite:
            flags |= O_RDWR;
            break;
        case OpenMode::CreateTruncate:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        case OpenMode::Append:
            flags |= O_WRONLY | O_CREAT | O_APPEND;
            break;
    }
    fd_ = ::open(path.c_str(), flags, 0644);
    if (fd_ < 0)
        return false;
    struct stat st {};
    // Opening a directory for reading succeeds on POSIX systems, so directories are turned away
    // here, after the open.
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
        Close();
        return false;
    }
    return true;
}

void File::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

long File::Read(void* buffer, size_t count) {
    if (fd_ < 0)
        return -1;
    return static_cast<long>(::read(fd_, buffer, count));
}

long File::Write(const void* buffer, size_t count) {
    if (fd_ < 0)
        return -1;
    return static_cast<long>(::write(fd_, buffer, count));
}

long File::Seek(long offset) {
    if (fd_ < 0 || offset < 0)
        return -1;
    return static_cast<long>(::lseek(fd_, offset, SEEK_SET));
}

long File::Tell() const {
    if (fd_ < 0)
        return -1;
    // Seeking by zero from the current position reports the offset without moving it.
    return static_cast<long>(::lseek(fd_, 0, SEEK_CUR));
}

long File::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return -1;
    return static_cast<long>(st.st_size);
}

}  // namespace platform
