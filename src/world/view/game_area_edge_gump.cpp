/*
 * Frames the game area with four bars and lets the user drag the area by them. Each bar registers
 * itself in a slot by kind, and Layout derives its place and size from the screen size and the
 * art. A left press stores the pointer's distance from the area's offset; captured moves turn that
 * back into a new offset, limited to the client area, until a button is released.
 */
#include "world/view/game_area_edge_gump.h"

#include <algorithm>

#include "app/shell/main_window.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kHorizontalArt = 2700;
constexpr uint32_t kVerticalArt = 2701;

CGameAreaEdgeGump* g_edges[4] = {};

void MainClientSize(int32_t& w, int32_t& h) {
    if (platform::Window* window = GetMainWindow()) {
        // The window's client size limits the dragging; without a window the back buffer's size
        // stands in.
        window->GetClientSize(w, h);
    } else {
        w = GetBackBufferWidth();
        h = GetBackBufferHeight();
    }
}

}  // namespace

CGameAreaEdgeGump::CGameAreaEdgeGump(int32_t edgeKind) : kind(edgeKind) {
    debugName = "GameAreaEdgeGump";
    // Replaces an earlier bar of the same kind. Its destructor empties the slot, so the new
    // pointer must be stored afterwards. The mask keeps the index within 0..3.
    delete g_edges[kind & 3];
    g_edges[kind & 3] = this;
    Layout();
}

CGameAreaEdgeGump::~CGameAreaEdgeGump() {
    if (g_edges[kind & 3] == this) {
        g_edges[kind & 3] = nullptr;
    }
}

void CGameAreaEdgeGump::Layout() {
    int32_t w0, h0, w1, h1;
    GetGumpSize(kHorizontalArt, w0, h0);
    GetGumpSize(kVerticalArt, w1, h1);
    const int32_t W = GetScreenWidth(), H = GetScreenHeight();
    const bool horizontal = kind == kTop || kind == kBottom;
    if (horizontal) {
        // The top and bottom bars reach past both sides by the width of the vertical art and so
        // cover the corners. With an area of 800 by 600 and art 16 thick, the top bar starts at
        // (-16, -16) and is 832 wide, while the side bars are just 600 high.
        x = -w1;
        y = kind == kTop ? -h0 : H;
        width = W + 2 * w1;
        height = h0;
    } else {
        x = kind == kLeft ? -w1 : W;
        y = 0;
        width = w1;
        height = H;
    }
    // Layout runs again after size changes, so the old frame is dropped before one of the new size
    // is made.
    frames.clear();
    stride = 0;
    AllocateFrame(0, width, height);
    GumpFrame& f = frames[0];
    if (!f.HasPixels()) {
        return;
    }
    const PixelBuffer dst{f.pixels.data(), f.width, f.height};
    const Rect all{0, 0, f.width, f.height};
    // A zero art width would keep the loop from advancing. The last tile is clipped: at width 832
    // and art 100 wide, the one at 800 shows 32 pixels.
    if (horizontal && w0 > 0) {
        for (int32_t px = 0; px < width; px += w0) {
            DrawGumpClipped(PixelOp::CopyPixels, kHorizontalArt, all, px, 0, dst);
        }
    } else if (!horizontal && h1 > 0) {
        for (int32_t py = 0; py < height; py += h1) {
            DrawGumpClipped(PixelOp::CopyPixels, kVerticalArt, all, 0, py, dst);
        }
    }
}

// Points arrive in the edge's own coordinates, which move with the game area: the grab is kept
// in back-buffer pixels.
void CGameAreaEdgeGump::OnLButtonDown(int32_t px, int32_t py) {
    LocalToScreen(px, py);
    grabX = px - GetGameAreaOffsetX();
    grabY = py - GetGameAreaOffsetY();
    dragging = true;
}

void CGameAreaEdgeGump::OnRButtonDown(int32_t px, int32_t py) {
    LocalToScreen(px, py);
    grabX = px - GetGameAreaOffsetX();
    grabY = py - GetGameAreaOffsetY();
    // The right button records the grab but starts no drag, so captured moves are ignored.
    dragging = false;
}

void CGameAreaEdgeGump::OnLButtonUp(int32_t, int32_t) {
    dragging = false;
    if (GetCapturedGump() == this) {
        SetCapturedGump(nullptr);
    }
}

void CGameAreaEdgeGump::OnRButtonUp(int32_t px, int32_t py) {
    OnLButtonUp(px, py);
}

void CGameAreaEdgeGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!dragging) {
        return;
    }
    LocalToScreen(px, py);
    int32_t clientW, clientH;
    MainClientSize(clientW, clientH);
    const int32_t ox = GetGameAreaOffsetX(), oy = GetGameAreaOffsetY();
    // The lower limit of 0 keeps the clamp range valid when the client area is smaller than the
    // game area.
    const int32_t maxX = std::max(0, clientW - GetScreenWidth());
    const int32_t maxY = std::max(0, clientH - GetScreenHeight());
    // Pressing at 110 with the offset at 100 stores a grab of 10; moving to 150 asks for offset
    // 140. In a client area 1000 wide with a game area of 800, the offset stops at 200.
    const int32_t wantX = std::clamp(px - grabX, 0, maxX);
    const int32_t wantY = std::clamp(py - grabY, 0, maxY);
    const int32_t dx = wantX - ox, dy = wantY - oy;
    if (dx == 0 && dy == 0) {
        return;
    }
    // The grab stays: in back-buffer pixels it does not move with the area.
    SetGameAreaOffset(ox + dx, oy + dy);
    InvalidateWholeView();
}

void CGameAreaEdgeGump::CreateAll() {
    // Relies on the kinds being consecutive from kTop to kRight.
    for (int32_t k = kTop; k <= kRight; ++k) {
        (new CGameAreaEdgeGump(k))->Link(nullptr);
    }
}

void CGameAreaEdgeGump::LayoutAll() {
    for (CGameAreaEdgeGump* e : g_edges) {
        if (e) {
            e->Layout();
        }
    }
}

CGameAreaEdgeGump* CGameAreaEdgeGump::Get(int32_t edgeKind) {
    // An out-of-range kind gives null here, whereas the constructor masks it.
    return edgeKind >= 0 && edgeKind < 4 ? g_edges[edgeKind] : nullptr;
}
