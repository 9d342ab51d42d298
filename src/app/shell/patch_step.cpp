/*
 * Applies the command file the starter leaves behind and hands control back to it. ApplyPatchFile
 * waits until no starter runs, reads the file into memory, deletes it, runs its lines and then
 * replaces this process by the starter. Processes and the hand-over go through the host object,
 * while files, sleeps and message boxes are used directly. A command that cannot be carried out is
 * passed over without a report, so the lines after it still run.
 */
#include "app/shell/patch_step.h"

#include <charconv>
#include <cstdio>

#include "app/report/error_box.h"
#include "app/report/report.h"
#include "app/settings/config_text.h"
#include "app/shell/number_list.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/instance_marker.h"

namespace {

constexpr int kWaitTicks = 15;
constexpr uint32_t kWaitTickMs = 1000;
// 99 checks, 100 ms apart, give the starter just under 10 seconds to go.
constexpr int kEndChecks = 99;
// After this many checks a starter that ignored the request to end is killed.
constexpr int kForceAfterChecks = 50;
constexpr uint32_t kEndCheckMs = 100;
constexpr uint32_t kMarkerWaitMs = 5000;

// Runs of blanks give no empty words, and there is no quoting, so a path with a space falls into
// two words. The words are views into the line.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) {
            ++pos;
        }
        size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') {
            ++pos;
        }
        if (pos > start) {
            words.push_back(line.substr(start, pos - start));
        }
    }
    return words;
}

// A command file comes from the starter, but its paths are still kept inside the client's
// directory: relative, without "..".
std::optional<std::filesystem::path> PathInside(const std::filesystem::path& dir,
                                                std::string_view name) {
    if (name.empty() || name.size() > kMaxPatchWordLength) {
        return std::nullopt;
    }
    std::filesystem::path relative(name);
    // Joining dir with an absolute path would drop dir altogether. On Windows "C:x" counts as
    // relative although it names a drive, hence the second test.
    if (relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    // Parts are compared whole: "a/../b" is refused, while "a..b" is a plain name and passes.
    for (const std::filesystem::path& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    return dir / relative;
}

void MoveAndReplaceFile(const std::filesystem::path& dir, std::string_view target,
                        std::string_view source) {
    std::optional<std::filesystem::path> to = PathInside(dir, target);
    std::optional<std::filesystem::path> from = PathInside(dir, source);
    if (!to || !from) {
        return;
    }
    // Only an existing file is replaced, and in one step: the old file stays until the new one
    // has taken its name.
    std::error_code error;
    if (!std::filesystem::is_regular_file(*to, error)) {
        return;
    }
    std::filesystem::rename(*from, *to, error);
}

void ChangePatchNumber(const std::filesystem::path& dir, std::string_view name,
                       std::string_view numberText) {
    if (name.size() > kMaxPatchWordLength) {
        return;
    }
    if (numberText.size() > 1 && numberText[0] == '+') {
        numberText.remove_prefix(1);
    }
    int32_t number = 0;
    auto [end, error] =
        std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    if (error != std::errc() || end != numberText.data() + numberText.size()) {
        return;
    }
    const std::filesystem::path file = dir / kVersionListName;
    std::optional<std::vector<NumberListEntry>> entries = ReadNumberList(file);
    if (!entries) {
        return;
    }
    bool changed = false;
    for (NumberListEntry& entry : *entries) {
        // Each entry of that name gets the number, not just the first. Names are compared with
        // case, unlike the command words.
        if (entry.name == name && entry.number != number) {
            entry.number = number;
            changed = true;
        }
    }
    if (changed) {
        WriteNumberList(file, *entries);
    }
}

std::string_view BaseName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The slash is kept so that a program name can be appended: "/opt/qm/qm" gives "/opt/qm/", and a
// bare "qm" gives "./".
std::string DirectoryOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string("./")
                                           : std::string(path.substr(0, slash + 1));
}

}  // namespace

std::vector<platform::ProcessEntry> CPatchHost::ListProcesses() {
    return platform::ListProcesses();
}

bool CPatchHost::IsRunning(int32_t pid) {
    return platform::IsProcessRunning(pid);
}

bool CPatchHost::EndProcess(int32_t pid, bool force) {
    return platform::EndProcessById(pid, force);
}

bool CPatchHost::IsStarterMarkerHeld() {
    return platform::IsInstanceHeld(kStarterMarkerName);
}

std::optional<std::string> CPatchHost::OwnExecutablePath() {
    return platform::GetOwnExecutablePath();
}

void CPatchHost::StartStarter(const std::string& path) {
    // The process is replaced only after the change of directory worked. A failure of either
    // returns to the caller, which reports it.
    if (platform::ChangeCurrentDirectory(DirectoryOf(path))) {
        platform::ReplaceProcess(path, {path});
    }
}

