/*
 * While a sink lives, the exit function throws, so a call that would end the process unwinds to
 * ExitStatusOf, which turns the exception into its status.
 */
#include "testkit/report_sink.h"

#include "app/report/report.h"

namespace testkit {
namespace {

void ThrowProcessEnded(int status) {
    throw ProcessEnded{status};
}

}  // namespace

ReportSink::ReportSink() {
    SetExitFunction(ThrowProcessEnded);
}

ReportSink::~ReportSink() {
    SetExitFunction(nullptr);
    ShutdownReportLog();
}

std::optional<int> ReportSink::ExitStatusOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ProcessEnded& ended) {
        return ended.status;
    }
    return std::nullopt;
}

}  // namespace testkit
