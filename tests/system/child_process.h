// Starts the real programs of the build as child processes for the system tests: with their own
// environment changes, standard output and error kept in files, and an exit status read back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace systemtest {

// Environment changes for a child: a name with a value sets it, without one removes it.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

class ChildProcess {
public:
    // Starts argv[0] with the arguments; its output goes to files in `outputDir`.
    ChildProcess(const std::vector<std::string>& argv, const EnvChanges& env,
                 const std::filesystem::path& outputDir);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Whether it has ended already (its status is then kept).
    bool HasEnded();
    // The exit status (128 + signal for a signal), or -1 when it did not end within the limit
    // (it is then killed).
    int Wait(std::chrono::milliseconds limit);
    std::string Output() const;
    std::string Errors() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path out_;
    std::filesystem::path err_;
};

}  // namespace systemtest
