// The tips window: a tip of the day or a notice from the server, in lines of its own width.
#pragma once

#include <string>
#include <vector>

#include "gump/core/gump.h"

class CTipsGump : public CGump {
public:
    // `tip` marks a tip of the day (with its browsing buttons) rather than a notice.
    CTipsGump(int32_t x, int32_t y, std::vector<std::string> lines, bool tip);

    std::vector<std::string> lines;
    bool isTip = false;
};
