/*
 * Installs a callback that copies each box into a locked list, which tests read as a snapshot.
 */
#include "testkit/message_box_sink.h"

namespace testkit {

RecordingMessageBoxSink::RecordingMessageBoxSink() {
    platform::SetMessageBoxSink(
        [this](std::string_view title, std::string_view text, platform::MessageBoxKind kind) {
            // The callback holds `this`, so the destructor must unhook it; the views are copied
            // because the record outlives the call.
            std::lock_guard lock(mutex_);
            boxes_.push_back({std::string(title), std::string(text), kind});
        });
}

RecordingMessageBoxSink::~RecordingMessageBoxSink() {
    platform::SetMessageBoxSink(nullptr);
}

std::vector<RecordingMessageBoxSink::Box> RecordingMessageBoxSink::Boxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
}

void RecordingMessageBoxSink::Clear() {
    std::lock_guard lock(mutex_);
    boxes_.clear();
}

}  // namespace testkit
