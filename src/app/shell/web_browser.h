// Opening a web page in the desktop's browser. The address is handed to the desktop's opener
// as one argument, never through a shell, and only web addresses (http, https) are opened:
// addresses come from server text.
#pragma once

#include <string>
#include <string_view>

// Opens the page; when no browser can be started a box says "Web browser not found!" (not when
// the working directory was the fault) and the result is false.
bool OpenWebPage(std::string_view url);
// Starts the browser on the address in the working directory (none: the client's own). False
// for an address that is not a web address, or when the browser cannot be started.
bool LaunchBrowser(std::string_view url, const std::string& workingDir);
// Whether the last failed start failed on its working directory.
bool DidBrowserStartFailOnDirectory();
// Whether the address is an http or https address.
bool IsWebAddress(std::string_view url);
