// Stands in for the screen and for the end of the process while a report test runs: message
// boxes are recorded, and ending the process throws ProcessEnded instead. When it goes, the
// report log is returned to its first state and the real boxes and exit come back.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "testkit/message_box_sink.h"

namespace testkit {

// Thrown where the process would have ended.
struct ProcessEnded {
    int status;
};

class ReportSink {
public:
    ReportSink();
    ~ReportSink();
    ReportSink(const ReportSink&) = delete;
    ReportSink& operator=(const ReportSink&) = delete;

    std::vector<RecordingMessageBoxSink::Box> Boxes() const { return boxes_.Boxes(); }
    // Runs the call; the exit status when it ended the process, nothing when it returned.
    static std::optional<int> ExitStatusOf(const std::function<void()>& call);

private:
    RecordingMessageBoxSink boxes_;
};

}  // namespace testkit
