// Scheduling priority of the calling thread, for the threads that feed sound.
#pragma once

namespace platform {

// Asks the system to run the calling thread ahead of ordinary threads. Real-time scheduling
// needs privileges most users lack, so a refusal is normal: the thread carries on as it was.
bool RaiseCurrentThreadPriority();

}  // namespace platform
