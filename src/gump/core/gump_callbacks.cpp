/*
 * Gives many windows their shared reactions to buttons and the mouse: closing, forwarding a button
 * id, dragging, rising and resizing. The resize callbacks work out a start size and limits, then
 * OpenResizeGump links a separate top-level frame that is given the window; the window's own size
 * is not changed here.
 */
#include "gump/core/gump_callbacks.h"

#include "chat/conference/chat_gump.h"
#include "frontend/logout.h"
#include "gfx/draw/back_buffer.h"
#include "gump/controls/resize_gump.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/connecting_box.h"
#include "net/login/connection_loss.h"

namespace {

void OpenResizeGump(CGump* window, int32_t w, int32_t h, int32_t minW, int32_t minH, int32_t maxW,
                    int32_t maxH, int32_t flag) {
    auto* frame = new CResizeGump(window->x, window->y, w, h, minW, minH, maxW, maxH, window, flag);
    // One zeroed element per pixel of the frame, set up before it is linked. A negative side
    // counts as 0, since casting it to size_t would ask for a huge buffer.
    frame->saveBuffer.assign(static_cast<size_t>(frame->width > 0 ? frame->width : 0) *
                                 static_cast<size_t>(frame->height > 0 ? frame->height : 0),
                             0);
    frame->Link(nullptr);
}

void BeginResizeFixed(CGump* window, int32_t minHeight) {
    if (window) {
        // Equal minimum and maximum widths fix the width. With a screen height of 600 and the
        // window at y 100, the height may grow to 600 - 100 - 20 = 480.
        OpenResizeGump(window, window->width, window->height, window->width, minHeight,
                       window->width, GetScreenHeight() - window->y - 20, 0);
    }
}

}  // namespace

void OnCloseGump(CGump* window) {
    delete window;
}

void ForwardButtonId(CGump* window) {
    if (window) {
        window->OnButton(window->lastButtonId);
    }
}

void BeginResizeFixedWidth(CGump* window) {
    BeginResizeFixed(window, 220);
}

void BeginResizeFixedWidthTall(CGump* window) {
    BeginResizeFixed(window, 260);
}

void BeginResizeFree(CGump* window) {
    if (window) {
        OpenResizeGump(window, window->width, window->height, 93, 98, GetScreenWidth() - window->x,
                       GetScreenHeight() - window->y, 0);
    }
}

void BeginResizeChatPane(CGump* window) {
    if (!window || !window->IsChatGump()) {
        return;
    }
    auto* chat = static_cast<CChatGump*>(window);
    // The frame starts at the chat's minimum size plus (5, 4), not at the window's current size as
    // in the other resizes.
    OpenResizeGump(window, chat->GetMinWidth() + 5, chat->GetMinHeight() + 4, 39, 80,
                   window->width - 60, window->height - 8, 1);
}

void OnWaitingGumpOk(CGump* gump) {
    if (!gump || !gump->IsWaitingGump()) {
        return;
    }
    auto* box = static_cast<CWaitingGump*>(gump);
    if (CGump* opener = box->GetOpener()) {
        opener->visible = 1;
    }
    // Both globals are compared and cleared before the delete, so neither is left pointing at a
    // dead box.
    if (ConnectingBox == box) {
        ConnectingBox = nullptr;
    }
    if (GetFrontEndMessageBox() == box) {
        SetFrontEndMessageBox(nullptr);
    }
    if (box->LogsOutOnOk()) {
        LogoutToLoginScreen();
    } else {
        delete box;
    }
}

void CloseGumpOnRButtonUp(CGump* gump) {
    delete gump;
}

void RaiseGumpOnClick(CGump* gump) {
    gump->BringToFront(false);
}

void DragGumpByMouse(CGump* gump, bool held, int32_t x, int32_t y) {
    if (held) {
        gump->MoveBy(x - gump->dragAnchorX, y - gump->dragAnchorY, true);
    }
}
