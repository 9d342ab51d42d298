/*
 * Keeps a mutex-guarded stack of exit callbacks and runs them last registered first. RunExitList
 * pops an entry before calling it, so no registration runs twice, and the std::atexit hook covers
 * exits that do not call it directly. ExitProcessAtOnce empties the list first and so skips the
 * callbacks.
 */
#include "app/exit_list.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "app/report.h"

namespace {

struct Entry {
    const char* name;
    ExitPartner partner;
};

std::mutex g_lock;
std::vector<Entry> g_entries;
bool g_hookedToExit = false;

void RunExitListAtExit() {
    RunExitList();
}

}  // namespace

void RegisterExitPartner(const char* name, ExitPartner partner) {
    if (!partner) {
        return;
    }
    std::lock_guard guard(g_lock);
    g_entries.push_back({name, partner});
    // Any other way out of the process (std::exit from a library) still runs the list.
    if (!g_hookedToExit) {
        g_hookedToExit = std::atexit(RunExitListAtExit) == 0;
    }
}

void RunExitList() {
    for (;;) {
        Entry entry;
        {
            // The lock is released before the partner runs, so a partner may itself register or
            // query entries without deadlock; what it adds runs next.
            std::lock_guard guard(g_lock);
            if (g_entries.empty()) {
                return;
            }
            entry = g_entries.back();
            g_entries.pop_back();
        }
        entry.partner();
    }
}

size_t GetExitListSize() {
    std::lock_guard guard(g_lock);
    return g_entries.size();
}

const char* GetExitPartnerName(size_t n) {
    std::lock_guard guard(g_lock);
    // Position 0 is the partner that would run next.
    return n < g_entries.size() ? g_entries[g_entries.size() - 1 - n].name : nullptr;
}

void ClearExitList() {
    std::lock_guard guard(g_lock);
    g_entries.clear();
}

void ExitProcessAtOnce(int status) {
    ClearExitList();
    std::fflush(nullptr);
    EndProcess(status);
}
