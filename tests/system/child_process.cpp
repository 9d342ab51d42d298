/*
 * Runs a program with its standard output and error sent to two files, and reads back how it
 * ended. The constructor builds the environment and spawns the child; HasEnded and Wait then
 * collect its exit status once and keep it in status_. That kept status also tells the destructor
 * whether a child is left to kill.
 */
#include "tests/system/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

extern char** environ;

namespace systemtest {
namespace {

// An exit with 3 gives 3; a death by SIGKILL (9) gives 137.
int StatusOf(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const EnvChanges& env,
                           const std::filesystem::path& outputDir)
    : out_(outputDir / "stdout.txt"), err_(outputDir / "stderr.txt") {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq)
            vars[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    // Applied after the inherited variables, so a change replaces or removes the parent's value.
    for (const auto& [name, value] : env) {
        if (value)
            vars[name] = *value;
        else
            vars.erase(name);
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : vars)
        envText.push_back(name + "=" + value);
    // The pointers lead into the strings of envText, so that vector must be complete before they
    // are taken and outlive the spawn; args and argp follow the same rule.
    std::vector<char*> envp;
    for (std::string& e : envText)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    // Once a status is kept the child has been reaped and its pid may belong to another process,
    // so it must not be signalled.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::HasEnded() {
    if (status_)
        return true;
    int raw = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, which leaves status_ empty.
    if (pid_ > 0 && waitpid(pid_, &raw, WNOHANG) == pid_)
        status_ = StatusOf(raw);
    return status_.has_value();
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0)
        return -1;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!HasEnded() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // This call returns -1, but the killed child's status is kept, so a later Wait returns that
    // instead.
    if (!status_) {
        kill(pid_, SIGKILL);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = StatusOf(raw);
        return -1;
    }
    return *status_;
}

std::string ChildProcess::Output() const {
    return ReadAll(out_);
}

std::string ChildProcess::Errors() const {
    return ReadAll(err_);
}

}  // namespace systemtest
