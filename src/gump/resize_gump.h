// CResizeGump: the outline frame the player drags to resize a window; on release it calls the
// window's CGump::Resize with the new size.
#pragma once

#include "gump/gump.h"

class CResizeGump : public CGump {
public:
    CResizeGump(int32_t x, int32_t y, int32_t width, int32_t height, int32_t minWidth,
                int32_t minHeight, int32_t maxWidth, int32_t maxHeight, CGump* target,
                int32_t flag);

    int32_t minWidth, minHeight, maxWidth, maxHeight;
    CGump* target;
    int32_t flag;
    // The pixels under the outline, width x height.
    std::vector<uint16_t> saveBuffer;
};
