// The picture of the carried item: board pieces as their gump art, everything else as its
// static art (coin piles by amount, censored flesh), a stack drawn twice, with the item's hue.
#include <algorithm>
#include <span>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/core/frame_buffer.h"
#include "gump/drag/drag_gump.h"
#include "world/objects/object_actions.h"
#include "world/objects/static_item.h"
#include "world/objects/tile_data.h"

namespace {

constexpr uint32_t kBoardPieceFirst = 13700;
constexpr uint32_t kBoardPieceLast = 13729;
constexpr uint32_t kBoardPieceGumpOffset = 11369;
constexpr uint32_t kCensoredFleshArt = 0x6127;
constexpr uint32_t kTileFlagPartialHue = 0x40000;
constexpr int32_t kPileOffset = 5;

// The static art of the picture; static art 0 stands in for a missing one.
std::span<const uint8_t> PictureArt(uint32_t picture, uint16_t amount) {
    uint32_t id = kStaticArtBase + picture;
    if (IsCoinGraphic(picture)) {
        id += amount <= 1 ? 0 : (amount <= 5 ? 1 : 2);
    } else if (g_CensorFlesh && IsFleshGraphic(picture)) {
        id = kCensoredFleshArt;
    }
    std::span<const uint8_t> art = GetArtPixels(id);
    return art.empty() ? GetArtPixels(kStaticArtBase) : art;
}

PixelOp PictureOperation(uint32_t picture, uint16_t drawHue) {
    if (g_CensorBlood && IsBloodGraphic(picture)) {
        return PixelOp::RecolourRedPixels;
    }
    const int32_t hue = drawHue & 0x3FFF;
    if (hue == 0) {
        return PixelOp::CopyPixels;
    }
    SetCurrentHue(hue - 1);
    return (GetItemTileFlags(picture) & kTileFlagPartialHue) ? PixelOp::PartialHuePixels
                                                             : PixelOp::HuePixels;
}

}  // namespace

void CDragGump::BuildPicture() {
    const HeldItem& held = GetHeldItem();
    const auto picture =
        static_cast<uint32_t>((held.displayGraphic + held.graphicIncrement) & 0xFFFF);
    frames.clear();
    if (picture >= kBoardPieceFirst && picture <= kBoardPieceLast) {
        artId = static_cast<int32_t>(picture - kBoardPieceGumpOffset);
        GetGumpFrameSize(static_cast<uint32_t>(artId), width, height);
        stride = width;
        AllocateFrame(0, width, height);
        GumpFrame& frame = frames[0];
        if (frame.HasPixels()) {
            DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(artId), 0, 0,
                     PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
        }
        return;
    }
    const std::span<const uint8_t> art = PictureArt(picture, held.amount);
    int w = 0, h = 0;
    GetStaticArtSize(art, w, h);
    const bool pile =
        held.amount > 1 &&
        (GetItemTileFlags(static_cast<uint32_t>(held.graphic + held.graphicIncrement)) &
         kTileFlagStackable);
    const int32_t grow = pile ? kPileOffset : 0;
    // The art's own size comes from the data file: the frame never grows past the longest side
    // a window may have, and the art is clipped to it.
    width = std::min(w + grow, kMaxGumpFrameSide);
    height = std::min(h + grow, kMaxGumpFrameSide);
    stride = width;
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels() || w == 0 || h == 0) {
        return;
    }
    uint16_t* const savedPixels = GetBlitTargetPixels();
    const int32_t savedPitch = GetBlitTargetPitch();
    const int32_t savedBase = GetBlitBase();
    const int32_t savedHue = GetCurrentHue();
    const PixelOp op = PictureOperation(picture, held.drawHue);
    SetBlitTarget(frame.pixels.data(), frame.pitch);
    const Rect clip{0, 0, width, height};
    BlitRunLengthArt(op, art, clip, 0, 0);
    if (pile) {
        BlitRunLengthArt(op, art, clip, kPileOffset, kPileOffset);
    }
    SetBlitTarget(savedPixels, savedPitch);
    SetBlitBase(savedBase);
    SetCurrentHue(savedHue);
    if (g_Use565) {
        for (uint16_t& p : frame.pixels) {
            if (p) {
                p = Convert555To565(p);
            }
        }
    }
}
