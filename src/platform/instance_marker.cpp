#include "platform/instance_marker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/user_dirs.h"

// Markers are open-file-description locks on lock files: like flock they belong to one open
// file (so two holders in one process exclude each other) and vanish with the process, and
// unlike flock they can be probed without being taken, so a probe never makes a concurrent
// Acquire fail.

namespace platform {
namespace {

constexpr size_t kMaxNameLength = 64;

// The marker name as a safe file name: letters, digits, '-' and '_' only, so that no name
// leaves the runtime directory. An empty result means the name cannot be used.
std::string SafeName(std::string_view name) {
    std::string safe;
    for (char c : name.substr(0, kMaxNameLength)) {
        bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        safe += plain ? c : '_';
    }
    return safe;
}

std::filesystem::path SlotPath(const std::filesystem::path& dir, const std::string& safeName,
                               int slot) {
    return dir / (safeName + "." + std::to_string(slot) + ".lock");
}

struct flock WholeFileLock(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

std::string Failure(const char* what, const std::filesystem::path& path, int error) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(error);
}

// A descriptor holding the lock of the slot file, or -1. A slot that another holder has leaves
// `failure` alone; a file that cannot be made or locked at all says why there.
int LockSlot(const std::filesystem::path& path, std::string& failure) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failure = Failure("cannot create the lock file", path, errno);
        return -1;
    }
    struct flock lock = WholeFileLock(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        if (error != EAGAIN && error != EACCES)
            failure = Failure("cannot lock the lock file", path, error);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool IsSlotHeld(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct flock lock = WholeFileLock(F_WRLCK);
    bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace

InstanceMarker::~InstanceMarker() {
    Release();
}

InstanceMarker::InstanceMarker(InstanceMarker&& other) noexcept
    : fd_(other.fd_), failure_(std::move(other.failure_)) {
    other.fd_ = -1;
}

InstanceMarker& InstanceMarker::operator=(InstanceMarker&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        failure_ = std::move(other.failure_);
        other.fd_ = -1;
    }
    return *this;
}

// The lock files stay when released: removing one could let a later holder lock a file that a
// third one no longer finds.
bool InstanceMarker::TakeSlots(std::string_view name, int slots) {
    Release();
    failure_.clear();
    std::string safe = SafeName(name);
    if (safe.empty())
        return false;
    std::filesystem::path dir = RuntimeDir();
    for (int slot = 0; slot < slots && fd_ < 0; ++slot) {
        failure_.clear();
        fd_ = LockSlot(SlotPath(dir, safe, slot), failure_);
    }
    return fd_ >= 0;
}

bool InstanceMarker::Acquire(std::string_view name) {
    return TakeSlots(name, 1);
}

bool InstanceMarker::Join(std::string_view name) {
    return TakeSlots(name, kMaxHolders);
}
void InstanceMarker::Release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool IsInstanceHeld(std::string_view name) {
    return CountInstanceHolders(name) > 0;
}

int CountInstanceHolders(std::string_view name) {
    std::string safe = SafeName(name);
    if (safe.empty())
        return 0;
    std::filesystem::path dir = RuntimeDir();
    int holders = 0;
    for (int slot = 0; slot < InstanceMarker::kMaxHolders; ++slot)
        holders += IsSlotHeld(SlotPath(dir, safe, slot)) ? 1 : 0;
    return holders;
}

}  // namespace platform
