// Host name look-up: the IPv4 addresses of a host, as the system's resolver gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Each address as a number whose highest byte is the first of the dotted form; empty when the
// name does not resolve. Blocks while the resolver works.
std::vector<uint32_t> ResolveHostIPv4(const std::string& host);

}  // namespace platform
