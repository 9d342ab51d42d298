// What a container window shows and where its items go: the art and the items drawn into the
// window's picture (the first item of the list on top, the hovered one highlighted, piles twice,
// boards as gump art), the item under a point, the drop of the held item into the container or
// onto a container or pile inside it, the clamp that keeps a new item inside, the opening and
// closing sounds and the candle of gump 9.
#include <algorithm>
#include <array>
#include <span>

#include "app/report/memory.h"
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/world/world_view.h"
#include "gump/core/container_tables.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "net/handlers/world_object_packets.h"
#include "net/transport/packet_builders.h"
#include "windows/character/items/container_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"

namespace {

constexpr int32_t kBoard = 2330;
constexpr int32_t kWideBoard = 2350;
constexpr int32_t kBoardGumpOffset = 11369;
constexpr uint32_t kCensoredFleshArt = kStaticArtBase + 0x2127;
constexpr uint32_t kTileFlagWearable = 0x400000;
constexpr uint32_t kTileFlagPartialHue = 0x40000;
constexpr int32_t kPileOffset = 5;
constexpr int32_t kHighlightHue = 53;
// Sent as both x and y when a drop names no place inside the target container.
constexpr uint16_t kNoPosition = 0xFFFF;

// Gump 9's candle: all such windows share the frame-change threshold.
int32_t g_candleThreshold = 20;
constexpr uint32_t kCandleArt = 69;
constexpr int32_t kCandleX = 45, kCandleY = 30;

// The contents, first (topmost) to last.
template <class Visit>
void ForEachContent(const CItem* owner, Visit visit) {
    // Visits the items in list order until the visitor returns true. The next link is read after
    // the visit, so a visitor must not delete or unlink the item it is given.
    if (!owner || !owner->IsContainer()) {
        return;
    }
    for (CStaticItem* s = static_cast<const CContainerItem*>(owner)->firstContent; s;
         s = s->worldNext) {
        if (s->HasSerial() && visit(static_cast<CItem*>(s))) {
            return;
        }
    }
}

// Layers 11 and 16 (hair and beard) worn by a figure are not drawn in a container.
bool IsSkipped(uint32_t graphic) {
    if (graphic < 2) {
        return true;
    }
    // Graphics from the static art base up are not item tile numbers, so they leave before the
    // tile lookup.
    if (graphic >= kStaticArtBase) {
        return false;
    }
    const ItemTileData& tile = GetItemTileData(graphic);
    // For a wearable tile the lightId field is compared as its layer.
    return (tile.flags & kTileFlagWearable) && (tile.lightId == 11 || tile.lightId == 16);
}

std::span<const uint8_t> ItemArt(const CItem* item) {
    // Drawing, measuring and hit testing all get their art here, so a replaced picture is also the
    // one that is measured and clicked.
    if (g_CensorFlesh && item->IsFlesh()) {
        return GetArtPixels(kCensoredFleshArt);
    }
    return item->GetItemArt();
}

// The gump art of a board piece, false when the graphic names none.
bool BoardArt(uint32_t graphic, uint32_t& gump) {
    // The test must precede the unsigned subtraction, which would wrap to a huge number for a
    // smaller graphic. Graphic 13701 gives gump 2332.
    if (graphic < static_cast<uint32_t>(kBoardGumpOffset)) {
        return false;
    }
    gump = graphic - kBoardGumpOffset;
    return true;
}

uint16_t To565(uint16_t c) {
    // Shifts red and green up one bit together and leaves blue alone; the new lowest green bit is
    // 0, so white 0x7FFF becomes 0xFFDF.
    return static_cast<uint16_t>(((c >> 5) << 6) | (c & 0x1F));
}

// The hue table entry of a hued item.
int32_t HueEntryFor(const CItem* item, bool hovered) {
    // Table entries are one below the hue number, so drawHue 34 gives 33, while the highlight is
    // already an entry. For a mobile the top two bits are masked off first: 0x4021 gives 32. A
    // drawHue of 0 arrives here only for a hovered item, which returns at once.
    if (hovered) {
        return kHighlightHue;
    }
    if (item->drawHue > 60000) {
        return 1;
    }
    if (item->IsMobile()) {
        return (item->drawHue & 0x3FFF) - 1;
    }
    return item->drawHue - 1;
}

// The pixel operation of an item's first picture; sets the current hue for a hued one.
PixelOp FirstPictureOp(const CItem* item, bool hovered, bool board) {
    const bool blood = g_CensorBlood && item->IsBlood();
    // An item with neither hue nor highlight returns before the current hue is touched.
    if (item->drawHue == 0 && !hovered) {
        if (board) {
            return PixelOp::CopyPixelsTransparent;
        }
        return blood ? PixelOp::RecolourRedPixels : PixelOp::CopyPixels;
    }
    SetCurrentHue(HueEntryFor(item, hovered));
    if (board) {
        return PixelOp::HueNonZeroPixels;
    }
    if (blood) {
        return PixelOp::RecolourRedPixels;
    }
    // Partial hue gives way to the highlight, so a hovered item is not limited to its partly hued
    // pixels.
    if (!hovered && (item->GetTileFlags() & kTileFlagPartialHue)) {
        return PixelOp::PartialHuePixels;
    }
    if (item->IsMobile() && !hovered && (item->drawHue & 0x4000)) {
        return PixelOp::CopyPixelsTransparent;
    }
    return PixelOp::HuePixels;
}

// The second picture of a pile; the hue is the first picture's.
PixelOp SecondPictureOp(const CItem* item, bool hovered) {
    // No hue is set here, so this picture has to be drawn straight after the first one of the same
    // item.
    if (item->drawHue == 0 && !hovered) {
        return PixelOp::CopyPixels;
    }
    if (g_CensorBlood && item->IsBlood()) {
        return PixelOp::RecolourRedPixels;
    }
    if (!hovered && (item->GetTileFlags() & kTileFlagPartialHue)) {
        return PixelOp::PartialHuePixels;
    }
    return PixelOp::HuePixels;
}

bool IsStackable(uint32_t tileGraphic) {
    return (GetItemTileFlags(tileGraphic) & kTileFlagStackable) != 0;
}

void SendDrop(uint32_t serial, uint16_t x, uint16_t y, int8_t z, uint32_t container) {
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildDropPacket(buffer, serial, x, y, z, container));
}

}  // namespace

