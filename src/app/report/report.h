// The report log, the one reporting path of the client. Fatal reports reach the user as a
// message box and end the program; errors and messages are formatted and otherwise dropped,
// unless the environment variable QM_REPORT_LOG names a sink for them: "stderr", or a file that
// every report is appended to. Opening the log also counts the other running copies of the client.
//
// The report functions take a printf format. Outside text (paths, server text, file contents)
// never goes in as the format: pass it through "%s".
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// Report flags: a message box only for flags holding both kReportShowsBox bits.
inline constexpr uint8_t kReportFatalFlags = 0x3F;
inline constexpr uint8_t kReportErrorFlags = 0x1F;
inline constexpr uint8_t kReportMessageFlags = 0x15;
inline constexpr uint8_t kReportShowsBox = 0x28;

// A report is formatted into at most this many bytes.
inline constexpr size_t kReportMaxLength = 2047;

// Opens the log (and the debug console) unless it is open; the first report opens it as well.
void InitReportLog();
// The exit-list partner of InitReportLog. Reports made after it still work.
void CloseReportLog();
// Returns the log to its state before it was first opened, giving up the instance marker that
// opening took. The program keeps the marker until it ends; tests use this to leave the module
// as they found it.
void ShutdownReportLog();
// How many other copies of the client were running when the log was opened.
int32_t GetReportInstanceCount();

// Shows the text in a box captioned "fatal: ", then ends the process with status 1 through the
// exit function, so that the exit list runs. An empty text is replaced by a general one.
[[noreturn]] void ReportFatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An error the user must hear of although the program goes on (or is about to end for a reason
// a box already shows): reported as ReportError does, and written on standard error as well.
// With a topic only the first report of that topic is made, so a fault met at every save or
// every frame is told once. True when the report was made.
bool ReportUserError(const char* topic, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The common body: formats the report and shows it as the flags say. Nothing for a null prefix
// and a null format.
void ReportFormat(uint8_t flags, const char* prefix, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// How the process ends after a fatal report or an allocation failure: std::exit unless a test
// installed its own (which must not return; it may throw). nullptr restores std::exit.
using ExitFunction = void (*)(int status);
void SetExitFunction(ExitFunction exit);
// Runs the exit list, then ends the process through the exit function in use.
[[noreturn]] void EndProcess(int status);
