// Scheduling priority of the calling thread: raised for the threads that feed sound, lowered for
// the background workers (pinger, cafe reports).
#pragma once

namespace platform {

// How many steps of the ordinary priority scale a raised thread stands above the others.
inline constexpr int kRaisedPrioritySteps = 2;

// Asks the system to run the calling thread a little ahead of ordinary threads: a few steps up
// within the ordinary time-sharing class, never real time, so that a pass that runs away cannot
// take a core from the desktop. Raising needs a privilege many users lack, so a refusal is
// normal: the thread carries on as it was.
bool RaiseCurrentThreadPriority();

// Lowers the calling thread by `steps` nice steps (never below the weakest); false when refused.
bool LowerCurrentThreadPriority(int steps);

}  // namespace platform
