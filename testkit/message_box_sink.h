// Records every message box shown while it lives, in place of the screen; the real boxes come
// back when it goes.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace testkit {

class RecordingMessageBoxSink {
public:
    struct Box {
        std::string title;
        std::string text;
        platform::MessageBoxKind kind;
    };

    RecordingMessageBoxSink();
    ~RecordingMessageBoxSink();
    RecordingMessageBoxSink(const RecordingMessageBoxSink&) = delete;
    RecordingMessageBoxSink& operator=(const RecordingMessageBoxSink&) = delete;

    std::vector<Box> Boxes() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Box> boxes_;
};

}  // namespace testkit
