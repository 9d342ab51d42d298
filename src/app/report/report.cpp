/*
 * Takes every report through ReportFormat, which formats the text, opens the log on first use,
 * writes to the optional sink and shows a box when the flags ask for one. The state behind State()
 * is shared by all threads and guarded by its one mutex, which is not recursive, so a function
 * must let go of it before it calls another that reports. CloseReportLog only marks the log as
 * closed and leaves the sink open, because exit-list partners may report after it. ReportFatal
 * reports first and then leaves through EndProcess, which runs the exit list before the exit
 * function.
 */
#include "app/report/report.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "app/report/debug_console.h"
#include "app/report/exit_list.h"
#include "platform/instance_marker.h"
#include "platform/message_box.h"

namespace {

constexpr const char* kReportMarkerName = "report";
constexpr const char* kLogSinkVariable = "QM_REPORT_LOG";
constexpr std::string_view kFatalWithoutText =
    "The client met an error it cannot recover from and has to close.";

struct ReportLogState {
    std::mutex mutex;
    bool opened = false;
    bool closed = false;
    bool consoleReopened = false;
    int32_t instanceCount = 0;
    platform::InstanceMarker marker;
    std::FILE* sink = nullptr;
    std::set<std::string, std::less<>> userTopics;  // topics ReportUserError has told
};

// Never destroyed: exit-list partners registered before the first report may still report
// while the process ends.
ReportLogState& State() {
    static ReportLogState* state = new ReportLogState;
    return *state;
}

std::atomic<ExitFunction> g_exitFunction{nullptr};

// With the variable unset or empty, or when the file cannot be opened, the sink stays null and
// WriteToSink drops the text.
void OpenSink(ReportLogState& s) {
    const char* target = std::getenv(kLogSinkVariable);
    if (!target || !*target) {
        return;
    }
    s.sink = std::string_view(target) == "stderr" ? stderr : std::fopen(target, "a");
}

void CloseSink(ReportLogState& s) {
    // Standard error belongs to the process, so only a stream that OpenSink got from fopen is
    // closed.
    if (s.sink && s.sink != stderr) {
        std::fclose(s.sink);
    }
    s.sink = nullptr;
}

void OpenFacility(ReportLogState& s) {
    s.opened = true;
    if (s.marker.Join(kReportMarkerName)) {
        // The marker is joined before counting, so this process is among the holders and is taken
        // off again: three holders give 2 other copies. If joining fails the count stays 0.
        s.instanceCount = platform::CountInstanceHolders(kReportMarkerName) - 1;
    }
    OpenSink(s);
}

void WriteToSink(ReportLogState& s, std::string_view prefix, std::string_view text) {
    if (!s.sink) {
        return;
    }
    std::string line(prefix);
    line += text;
    // A newline is added only where the text lacks one, so "error: " with "x" and with "x\n" both
    // give one line. An empty print gives a blank line.
    if (line.empty() || line.back() != '\n') {
        line += '\n';
    }
    std::fwrite(line.data(), 1, line.size(), s.sink);
    std::fflush(s.sink);
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

void InitReportLog() {
    ReportLogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.closed) {
        s.consoleReopened = true;
        return;
    }
    if (!s.opened) {
        OpenFacility(s);
    }
    InitDebugConsole();
}

void CloseReportLog() {
    ReportLogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.opened) {
        s.closed = true;
    }
}

void ShutdownReportLog() {
    ReportLogState& s = State();
    std::lock_guard lock(s.mutex);
    s.marker.Release();
    CloseSink(s);
    s.opened = false;
    s.closed = false;
    s.consoleReopened = false;
    s.instanceCount = 0;
    s.userTopics.clear();
    ShutdownDebugConsole();
}

int32_t GetReportInstanceCount() {
    ReportLogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.instanceCount;
}

void ReportFormat(uint8_t flags, const char* prefix, const char* format, va_list args) {
    if (!prefix && !format) {
        return;
    }
    char buffer[kReportMaxLength + 1] = {};
    // A null format leaves the zeroed buffer as an empty text. A longer report is cut to 2047
    // bytes, with the last byte kept for the terminator.
    if (format) {
        std::vsnprintf(buffer, sizeof buffer, format, args);
    }
    const std::string_view caption = prefix ? prefix : "";
    // Both bits must be set: 0x3F & 0x28 is 0x28 and shows the box, while 0x1F & 0x28 is only 0x08
    // and does not.
    const bool showsBox = (flags & kReportShowsBox) == kReportShowsBox;
    std::string_view text = buffer;
    if (showsBox && IsBlank(text)) {
        text = kFatalWithoutText;
    }
    {
        // The lock ends with this block, before the box opens; otherwise a box waiting for the
        // user would hold up reports from other threads.
        ReportLogState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.opened) {
            OpenFacility(s);
            InitDebugConsole();
        } else if (s.closed && !s.consoleReopened) {
            s.consoleReopened = true;
            InitDebugConsole();
        }
        WriteToSink(s, caption, text);
    }
    if (showsBox) {
        platform::ShowMessageBox(caption, text, platform::MessageBoxKind::Error);
    }
}

void ReportFatal(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ReportFormat(kReportFatalFlags, "fatal: ", format, args);
    va_end(args);
    EndProcess(1);
}

void ReportError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ReportFormat(kReportErrorFlags, "error: ", format, args);
    va_end(args);
}

void ReportMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ReportFormat(kReportMessageFlags, "message: ", format, args);
    va_end(args);
}

void ReportPrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ReportFormat(kReportMessageFlags, "", format, args);
    va_end(args);
}

bool ReportUserError(const char* topic, const char* format, ...) {
    ReportLogState& s = State();
    if (topic) {
        // The topic is recorded under a lock of its own, because ReportError below takes the same
        // mutex.
        std::lock_guard lock(s.mutex);
        if (!s.userTopics.insert(topic).second) {
            return false;
        }
    }
    va_list args;
    va_start(args, format);
    char buffer[kReportMaxLength + 1] = {};
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    ReportError("%s", buffer);
    {
        // A log that is standard error has the line already.
        std::lock_guard lock(s.mutex);
        if (s.sink == stderr) {
            return true;
        }
    }
    std::string line = "qm: ";
    line += buffer;
    if (line.back() != '\n') {
        line += '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    return true;
}

void SetExitFunction(ExitFunction exit) {
    g_exitFunction.store(exit);
}

void EndProcess(int status) {
    RunExitList();
    if (ExitFunction exit = g_exitFunction.load()) {
        // An installed function that returns falls through to std::exit, so the promise not to
        // return holds.
        exit(status);
    }
    std::exit(status);
}
