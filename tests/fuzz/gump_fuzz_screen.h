// The screen the fuzz targets that draw gumps run on: the back buffer and the gump system
// without a menu bar, so that the gump under test stays the front one, and a whole frame drawn.
#pragma once

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"

namespace gumpfuzz {

inline void InitScreen() {
    g_DisableMenubar = 1;
    InitBackBuffer();
    InitGumpSystem();
    ResetScreenDC();
}

inline void DrawFrame() {
    RenderGumps({0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
}

}  // namespace gumpfuzz