// Boards draw their pieces as gump art, which changes measuring, hit testing and colour
// conversion, and they have no second pile picture.
bool CContainerGump::IsBoard() const {
    return gumpId == kBoard || gumpId == kWideBoard;
}

Rect CContainerGump::ItemRect(const CItem* item) const {
    int32_t w = 0, h = 0;
    uint32_t gump = 0;
    if (IsBoard()) {
        if (BoardArt(item->graphic, gump)) {
            GetGumpSize(gump, w, h);
        }
    } else {
        int sw = 0, sh = 0;
        GetStaticArtSize(ItemArt(item), sw, sh);
        w = sw;
        h = sh;
    }
    if (w <= 0 || h <= 0) {
        return Rect{};
    }
    const int32_t grow = !IsBoard() && item->IsDrawnAsPile() ? kPileOffset : 0;
    // Right and bottom lie one past the last pixel. With no top margin, a pile at (40, 60) with 44
    // by 30 art gives (40, 60, 89, 95), the extra 5 covering its second picture. An item without
    // art gives an empty rectangle instead.
    return Rect{item->x, item->y + topMargin, item->x + w + grow, item->y + topMargin + h + grow};
}

void CContainerGump::RedrawItem(const CItem* item) {
    if (!item || !IsValidObject(item)) {
        return;
    }
    const Rect r = ItemRect(item);
    if (!r.IsEmpty()) {
        // DrawContents expects the last column and row themselves, hence one less on each side: an
        // end of 89 is passed as 88.
        DrawContents(Rect{r.left, r.top, r.right - 1, r.bottom - 1});
    }
}

