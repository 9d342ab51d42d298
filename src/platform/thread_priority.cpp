#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// The strongest nice value the system knows.
constexpr int kHighestNice = -20;
constexpr int kLowestNice = 19;

}  // namespace

bool RaiseCurrentThreadPriority() {
    // Nice values belong to each thread on Linux, so the thread's own id names it alone.
    const id_t thread = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return false;
    const int wanted = std::max(current - kRaisedPrioritySteps, kHighestNice);
    return wanted < current && setpriority(PRIO_PROCESS, thread, wanted) == 0;
}

bool LowerCurrentThreadPriority(int steps) {
    const id_t thread = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0)
        return false;
    const int wanted = std::min(current + steps, kLowestNice);
    return wanted > current && setpriority(PRIO_PROCESS, thread, wanted) == 0;
}

}  // namespace platform
