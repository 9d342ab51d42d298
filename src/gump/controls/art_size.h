// The size of a gump art, for the layouts of the control family's windows; 0 x 0 when missing.
#pragma once

#include <cstdint>

#include "gfx/draw/gump_art.h"

struct ArtSize {
    int32_t w = 0;
    int32_t h = 0;
};

inline ArtSize GumpArtSize(int32_t art) {
    ArtSize s;
    GetGumpSize(static_cast<uint32_t>(art), s.w, s.h);
    return s;
}
