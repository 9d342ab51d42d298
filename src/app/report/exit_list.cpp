#include "app/report/exit_list.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "app/report/report.h"

namespace {

struct Entry {
    const char* name;
    ExitPartner partner;
};

std::mutex g_lock;
std::vector<Entry> g_entries;

void RunExitListAtExit() {
    RunExitList();
}

}  // namespace

void RegisterExitPartner(const char* name, ExitPartner partner) {
    if (!partner) {
        return;
    }
    {
        std::lock_guard guard(g_lock);
        g_entries.push_back({name, partner});
    }
    // Any other way out of the process (std::exit from a library, such as Xlib losing its
    // display) still runs the list. The hook is registered again after every partner: exit runs
    // it before destroying the statics that were made before this registration, which includes
    // every module state the partners registered so far shut down. The first hook to run empties
    // the list, so the later ones find nothing to do.
    std::atexit(RunExitListAtExit);
}

void RunExitList() {
    for (;;) {
        Entry entry;
        {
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
