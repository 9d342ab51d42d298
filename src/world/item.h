// Items: static items that the server placed and can change. An item drawn as an animation on
// a mobile carries fixed-animation fields, which the body animation fetcher reads and writes.
#pragma once

#include <cstdint>

#include "world/static_item.h"

class CItem : public CStaticItem {
public:
    uint8_t fixedAnimation = 0;  // non-zero: drawn with the fixed action and frame below
    int32_t fixedAction = 0;
    int32_t fixedFrame = 0;
    int32_t animationFrameCount = 0;  // written by the fetcher
};