void CContainerGump::DrawContents(const Rect& area) {
    if (closing_) {
        return;
    }
    // Recorded as asked, whether or not there are pixels yet.
    redrawArea = redrawArea.IsEmpty() ? area : UnionRects(redrawArea, area);
    if (frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    GumpFrame& frame = frames[0];
    const Rect whole{0, 0, frame.width, frame.height};
    // The area names its last row and column; a rectangle here ends past them.
    Rect clip = IntersectRects(Rect{area.left, area.top, area.right + 1, area.bottom + 1}, whole);
    // With a top margin the asked area no longer limits the drawing: the entire frame is cleared
    // and repainted, even if the area missed it.
    if (topMargin != 0) {
        clip = whole;
        frame.Clear();
    }
    if (clip.IsEmpty()) {
        return;
    }
    const PixelBuffer target{frame.pixels.data(), frame.pitch, frame.height};
    // The window art is copied with transparency, so old item pixels would remain in its gaps
    // unless they are zeroed first.
    for (int32_t row = clip.top; row < clip.bottom; ++row) {
        std::fill_n(frame.Row(row) + clip.left, clip.right - clip.left, uint16_t{0});
    }
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(gumpId), clip, 0,
                    topMargin, target);
    // Repainting the window art covers the candle, so its second picture is put back here when it
    // is the current one.
    if (gumpId == 9 && animationFrame != 0) {
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, kCandleArt + 1, clip, kCandleX, kCandleY,
                        target);
    }
    // Gump art turns itself into the display's format; item art is 5-5-5 and goes through a
    // scratch picture that is converted on the way in.
    if (!g_Use565 || IsBoard()) {
        DrawItems(clip, frame.pixels.data(), frame.pitch);
        return;
    }
    // The scratch picture has the frame's size and pitch, so the same row and column address both.
    scratch_.assign(frame.pixels.size(), 0);
    DrawItems(clip, scratch_.data(), frame.pitch);
    for (int32_t row = clip.top; row < clip.bottom; ++row) {
        uint16_t* from = scratch_.data() + static_cast<size_t>(row) * frame.pitch;
        uint16_t* to = frame.Row(row);
        for (int32_t col = clip.left; col < clip.right; ++col) {
            // Zero means that no item was drawn at this pixel, and the window art stays.
            if (from[col]) {
                to[col] = To565(from[col]);
            }
        }
    }
}

void CContainerGump::DrawItems(const Rect& clip, uint16_t* pixels, int32_t pitch) {
    // The blit target, base and hue are shared by all drawing; they are saved here and restored at
    // the end, so no return may be added in between.
    uint16_t* const savedPixels = GetBlitTargetPixels();
    const int32_t savedPitch = GetBlitTargetPitch();
    const int32_t savedBase = GetBlitBase();
    const int32_t savedHue = GetCurrentHue();
    // BlitRunLengthArt takes no target argument and relies on this one; the gump calls get the
    // same pixels through the PixelBuffer.
    SetBlitTarget(pixels, pitch);
    const PixelBuffer target{pixels, pitch, frames[0].height};
    const bool board = IsBoard();
    std::vector<CItem*> items;
    ForEachContent(owner, [&](CItem* item) {
        items.push_back(item);
        return false;
    });
    // Drawn from the back of the list, so the first item is painted last and ends on top. ItemAt
    // walks the list forwards and therefore finds the item that is seen.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        CItem* item = *it;
        // Both graphics have to be at least 2; IsSkipped checks that for the displayed one.
        if (IsSkipped(item->displayGraphic) || item->graphic < 2) {
            continue;
        }
        const bool hovered = item == itemUnderPointer;
        const int32_t px = item->x, py = item->y + topMargin;
        if (board) {
            uint32_t gump = 0;
            if (BoardArt(item->displayGraphic, gump)) {
                DrawGumpClipped(FirstPictureOp(item, hovered, true), gump, clip, px, py, target);
            }
            continue;
        }
        const std::span<const uint8_t> art = ItemArt(item);
        if (art.empty()) {
            continue;
        }
        BlitRunLengthArt(FirstPictureOp(item, hovered, false), art, clip, px, py);
        if (item->IsDrawnAsPile()) {
            BlitRunLengthArt(SecondPictureOp(item, hovered), art, clip, px + kPileOffset,
                             py + kPileOffset);
        }
    }
    SetBlitTarget(savedPixels, savedPitch);
    SetBlitBase(savedBase);
    SetCurrentHue(savedHue);
}

