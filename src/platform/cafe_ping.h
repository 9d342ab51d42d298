// The internet-cafe ping library's one call. No such library exists on this platform: each call
// is recorded (for tests and the report log's reader) and answered by a result that tests set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CafePingCall {
    std::string firstAddress;
    uint32_t serviceValue;
    std::string secondAddress;
    std::string message;
};

// Records the call; returns what the answerer says (false, a failed report, without one).
bool SendPingMessage(std::string_view firstAddress, uint32_t serviceValue,
                     std::string_view secondAddress, std::string_view message);

// The calls so far, copied under the recorder's lock.
std::vector<CafePingCall> RecordedCafePings();
void ClearRecordedCafePings();
// Decides each call's result; empty restores "every report fails".
void SetCafePingAnswer(std::function<bool(const CafePingCall&)> answer);

}  // namespace platform
