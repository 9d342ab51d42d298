#include "platform/feeder_thread.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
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

// A pass that has nothing to feed is not repeated every period: the next waits for a nudge.
TEST(FeederThread, AnIdleFeederSleepsUntilNudged) {
    std::atomic<int> passes{0};
    std::promise<void> firstPass, secondPass;
    platform::FeederThread feeder;
    feeder.StartUntilIdle(std::chrono::milliseconds(1), [&] {
        const int n = ++passes;
        if (n == 1)
            firstPass.set_value();
        if (n == 2)
            secondPass.set_value();
        return false;
    });
    firstPass.get_future().wait();
    // Fifty periods without a nudge.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(passes.load(), 1);
    feeder.Nudge();
    secondPass.get_future().wait();
    feeder.Stop();
    EXPECT_EQ(passes.load(), 2);
}

}  // namespace
