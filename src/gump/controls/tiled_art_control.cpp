/*
 * Shows a strip of one gump art, which SetTiled tiles into a frame of its own that starts as 1 x
 * 1.
 */
#include "gump/controls/tiled_art_control.h"

#include <algorithm>

#include "gfx/draw/gump_art.h"
#include "gump/controls/frame_painters.h"

CTiledArtControl::CTiledArtControl(CGump* parentGump) {
    debugName = "tiled art control";
    width = height = stride = 1;
    AllocateFrame(0, 1, 1);
    Link(parentGump);
}

void CTiledArtControl::SetTiled(bool vertical, int32_t art, int32_t px, int32_t py,
                                int32_t length) {
    x = px;
    y = py;
    // The art gives the size across and length replaces the other: 20 x 16 art with length 300
    // becomes 20 x 300 when vertical.
    GetGumpSize(static_cast<uint32_t>(std::max(art, 0)), width, height);
    (vertical ? height : width) = length;
    width = std::max(width, 1);
    height = std::max(height, 1);
    stride = width;
    AllocateFrame(0, width, height);
    TileGumpArt(art, frames[0]);
}
