#include "platform/thread_priority.h"

#include <pthread.h>
#include <sched.h>

namespace platform {

bool RaiseCurrentThreadPriority() {
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_RR);
    return param.sched_priority >= 0 &&
           pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0;
}

}  // namespace platform
