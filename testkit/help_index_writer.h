// Lines of the help index file (helpindx.dat) for tests and demo data: TAB-separated decimal
// fields (topic id, title, keywords and body string ids, related topic ids), "@" in front of a
// topic the index page does not list, "#" comment lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct HelpIndexTopic {
    int32_t id = 0;
    uint32_t title = 0;
    uint32_t keywords = 0;
    uint32_t body = 0;
    std::vector<int32_t> related;
    bool unlisted = false;
};

// One line, ended by "\r\n".
std::string HelpIndexLine(const HelpIndexTopic& topic);
// A comment line, then every topic's line.
std::string WriteHelpIndex(const std::vector<HelpIndexTopic>& topics,
                           std::string_view comment = "# help topics");

}  // namespace testkit
