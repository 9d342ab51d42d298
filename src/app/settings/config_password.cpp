/*
 * Turns passwords into text that a settings file can hold, and back. Sealing yields raw bytes, so
 * they are written as two hexadecimal digits each behind a fixed marker, and that marker alone
 * decides how a stored text is read back. A failure to seal or to open shows up as an empty
 * string, not as an error.
 */
#include <cstring>
#include <vector>

#include "app/settings/config_file.h"
#include "app/text/text_buffer.h"
#include "app/text/text_lines.h"
#include "platform/secret_store.h"

namespace {

// Marks a value sealed by the user's secret store, written as hexadecimal digits after it. The
// older form is the rotated plain text, whose characters are all printable.
constexpr std::string_view kProtectedMarker = "$qm1$";

}  // namespace

std::string ProtectStoredPassword(std::string_view plain) {
    std::vector<uint8_t> sealed = platform::ProtectSecret(
        std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()));
    if (sealed.empty())
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(kProtectedMarker);
    // The high half goes first: the byte 0xAF becomes "af", and RevealStoredPassword pairs the
    // digits in the same order.
    for (uint8_t b : sealed) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

bool g_AccountPasswordSealed = false;

bool IsSealedStoredPassword(std::string_view stored) {
    return stored.starts_with(kProtectedMarker);
}

std::string RevealStoredPassword(std::string_view stored) {
    if (!stored.starts_with(kProtectedMarker)) {
        // The rotation works in place, so it is done on an owned copy and the caller's view stays
        // unchanged.
        std::string plain(stored);
        RotateTextDown(plain.data());
        return plain;
    }
    std::string_view hex = stored.substr(kProtectedMarker.size());
    if (hex.size() % 2 != 0)
        return {};
    std::vector<uint8_t> sealed;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigitValue(hex[i]), lo = HexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return {};
        sealed.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    auto plain = platform::UnprotectSecret(sealed);
    if (!plain)
        return {};
    return std::string(plain->begin(), plain->end());
}
