#include "platform/feeder_thread.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <utility>

#include "platform/thread_priority.h"

namespace {

struct Scheduling {
    int policy;
    int nice;
};

Scheduling CurrentScheduling() {
    return {sched_getscheduler(0), getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()))};
}

// A sound feeder's passes run in the ordinary class, a few steps above the thread that started
// it when the system grants that, else as that thread.
TEST(FeederThread, PassesRunRaisedButNeverInRealTime) {
    const Scheduling starter = CurrentScheduling();
    std::promise<Scheduling> seen;
    bool first = true;
    platform::FeederThread feeder;
    feeder.Start(std::chrono::milliseconds(15), [&] {
        if (std::exchange(first, false))
            seen.set_value(CurrentScheduling());
    });
    const Scheduling pass = seen.get_future().get();
    feeder.Stop();
    EXPECT_EQ(pass.policy, SCHED_OTHER);
    const int raised = std::max(starter.nice - platform::kRaisedPrioritySteps, -20);
    EXPECT_TRUE(pass.nice == starter.nice || pass.nice == raised)
        << "nice " << pass.nice << " from " << starter.nice;
}

}  // namespace
