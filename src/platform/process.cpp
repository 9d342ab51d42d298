/*
 * Reads process facts from /proc, signals processes by id, and starts or replaces programs through
 * the POSIX calls. StartProgram is the one door for starting: it hands the request to a
 * replacement starter if one is set, and otherwise spawns a child and leaves a detached thread to
 * reap it. The starter is the state shared between calls, and a mutex guards it.
 */
#include "platform/process.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {
namespace {

std::mutex g_starterLock;
ProgramStarter g_starter;

bool IsNumber(const char* text) {
    if (!*text) {
        return false;
    }
    for (; *text; ++text) {
        if (!std::isdigit(static_cast<unsigned char>(*text))) {
            return false;
        }
    }
    return true;
}

// Empty on failure. readlink neither ends the text with a zero nor reports that it was cut, so a
// result that fills the buffer counts as cut and is refused.
std::string ReadLinkText(const std::string& path) {
    std::string target(4096, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) {
        return {};
    }
    target.resize(static_cast<size_t>(n));
    return target;
}

std::string ProcessName(const std::string& procDir) {
    std::string exe = ReadLinkText(procDir + "/exe");
    if (!exe.empty()) {
        // The kernel adds this suffix when the file was removed or replaced while the program
        // runs; "/opt/tool (deleted)" must still give "tool".
        const std::string deleted = " (deleted)";
        if (exe.size() > deleted.size() && exe.ends_with(deleted)) {
            exe.resize(exe.size() - deleted.size());
        }
        return exe.substr(exe.find_last_of('/') + 1);
    }
    // The exe link cannot be read for kernel threads or, often, for other users' processes. This
    // name is cut to 15 characters.
    std::ifstream comm(procDir + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The state letter of /proc/<pid>/stat, which follows the command name in parentheses.
char ProcessState(int32_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    // The command name may itself contain parentheses, so the last one is sought: "42 (a) b) S"
    // gives 'S'. A process that is gone yields '\0'.
    size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() ? text[close + 2] : '\0';
}

// The pointers refer into argv, which must stay alive and unchanged while they are used. The
// closing null marks the end of the list for exec and spawn.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

StartResult SpawnAndReap(const std::vector<std::string>& argv, const std::string& dir) {
    // Tested beforehand to tell a bad directory from a program that does not start.
    if (!dir.empty() && !std::filesystem::is_directory(dir)) {
        return StartResult::BadDirectory;
    }
    std::vector<char*> args = ArgumentPointers(argv);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // The directory changes in the child alone; this process keeps its own.
    if (!dir.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    }
    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno.
    const int error = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return StartResult::NotStarted;
    }
    // Without a wait the ended child would remain as a zombie. The thread holds its own copy of
    // pid, and a wait interrupted by a signal is repeated.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return StartResult::Started;
}

}  // namespace

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> processes;
    DIR* proc = ::opendir("/proc");
    if (!proc) {
        return processes;
    }
    while (dirent* entry = ::readdir(proc)) {
        if (!IsNumber(entry->d_name)) {
            continue;
        }
        ProcessEntry process;
        process.pid = std::stoi(entry->d_name);
        // A process may end between the listing and this read; it then stays in the list, possibly
        // with an empty name.
        process.name = ProcessName(std::string("/proc/") + entry->d_name);
        processes.push_back(std::move(process));
    }
    ::closedir(proc);
    return processes;
}

bool IsProcessRunning(int32_t pid) {
    // Signal 0 only tests for existence, and EPERM means the process exists but may not be
    // signalled. Ids of 0 or below would address groups of processes.
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM)) {
        return false;
    }
    char state = ProcessState(pid);
    return state != 'Z' && state != 'X' && state != '\0';
}

bool EndProcessById(int32_t pid, bool force) {
    // The test on pid matters: kill with 0 or a negative number would signal whole groups.
    return pid > 0 && ::kill(pid, force ? SIGKILL : SIGTERM) == 0;
}

std::optional<std::string> GetOwnExecutablePath() {
    std::string path = ReadLinkText("/proc/self/exe");
    if (path.empty()) {
        return std::nullopt;
    }
    return path;
}

bool ChangeCurrentDirectory(const std::string& dir) {
    return ::chdir(dir.c_str()) == 0;
}

void ReplaceProcess(const std::string& path, const std::vector<std::string>& argv) {
    std::vector<char*> args = ArgumentPointers(argv);
    ::execv(path.c_str(), args.data());
}

StartResult StartProgram(const std::vector<std::string>& argv, const std::string& workingDir) {
    if (argv.empty() || argv[0].empty()) {
        return StartResult::NotStarted;
    }
    {
        // The lock is held while the starter runs, so a starter must not call StartProgram or
        // SetProgramStarter itself.
        std::lock_guard guard(g_starterLock);
        if (g_starter) {
            return g_starter(argv, workingDir);
        }
    }
    return SpawnAndReap(argv, workingDir);
}

void SetProgramStarter(ProgramStarter starter) {
    std::lock_guard guard(g_starterLock);
    g_starter = std::move(starter);
}

}  // namespace platform
