// The test shard's tips of the day: a few numbered tips, the one after or before the number
// the player asks about (0xA7) sent back as a tip window (0xA6), wrapping at either end.
#pragma once

#include <string>

#include "tools/testshard/shard_packets.h"

namespace testshard {

// The answer to a tip request, or nothing for a request too short; `note` says what was sent.
Packet AnswerTipRequest(const Packet& request, std::string& note);

}  // namespace testshard
