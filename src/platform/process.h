// Other processes: the running ones by name (the update step waits for the starter program),
// ending one, starting a helper program with an argument vector (never through a shell), and
// replacing this process by another program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ProcessEntry {
    int32_t pid = 0;
    // The executable's file name when it can be read, else the kernel's short command name.
    std::string name;
};

// Every process of the system that /proc lists.
std::vector<ProcessEntry> ListProcesses();
// Whether the process exists and has not ended (a process that ended but was not yet reaped
// counts as ended).
bool IsProcessRunning(int32_t pid);
// Asks the process to end; with `force` it is killed. False when it cannot be signalled.
bool EndProcessById(int32_t pid, bool force);

// The full path of the running program.
std::optional<std::string> GetOwnExecutablePath();

// Makes `dir` the current directory; false when it cannot.
bool ChangeCurrentDirectory(const std::string& dir);
// Replaces this process by the program at `path` with the arguments (argv[0] first). Returns
// only when that fails.
void ReplaceProcess(const std::string& path, const std::vector<std::string>& argv);

// Starts the program argv[0], found through PATH, with the arguments as they stand, in the
// working directory when one is given, and does not wait for it; it is reaped when it ends.
enum class StartResult { Started, NotStarted, BadDirectory };
StartResult StartProgram(const std::vector<std::string>& argv, const std::string& workingDir = {});

using ProgramStarter =
    std::function<StartResult(const std::vector<std::string>& argv, const std::string& dir)>;
// Sends every later StartProgram to `starter` instead; nullptr restores the real one (tests).
void SetProgramStarter(ProgramStarter starter);

}  // namespace platform
