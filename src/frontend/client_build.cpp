/*
 * Finds the build number by reading a whole file into memory and testing it line by line against a
 * table of edition prefixes. The first line that matches settles the result, even when no number
 * can be read after the prefix.
 */
#include "frontend/client_build.h"

#include <charconv>
#include <string>

#include "app/data/file_manager.h"

namespace {

// Client-edition prefixes, each longer one before any that begins it.
constexpr std::string_view kEditions[] = {
    "Win32_JX_BETA",  "Win32_JX",
    "Win32_WQ",       "Win32_CYP3D",
    "Win32_CYP2D",    "Win32_VNX3D_FanEvent",
    "Win32_VNX3D",    "Win32_VNX2D_FanEvent",
    "Win32_VNX2D",    "Win32_QMKR",
    "Win32_QM_Amber", "Win32_client_555",
};
constexpr size_t kLineLimit = 127;

// What "<prefix> %d" scans after the prefix: any blanks, then a signed decimal number.
int32_t ScanNumber(std::string_view rest) {
    size_t i = 0;
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t'))
        ++i;
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    if (i < rest.size() && rest[i] == '+')
        ++i;
    int32_t value = -1;
    auto [end, error] = std::from_chars(rest.data() + i, rest.data() + rest.size(), value);
    return error == std::errc() ? value : -1;
}

}  // namespace

int32_t ParseClientBuildLine(std::string_view line) {
    // The first match wins, so order matters: if "Win32_JX" came first, "Win32_JX_BETA 7" would
    // scan "_BETA 7" and give -1.
    for (std::string_view edition : kEditions) {
        if (line.starts_with(edition))
            return ScanNumber(line.substr(edition.size()));
    }
    return -2;
}

int32_t ReadClientBuildNumber() {
    auto bytes = FileManager::ReadWholeFile("verinfo");
    if (!bytes)
        return -1;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Without a newline, end is npos, which std::min cuts to the limit.
        std::string_view line = text.substr(0, std::min(end, kLineLimit));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const int32_t build = ParseClientBuildLine(line);
        if (build != -2)
            return build;
    }
    return -1;
}