CPatchHost& DefaultPatchHost() {
    static CPatchHost host;
    return host;
}

std::optional<std::string> GetExecutablePath(std::string_view key, CPatchHost& host) {
    std::optional<std::string> own = host.OwnExecutablePath();
    if (!own) {
        return std::nullopt;
    }
    std::string path = DirectoryOf(*own);
    if (key == "ExePath") {
        path += kClientProgramName;
    } else if (key == "StartExePath") {
        path += kStarterProgramName;
    } else if (key == "PatchExePath") {
        path += kPatcherProgramName;
    }
    return path;
}

bool PatchFileExists(const std::filesystem::path& dir) {
    // Opening the file tests that it can be read, which a look at its name alone would not.
    platform::File file;
    return file.Open(dir / kPatchFileName, platform::OpenMode::Read);
}

void RunPatchCommands(std::string_view text, const std::filesystem::path& dir) {
    while (!text.empty()) {
        // A "\r\n" pair gives the line and then an empty one, which has no words and is skipped
        // below.
        size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::vector<std::string_view> words = SplitWords(line);
        if (words.size() < 3) {
            continue;
        }
        if (EqualsNoCase(words[0], "moveandreplacefile")) {
            MoveAndReplaceFile(dir, words[1], words[2]);
        } else if (EqualsNoCase(words[0], "changepatchnumber")) {
            ChangePatchNumber(dir, words[1], words[2]);
        }
    }
}

std::optional<int32_t> FindProcessByName(CPatchHost& host, std::string_view wanted) {
    for (const platform::ProcessEntry& process : host.ListProcesses()) {
        if (EqualsNoCase(BaseName(process.name), wanted)) {
            return process.pid;
        }
    }
    return std::nullopt;
}

bool WaitForStarterExit(CPatchHost& host) {
    std::optional<std::string> starter = GetExecutablePath("StartExePath", host);
    if (!starter) {
        return false;
    }
    const std::string wanted(BaseName(*starter));
    // Only this process is watched and ended below. The last line searches by name again, so a
    // second starter still makes the result false.
    std::optional<int32_t> pid = FindProcessByName(host, wanted);
    if (!pid) {
        return true;
    }
    bool ended = false;
    for (int tick = 1; tick <= kWaitTicks && !ended; ++tick) {
        platform::SleepMs(kWaitTickMs);
        ended = tick < kWaitTicks && !host.IsRunning(*pid);
    }
    if (!ended) {
        host.EndProcess(*pid, false);
        // The loop leaves as soon as the process is gone. Checks 1 to 49 give the first, unforced
        // request 4.9 seconds in all before check 50 forces the end.
        for (int check = 1; check <= kEndChecks && host.IsRunning(*pid); ++check) {
            if (check == kForceAfterChecks) {
                host.EndProcess(*pid, true);
            }
            platform::SleepMs(kEndCheckMs);
        }
    }
    // The marker is asked for once and the pause is fixed, so it is not cut short when the marker
    // is let go.
    if (host.IsStarterMarkerHeld()) {
        platform::SleepMs(kMarkerWaitMs);
    }
    return !FindProcessByName(host, wanted);
}

bool ApplyPatchFile(const std::filesystem::path& dir, CPatchHost& host) {
    const std::filesystem::path path = dir / kPatchFileName;
    if (!PatchFileExists(dir)) {
        return false;
    }
    std::error_code error;
    if (!WaitForStarterExit(host)) {
        // Deleting the file before the report keeps the next start from meeting it and failing the
        // same way again.
        std::filesystem::remove(path, error);
        ReportFatal(
            "The update cannot be applied: the program %s is still running and could "
            "not be ended.\n",
            std::string(kStarterProgramName).c_str());
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    std::optional<std::vector<uint8_t>> bytes;
    if (!error && size >= 1 && size <= kMaxPatchFileSize) {
        bytes = platform::ReadWholeFile(path);
    }
    // The command file is used up whatever it holds.
    std::filesystem::remove(path, error);
    // The size is checked before the read, so that an oversized file is not loaded, and again here
    // on the bytes, as the file can change in between.
    if (!bytes || bytes->empty() || bytes->size() > kMaxPatchFileSize) {
        return false;
    }
    // The file is already deleted, so a run that breaks off halfway is not repeated at the next
    // start.
    RunPatchCommands(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                     dir);
    if (std::optional<std::string> starter = GetExecutablePath("StartExePath", host)) {
        host.StartStarter(*starter);
        const std::string text = "The update was applied, but " + *starter +
                                 " could not be started. Please start it again.";
        ShowErrorBox(text.c_str(), "Quillmoor Online", false);
    }
    // True even when the starter could not be started, so that WinMain ends instead of going on
    // over files that may just have been replaced.
    return true;
}
