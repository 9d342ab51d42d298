/*
 * Tells numeric addresses from host names and turns either into an address and a port. The numeric
 * route checks the form, or the form and the ranges, and then reads the numbers relying on that
 * check. The other route asks a replaceable resolver and takes one of its answers in rotation. The
 * numeric functions share one digit reader, which moves the caller's position along the text.
 */
#include "app/settings/server_address.h"

#include "app/settings/config_text.h"
#include "platform/host_lookup.h"

namespace {

HostResolver g_resolver;
// Which of a host's addresses the next look-up takes; kept for the run, as the rotation is.
size_t g_nextAddressIndex = 0;

// Consumes one to `maxDigits` digits (at least `minDigits`) and returns their value, or -1.
long Digits(std::string_view text, size_t& i, size_t minDigits, size_t maxDigits) {
    size_t start = i;
    long v = 0;
    // Stopping at maxDigits leaves a surplus digit for the caller's separator test to reject, and
    // keeps the value at 99999 or less for the five-digit port.
    while (i < text.size() && i - start < maxDigits && text[i] >= '0' && text[i] <= '9')
        v = v * 10 + (text[i++] - '0');
    return i - start >= minDigits ? v : -1;
}

}  // namespace

bool IsAddressAndPort(std::string_view text) {
    size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (Digits(text, i, 1, 3) < 0)
            return false;
        char expected = part < 3 ? '.' : ',';
        if (i >= text.size() || text[i] != expected)
            return false;
        ++i;
    }
    return Digits(text, i, 4, 5) >= 0 && i == text.size();
}

bool IsValidAddressAndPort(std::string_view text) {
    if (!IsAddressAndPort(text))
        return false;
    size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (Digits(text, i, 1, 3) > 255)
            return false;
        ++i;
    }
    // The form is already proved, so only the range is left: 0000 and 99999 both have the form and
    // fail here.
    const long port = Digits(text, i, 1, 5);
    return port >= 1 && port <= 65535;
}

ServerAddress ReadAddressAndPort(std::string_view text) {
    ServerAddress out;
    size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        long v = Digits(text, i, 1, 3);
        // Each byte pushes the earlier ones up by eight bits: 1, 2, 3, 4 gives 0x01020304.
        out.address = out.address << 8 | (static_cast<uint32_t>(v < 0 ? 0 : v) & 0xFF);
        ++i;
    }
    out.port = static_cast<uint16_t>(Digits(text, i, 1, 5) & 0xFFFF);
    return out;
}

ServerAddress ParseServerAddress(std::string_view text) {
    ServerAddress out;
    size_t comma = text.find(',');
    std::string host(text.substr(0, comma));
    if (comma != std::string_view::npos)
        out.port = static_cast<uint16_t>(ParseConfigInt(text.substr(comma + 1)));
    std::vector<uint32_t> addresses =
        g_resolver ? g_resolver(host) : platform::ResolveHostIPv4(host);
    if (addresses.empty())
        return out;
    // One index serves all hosts, so it may lie past the end of this host's list. With two
    // addresses, successive calls take 0, 1, 0.
    if (g_nextAddressIndex >= addresses.size())
        g_nextAddressIndex = 0;
    out.address = addresses[g_nextAddressIndex++];
    return out;
}

void SetHostResolver(HostResolver resolver) {
    g_resolver = std::move(resolver);
    // The first look-up through the new resolver starts at its first address.
    g_nextAddressIndex = 0;
}
