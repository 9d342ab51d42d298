/*
 * Hands web addresses to the desktop's opener and reports failure. OpenWebPage calls
 * LaunchBrowser, which checks the address with IsWebAddress before starting a program;
 * g_failedOnDirectory carries the kind of failure back.
 */
#include "app/shell/web_browser.h"

#include <cctype>
#include <vector>

#include "gump/dialogs/message_box.h"
#include "platform/process.h"

namespace {

constexpr const char* kBrowserOpener = "xdg-open";

bool g_failedOnDirectory = false;

// The prefix must be in lower case, as only the text's characters are lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    const bool scheme = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    if (!scheme) {
        return false;
    }
    for (char c : url) {
        // Refuses control characters. Without the cast, bytes from 0x80 up could be negative and
        // would be refused too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool LaunchBrowser(std::string_view url, const std::string& workingDir) {
    // Cleared before the address check, so a refused address does not report an older directory
    // failure.
    g_failedOnDirectory = false;
    if (!IsWebAddress(url)) {
        return false;
    }
    const platform::StartResult result =
        platform::StartProgram({kBrowserOpener, std::string(url)}, workingDir);
    g_failedOnDirectory = result == platform::StartResult::BadDirectory;
    return result == platform::StartResult::Started;
}

bool DidBrowserStartFailOnDirectory() {
    return g_failedOnDirectory;
}

bool OpenWebPage(std::string_view url) {
    if (LaunchBrowser(url, {})) {
        return true;
    }
    if (!g_failedOnDirectory) {
        ShowMessageBox("Web browser not found!", nullptr, 0, false);
    }
    return false;
}
