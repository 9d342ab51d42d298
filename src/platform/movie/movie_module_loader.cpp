/*
 * Finds the movie library, resolves its entry function and accepts the returned table only if the
 * version matches, leaving either the table or an error text in one process-wide state.
 * LoadMovieModule does this work on its first call; MovieModuleError merely reads the state, so it
 * is empty before that call.
 */
#include "platform/movie/movie_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

struct ModuleState {
    bool tried = false;
    const QmMovieModuleTable* table = nullptr;
    std::string error;
};

ModuleState g;

std::string LoaderError() {
    // dlerror clears the message as it returns it, so it is read once and kept.
    const char* error = dlerror();
    return error ? error : "unknown error";
}

void* OpenModule() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        const std::filesystem::path beside = program.parent_path() / kMovieModuleFile;
        if (std::filesystem::exists(beside, failed)) {
            // A path with a slash is opened directly, without a search. If this file exists but
            // fails to load, the system search is not tried.
            return dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
        }
    }
    return dlopen(kMovieModuleFile, RTLD_NOW | RTLD_LOCAL);
}

void Load() {
    void* module = OpenModule();
    if (!module) {
        g.error = LoaderError();
        return;
    }
    auto entry = reinterpret_cast<QmMovieModuleEntry>(dlsym(module, kMovieModuleEntry));
    if (!entry) {
        g.error = LoaderError();
        dlclose(module);
        return;
    }
    const QmMovieModuleTable* table = entry();
    if (!table || table->version != kMovieModuleVersion) {
        g.error = std::string(kMovieModuleFile) + " is of another version of the program";
        dlclose(module);
        return;
    }
    // The handle is deliberately not closed from here on: the table and its functions live inside
    // the library.
    g.table = table;
}

}  // namespace

const QmMovieModuleTable* LoadMovieModule() {
    if (!g.tried) {
        // Set before the attempt, so a failure is remembered too.
        g.tried = true;
        Load();
    }
    return g.table;
}

const std::string& MovieModuleError() {
    return g.error;
}

}  // namespace platform
