/*
 * Stands in for the ping library by logging calls and asking a replaceable function for each
 * result. One mutex guards both the log and that function.
 */
#include "platform/cafe_ping.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

struct Recorder {
    std::vector<CafePingCall> calls;
    std::function<bool(const CafePingCall&)> answer;
};

Recorder& State() {
    static Recorder recorder;
    return recorder;
}

// The record stays bounded however long a session reports.
constexpr size_t kMaxRecorded = 4096;

}  // namespace

bool SendPingMessage(std::string_view firstAddress, uint32_t serviceValue,
                     std::string_view secondAddress, std::string_view message) {
    CafePingCall call{std::string(firstAddress), serviceValue, std::string(secondAddress),
                      std::string(message)};
    std::function<bool(const CafePingCall&)> answer;
    {
        std::lock_guard guard(Lock());
        // A call beyond the limit is left out of the record but still gets its answer.
        if (State().calls.size() < kMaxRecorded)
            State().calls.push_back(call);
        // Copied under the lock and called after its release, so an answerer may itself use these
        // functions without deadlocking on the non-recursive mutex.
        answer = State().answer;
    }
    return answer ? answer(call) : false;
}

std::vector<CafePingCall> RecordedCafePings() {
    std::lock_guard guard(Lock());
    return State().calls;
}

void ClearRecordedCafePings() {
    std::lock_guard guard(Lock());
    State().calls.clear();
}

void SetCafePingAnswer(std::function<bool(const CafePingCall&)> answer) {
    std::lock_guard guard(Lock());
    State().answer = std::move(answer);
}

}  // namespace platform
