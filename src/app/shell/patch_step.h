// The update step that runs before anything else starts: the starter program leaves a command
// file "patpat.def" in the client's directory; the client waits for the starter to end (ending
// it when it does not), replaces files and updates the version list as the file says, deletes
// the file and hands over to the starter again. Also the paths of the programs that sit beside
// the client.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

inline constexpr std::string_view kPatchFileName = "patpat.def";
inline constexpr std::string_view kVersionListName = "verinfo";
inline constexpr size_t kMaxPatchFileSize = 1'048'575;
// The words of a command line are at most this long.
inline constexpr size_t kMaxPatchWordLength = 255;

// The programs beside the client, by the names they have on this system.
inline constexpr std::string_view kClientProgramName = "qm";
inline constexpr std::string_view kStarterProgramName = "qmstarter";
inline constexpr std::string_view kPatcherProgramName = "qmpatch";
// The instance markers the starter and the patcher hold while they run.
inline constexpr std::string_view kStarterMarkerName = "QmStarterApp";
inline constexpr std::string_view kPatcherMarkerName = "QmPatchApp";

// What the update step needs of the system: its processes, its own path, the starter's marker
// and the hand-over. Tests give a fake.
class CPatchHost {
public:
    virtual ~CPatchHost() = default;
    virtual std::vector<platform::ProcessEntry> ListProcesses();
    virtual bool IsRunning(int32_t pid);
    virtual bool EndProcess(int32_t pid, bool force);
    virtual bool IsStarterMarkerHeld();
    virtual std::optional<std::string> OwnExecutablePath();
    // Makes the starter's directory current and replaces the client by the starter; returns
    // only when that failed.
    virtual void StartStarter(const std::string& path);
};
CPatchHost& DefaultPatchHost();

// The full path of a program beside the client: "ExePath" (the client), "StartExePath" (the
// starter), "PatchExePath" (the patcher); "InstCDPath" and any other key give the directory
// itself, ending in '/'. Nothing when the client's own path is unknown.
std::optional<std::string> GetExecutablePath(std::string_view key,
                                             CPatchHost& host = DefaultPatchHost());

// Whether `dir` holds a command file that can be read.
bool PatchFileExists(const std::filesystem::path& dir = ".");
// Carries out the command file of `dir` and deletes it. True when the client must end now
// (the starter has taken over, or should have: a failed start is reported), false when it
// starts normally (no file, or an empty, oversized or unreadable one).
bool ApplyPatchFile(const std::filesystem::path& dir = ".", CPatchHost& host = DefaultPatchHost());
// Runs the lines of a command file over the files of `dir`: "moveandreplacefile target source"
// and "changepatchnumber name number"; other lines are ignored, failing ones skipped.
void RunPatchCommands(std::string_view text, const std::filesystem::path& dir);

// The first process whose name is `wanted` (compared without case), or nothing.
std::optional<int32_t> FindProcessByName(CPatchHost& host, std::string_view wanted);
// Waits up to 15 seconds for the starter to end, then ends it; then waits 5 seconds more while
// its marker is still held. True when no starter runs any more.
bool WaitForStarterExit(CPatchHost& host = DefaultPatchHost());
