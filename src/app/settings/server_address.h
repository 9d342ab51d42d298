// Server addresses in settings files: the "a.b.c.d,port" form and host names resolved to IPv4,
// taking a host's several addresses in turn on successive calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ServerAddress {
    uint32_t address = 0;  // first byte highest; 0 when unknown
    uint16_t port = 0;
};

// "%d.%d.%d.%d,%d" with one to three digits in each of the four numbers and a port of four or
// five digits, nothing else following.
bool IsAddressAndPort(std::string_view text);
// The address-and-port form with every byte 0..255 and a port 1..65535.
bool IsValidAddressAndPort(std::string_view text);
// Reads the address-and-port form (callers check IsAddressAndPort first).
ServerAddress ReadAddressAndPort(std::string_view text);
// "host[,port]": the host resolved to IPv4; a host with several addresses gives the next one on
// each call. A host that does not resolve gives address 0 (the port is still read).
ServerAddress ParseServerAddress(std::string_view text);

// The look-up ParseServerAddress uses: the host's IPv4 addresses, first byte highest. Tests
// install their own; nullptr restores the system's.
using HostResolver = std::function<std::vector<uint32_t>(const std::string& host)>;
void SetHostResolver(HostResolver resolver);
