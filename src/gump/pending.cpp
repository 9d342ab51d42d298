// Least forms of gump-framework services whose own code is not built yet.
#include "gfx/back_buffer.h"
#include "gump/cursor.h"
#include "gump/gump_frame.h"
#include "gump/popup_help.h"

namespace {
int32_t g_gameAreaOffsetX = 0;
int32_t g_gameAreaOffsetY = 0;
}  // namespace

PopupHelpState g_PopupHelp;

void ResetScreenDC() {
    ResizeBackBuffer();
}
int32_t GetGameAreaOffsetX() {
    return g_gameAreaOffsetX;
}
int32_t GetGameAreaOffsetY() {
    return g_gameAreaOffsetY;
}
void SetGameAreaOffset(int32_t x, int32_t y) {
    g_gameAreaOffsetX = x;
    g_gameAreaOffsetY = y;
}

// No software cursor yet: nothing is drawn over the frame.
void PollMousePosition() {}
void RestoreUnderCursor() {}

#include "gump/drag_gump.h"
#include "gump/message_box.h"
#include "platform/message_box.h"

// Without the gump tree the box is the platform's own; it is closed when this returns, so no
// box stays shown.
CWaitingGump* ShowMessageBox(std::string_view text, CGump*, int, bool) {
    platform::ShowMessageBox("Quillmoor", text);
    return nullptr;
}

// No drag window exists yet.
void DestroyDragGump() {}
