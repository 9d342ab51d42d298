// Outside context-menu replies (general information 0x14, from the field after the
// sub-command) for the requested object: parsed, the popup laid out and drawn, the pointer
// moved over it and a click at a point the input chooses, with any entry count and flags.
#include <cstdint>
#include <vector>

#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_system.h"
#include "net/login/login_flow.h"
#include "world/objects/player_mobile.h"
#include "world/view/context_menu.h"

namespace {

constexpr uint32_t kSerial = 0x00000055;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitBackBuffer();
    ResizeBackBuffer();
    InitGumpSystem();
    CreatePlayerMobile();
    g_Player->SetSerial(kSerial);
    SetLoginFlags(0x08);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 4096) {
        return 0;
    }
    // Bytes 0..3 choose the pointer; the rest is the reply, its serial the requested one.
    const int32_t px = data[0] | (data[1] & 1) << 8;
    const int32_t py = data[2] | (data[3] & 1) << 8;
    std::vector<uint8_t> reply(data + 4, data + size);
    if (reply.size() >= 6 && (data[1] & 2) == 0) {
        reply[2] = 0;
        reply[3] = 0;
        reply[4] = 0;
        reply[5] = static_cast<uint8_t>(kSerial);
    }
    RequestContextMenu(kSerial);
    HandleContextMenuPacket(reply);
    if (CContextMenuGump* menu = GetContextMenu()) {
        menu->OnMouseMove(px, py);
        menu->Draw(Rect{0, 0, GetBackBufferWidth(), GetBackBufferHeight()});
        menu->OnMouseLeave();
        if (data[3] & 2) {
            if (CGump* more = menu->firstChild) {
                more->OnLButtonDown(1, 1);
                more->OnLButtonUp(1, 1);
            }
        }
        if (CContextMenuGump* shown = GetContextMenu()) {
            shown->OnLButtonUp(px, py);
        }
    }
    CloseContextMenu();
    return 0;
}
