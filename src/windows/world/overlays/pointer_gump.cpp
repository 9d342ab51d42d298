/*
 * Shows an arrow beside a target tile, turned by the angle from the player to it and held inside
 * the game view. The constructor only draws the first picture and registers the arrow; Update has
 * to run before it has a direction and a place. Each Update picks the picture, fits the frame to
 * it, computes the position from that size and redraws the pixels, sometimes in the flash hue.
 * Clicks are only reported to the server and don't close the arrow.
 */
#include "windows/world/overlays/pointer_gump.h"

#include <algorithm>
#include <array>

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/pointer_angle.h"
#include "net/login/in_world.h"
#include "world/objects/player_mobile.h"
#include "world/view/world_view_gump.h"

namespace {

// The arrow made last; this pointer doesn't own it.
CPointerGump* g_pointer = nullptr;

// The art base by the server's mode; every mode draws the same arrows.
constexpr std::array<int32_t, 3> kArtBaseByKind = {kPointerArtBase, kPointerArtBase,
                                                   kPointerArtBase};
// Where the arrow sits beside the target point, in arrow widths and heights, by direction.
constexpr std::array<double, 8> kFx = {0, -0.75, -1.5, -0.75, 0, 0.75, 1.5, 0.75};
constexpr std::array<double, 8> kFy = {1.0, 0.75, 0, -1.0, -2.0, -1.0, 0, 0.75};

// A mode the table does not know draws the first arrows.
int32_t ArtBase(int32_t kind) {
    return kind >= 0 && kind < static_cast<int32_t>(kArtBaseByKind.size()) ? kArtBaseByKind[kind]
                                                                           : kArtBaseByKind[0];
}

}  // namespace

// Each direction covers 32 angle steps: 0 to 31 give 1, 32 to 63 give 2, 192 to 223 give 7, and
// from 224 on the result wraps to 0.
int32_t PointerDirectionForAngle(int32_t angle) {
    const int32_t d = angle / 32 + 1;
    return d > 7 ? 0 : d;
}

CPointerGump* GetPointerGump() {
    return g_pointer;
}

CPointerGump::CPointerGump(int32_t tx, int32_t ty, int32_t arrowKind)
    : targetX(tx), targetY(ty), kind(arrowKind) {
    debugName = "pointer gump";
    const int32_t art = ArtBase(kind);
    GetGumpFrameSize(static_cast<uint32_t>(art), width, height);
    frames.assign(1, GumpFrame{});
    AllocateFrame(0, std::max(width, 1), std::max(height, 1));
    if (GumpFrame* frame = GetCurrentFrame(); frame && frame->HasPixels()) {
        DrawGump(PixelOp::CopyPixels, static_cast<uint32_t>(art), 0, 0,
                 PixelBuffer{frame->pixels.data(), frame->pitch, frame->height});
    }
    g_pointer = this;
}

CPointerGump::~CPointerGump() {
    // An older arrow deleted after a newer one was made must not clear the newer one's entry.
    if (g_pointer == this) {
        g_pointer = nullptr;
    }
}

void CPointerGump::Update() {
    bool flash = false;
    // The count is raised before the test, so a flash comes once in kPointerFlashEvery + 1
    // updates.
    if (++updateCount > kPointerFlashEvery) {
        updateCount = 0;
        flash = true;
    }
    const int32_t px = g_Player ? g_Player->x : 0;
    const int32_t py = g_Player ? g_Player->y : 0;
    direction = PointerDirectionForAngle(AngleBetweenPoints(px, py, targetX, targetY));

    const int32_t art = ArtBase(kind) + direction;
    int32_t w = 0, h = 0;
    GetGumpFrameSize(static_cast<uint32_t>(art), w, h);
    // The pictures may differ in size by direction. The new size must be in place before the
    // position below is worked out from it.
    if (w != width || h != height) {
        width = w;
        height = h;
        AllocateFrame(0, std::max(width, 1), std::max(height, 1));
    }

    int32_t sx = 0, sy = 0;
    TileToScreen(targetX, targetY, sx, sy);
    // The table values are halved here. In direction 2 a 40 wide arrow gets sx - 20 - 30, so its
    // right edge ends 10 pixels left of the target point. The sums are 64-bit so that a far target
    // can't overflow them.
    int64_t nx = int64_t{sx} - width / 2 - static_cast<int64_t>(width * kFx[direction] * -0.5);
    int64_t ny = int64_t{sy} - height / 2 - static_cast<int64_t>(height * kFy[direction] * -0.5);
    if (GetWorldViewGump()) {
        const int32_t ox = GetGameAreaOffsetX(), oy = GetGameAreaOffsetY();
        // The lower limit is applied last, so an arrow larger than the view lines up with its left
        // and top edges.
        nx = std::max<int64_t>(std::min<int64_t>(nx + ox, ox + GetScreenWidth() - width), ox);
        ny = std::max<int64_t>(std::min<int64_t>(ny + oy, oy + GetScreenHeight() - height), oy);
    }
    x = ClampGumpCoordinate(nx);
    y = ClampGumpCoordinate(ny);

    GumpFrame* frame = GetCurrentFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    // The old picture goes first, as the arrow may have turned since.
    frame->Clear();
    const PixelBuffer dst{frame->pixels.data(), frame->pitch, frame->height};
    if (flash) {
        // The current hue is shared drawing state, so it is put back after the flash.
        const int32_t previous = GetCurrentHue();
        SetCurrentHue(kPointerFlashHue - 1);
        DrawGump(PixelOp::HueNonZeroPixels, static_cast<uint32_t>(art), 0, 0, dst);
        SetCurrentHue(previous);
    } else {
        DrawGump(PixelOp::CopyPixels, static_cast<uint32_t>(art), 0, 0, dst);
    }
}

void CPointerGump::Draw(const Rect& clip) {
    // The arrow stays hidden, but not deleted, while the client is out of the world.
    if (visible && InWorldFlag) {
        CGump::Draw(clip);
    }
}

void CPointerGump::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    // The argument tells the buttons apart: 0 for the left one, 1 for the right.
    SendPointerArrowClick(0);
}

void CPointerGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    SendPointerArrowClick(1);
}
