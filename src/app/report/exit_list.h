// The exit list: the shut-down partners of the subsystems, registered as start-up brings each one
// up and run last-in first-out when the program ends, on a normal return as well as after a
// fatal report, so that only what was brought up is torn down, in reverse order.
#pragma once

#include <cstddef>

using ExitPartner = void (*)();

// Adds a partner to the front of the list. The name is for diagnostics and tests.
void RegisterExitPartner(const char* name, ExitPartner partner);
// Runs and removes every partner, the last registered first. A partner that registers another
// or reports a fatal error while the list runs does not run a partner twice.
void RunExitList();
size_t GetExitListSize();
// The name of the partner that would run n-th (0: the next one), or null.
const char* GetExitPartnerName(size_t n);
// Forgets every partner without running it; tests use this to leave the list as they found it.
void ClearExitList();

// Ends the process at once with the status, without the exit list (the instance and display
// checks of start-up end so). Goes through the report log's exit function while a test has one.
[[noreturn]] void ExitProcessAtOnce(int status);
