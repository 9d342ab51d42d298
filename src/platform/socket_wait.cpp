#include "platform/socket_wait.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/message_queue.h"
#include "platform/window_events.h"

namespace platform {
namespace {

// A thread that polls the sockets while the main thread waits for its window's events (the
// window system's wait cannot take other descriptors) and ends that wait when one is ready. A
// pipe ends its poll when the main thread's wait ends first.
class SocketWatcher {
public:
    SocketWatcher() {
        if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
            pipe_[0] = pipe_[1] = -1;
        }
    }
    ~SocketWatcher() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
        for (int fd : pipe_) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    SocketWatcher(const SocketWatcher&) = delete;
    SocketWatcher& operator=(const SocketWatcher&) = delete;

    bool Usable() const { return pipe_[0] >= 0; }

    void Begin(std::span<const PollItem> sockets) {
        std::unique_lock guard(lock_);
        fds_.clear();
        fds_.push_back({pipe_[0], POLLIN, 0});
        for (const PollItem& item : sockets) {
            const auto events = static_cast<short>((item.wantRead ? POLLIN | POLLPRI : 0) |
                                                   (item.wantWrite ? POLLOUT : 0));
            fds_.push_back({item.socket, events, 0});
        }
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
        watching_ = true;
        changed_.notify_all();
    }

    // Returns once the thread polls the sockets no more.
    void End() {
        const char stop = 1;
        [[maybe_unused]] const ssize_t written = ::write(pipe_[1], &stop, 1);
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return !watching_; });
        char drained[16];
        while (::read(pipe_[0], drained, sizeof drained) > 0) {
        }
    }

private:
    void Run() {
        std::unique_lock guard(lock_);
        for (;;) {
            changed_.wait(guard, [this] { return watching_ || stop_; });
            if (stop_) {
                return;
            }
            std::vector<pollfd> fds = fds_;
            guard.unlock();
            int n;
            do {
                n = ::poll(fds.data(), fds.size(), -1);
            } while (n < 0 && errno == EINTR);
            bool ready = n < 0;
            for (size_t i = 1; i < fds.size(); ++i) {
                ready = ready || fds[i].revents != 0;
            }
            if (ready) {
                WakeEventWait();
            }
            guard.lock();
            // One poll a wait: a socket left ready would otherwise spin until the wait ends.
            watching_ = false;
            changed_.notify_all();
        }
    }

    int pipe_[2] = {-1, -1};
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<pollfd> fds_;
    bool watching_ = false;
    bool stop_ = false;
    std::thread thread_;
};

SocketWatcher& Watcher() {
    static SocketWatcher watcher;
    return watcher;
}

}  // namespace

bool WaitForMessageOrSocket(uint32_t timeoutMs, std::span<const PollItem> sockets) {
    if (sockets.empty()) {
        return WaitForMessage(timeoutMs);
    }
    SocketWatcher& watcher = Watcher();
    if (!watcher.Usable()) {
        // Without the pipe the sockets cannot be watched: the wait stays short.
        return WaitForMessage(std::min<uint32_t>(timeoutMs, 1));
    }
    watcher.Begin(sockets);
    const bool waiting = WaitForMessage(timeoutMs);
    watcher.End();
    return waiting;
}

}  // namespace platform