CItem* CContainerGump::ItemAt(int32_t px, int32_t py) {
    if (px < 0 || py < 0 || px >= width || py >= height) {
        return nullptr;
    }
    CItem* found = nullptr;
    const bool board = IsBoard();
    ForEachContent(owner, [&](CItem* item) {
        if (IsSkipped(item->graphic)) {
            return false;
        }
        // The point relative to the item's own picture, with the window's top margin taken off.
        const int32_t ix = px - item->x, iy = py - topMargin - item->y;
        if (board) {
            uint32_t gump = 0;
            if (BoardArt(item->graphic, gump) && GumpPixelHit(gump, ix, iy) != 0) {
                found = item;
            }
            return found != nullptr;
        }
        const std::span<const uint8_t> art = ItemArt(item);
        if (art.empty()) {
            return false;
        }
        // A pile is hit through either picture: an offset of (12, 10) is also tried as (7, 5). A
        // transparent pixel is no hit, so the search goes on to the items underneath.
        if (GetArtPixelAt(art, ix, iy) != 0 ||
            (item->IsDrawnAsPile() && GetArtPixelAt(art, ix - kPileOffset, iy - kPileOffset))) {
            found = item;
        }
        return found != nullptr;
    });
    return found;
}

// Tries three targets in turn: a container under the point, a matching pile, then this window's
// own container. It only sends the request; neither the held item nor the contents are changed
// here.
bool CContainerGump::DropDraggedItem(int32_t px, int32_t py) {
    (parent ? parent : this)->BringToFront(false);
    CDragGump* drag = GetDragGump();
    if (drag) {
        // Raised after the window, so the dragged picture stays above it.
        drag->BringToFront(false);
    }
    // In a trade, only the container that the trade window names as its own takes drops.
    if (!owner || (tradeWindow && tradeWindow->containerSerial != owner->serial)) {
        return false;
    }
    const HeldItem& held = GetHeldItem();
    const int32_t w = drag ? drag->width : 0, h = drag ? drag->height : 0;
    CItem* target = ItemAt(px, py);
    if (target && target->IsContainer()) {
        // The held picture must fit the item area of the inner container's own gump: one 60 wide
        // is refused by an area 50 wide, and nothing is sent.
        const Rect area = ContainerItemArea(ContainerGumpForGraphic(target->graphic));
        if (area.right - area.left < w || area.bottom - area.top < h) {
            return false;
        }
        SendDrop(held.serial, kNoPosition, kNoPosition, 0, target->serial);
        return true;
    }
    // Merging needs two stackable items with an amount and the same graphic and hue. The held tile
    // is looked up with its increment added, while the graphics are compared without it. If any
    // test fails, the item is dropped in the window at the point.
    if (target && target->amount != 0 && IsStackable(target->TileGraphic()) && held.amount != 0 &&
        IsStackable(static_cast<uint32_t>(held.graphic + held.graphicIncrement)) &&
        target->graphic == held.graphic && target->hue == held.hue) {
        // The pile's own serial goes in the container field, together with the pile's position.
        SendDrop(held.serial, static_cast<uint16_t>(target->x), static_cast<uint16_t>(target->y),
                 static_cast<int8_t>(target->z), target->serial);
        return true;
    }
    const Rect area = ContainerItemArea(ContainerGumpForGraphic(owner->graphic));
    // Centres the picture on the point, then pushes it back inside: at px 100 a width of 40 gives
    // 80, and an area ending at 110 makes that 70. Left and top are applied last, so a picture too
    // large for the area starts at its left or top edge.
    int32_t dx = px - w / 2, dy = py - h / 2;
    if (dx + w > area.right) {
        dx = area.right - w;
    }
    if (dy + h > area.bottom) {
        dy = area.bottom - h;
    }
    dx = std::max(dx, area.left);
    dy = std::max(dy, area.top);
    SendDrop(held.serial, static_cast<uint16_t>(dx), static_cast<uint16_t>(dy), 0, owner->serial);
    return true;
}

