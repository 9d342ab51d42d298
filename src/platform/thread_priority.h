// Scheduling priority of the calling thread, for the threads that feed sound.
#pragma once

namespace platform {

// How many steps of the ordinary priority scale a raised thread stands above the others.
inline constexpr int kRaisedPrioritySteps = 2;

// Asks the system to run the calling thread a little ahead of ordinary threads: a few steps up
// within the ordinary time-sharing class, never real time, so that a pass that runs away cannot
// take a core from the desktop. Raising needs a privilege many users lack, so a refusal is
// normal: the thread carries on as it was.
bool RaiseCurrentThreadPriority();

}  // namespace platform