void CContainerGump::ClampItemPosition(CItem* item) {
    if (!item) {
        return;
    }
    const Rect r = ItemRect(item);
    if (r.IsEmpty()) {
        return;
    }
    // ItemRect includes the pile offset; it is taken off again so that the clamp works with the
    // size of a single picture.
    const int32_t w = r.right - r.left - (!IsBoard() && item->IsDrawnAsPile() ? kPileOffset : 0);
    const int32_t h = r.bottom - r.top - (!IsBoard() && item->IsDrawnAsPile() ? kPileOffset : 0);
    const Rect area = ContainerItemArea(gumpId);
    int32_t px = item->x, py = item->y;
    // The item is kept strictly inside the edges. In an area from 44 to 186, an item 40 wide at
    // 150 would end at 190 and moves to 145. The right and bottom tests come second, so they win
    // when the item is too large, the reverse of DropDraggedItem.
    if (px <= area.left) {
        px = area.left + 1;
    }
    if (px + w >= area.right) {
        px = area.right - w - 1;
    }
    if (py <= area.top) {
        py = area.top + 1;
    }
    if (py + h >= area.bottom) {
        py = area.bottom - h - 1;
    }
    // Limited to the 16-bit range before narrowing, so an extreme value cannot wrap to the other
    // side.
    item->x = static_cast<int16_t>(std::clamp<int32_t>(px, INT16_MIN, INT16_MAX));
    item->y = static_cast<int16_t>(std::clamp<int32_t>(py, INT16_MIN, INT16_MAX));
    InvalidateDrawObject(item);
    // While contents arrive in bulk the position is still corrected, but the redraw is left out.
    if (!IsBulkContentsFlagSet()) {
        // The top margin is not added, which makes no difference: a window with one is repainted
        // whole.
        DrawContents(Rect{item->x, item->y, item->x + w, item->y + h});
    }
}

void CContainerGump::AnimateCandle() {
    // The counter belongs to the window, the threshold to all of them.
    if (++animationCounter != g_candleThreshold) {
        return;
    }
    // The added 5 keeps the next threshold from being too short: a draw of 0 still gives 5.
    g_candleThreshold = RandomBelow(20) + 5;
    animationCounter = 0;
    // Flips between 0 and 1, that is between arts 69 and 70. It changes even without pixels, and
    // DrawContents picks it up later.
    animationFrame ^= 1;
    if (!frames.empty() && frames[0].HasPixels()) {
        GumpFrame& frame = frames[0];
        // Painted straight onto the frame, without going through DrawContents.
        DrawGump(PixelOp::CopyPixelsTransparent, kCandleArt + static_cast<uint32_t>(animationFrame),
                 kCandleX, kCandleY, PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    }
}

int32_t GetContainerSound(int32_t id, bool opening) {
    struct Entry {
        int32_t first, last, open, close;
    };
    // Ranges include both ends and do not overlap, so their order does not matter. Gump 74 falls
    // in 73 to 76 and gives 45 on opening and 44 on closing; 64 is in no range and gives 0.
    static constexpr Entry kSounds[] = {
        {60, 61, 72, 88}, {62, 62, 47, 46},   {72, 72, 47, 46},   {77, 77, 47, 46},
        {81, 81, 47, 46}, {260, 263, 47, 46}, {268, 270, 47, 46}, {63, 63, 79, 88},
        {65, 65, 79, 88}, {258, 258, 79, 88}, {264, 264, 79, 88}, {66, 68, 45, 44},
        {73, 76, 45, 44}, {78, 79, 45, 44},   {265, 267, 45, 44}, {10851, 10851, 391, 457},
    };
    for (const Entry& e : kSounds) {
        if (id >= e.first && id <= e.last) {
            return opening ? e.open : e.close;
        }
    }
    return 0;
}
