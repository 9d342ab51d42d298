/*
 * Draws gump pictures and plain pixel pictures into a caller's buffer, upright or turned by
 * quarter turns. Gump rows are run-length data, decoded one at a time into a shared scratch row,
 * while plain pictures are read where they lie; both are cut by the same visible-area calculation
 * before a pixel operation writes them. The functions that take a gump id look up the entry and
 * pass it to those that take an image. With 5-6-5 output, upright gumps are converted after the
 * operation and the rotated gump path converts before it; plain pictures are not converted here.
 */
#include "gfx/draw/gump_art.h"

#include <algorithm>
#include <cstring>

#include "app/data/anim_data.h"
#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "app/settings/settings.h"
#include "gfx/draw/colour.h"

namespace {

// Holds one decoded row at a time, so a pointer into it is good only until the next row is
// decoded, and two gumps cannot be decoded at once.
uint16_t g_scratch[kGumpScratchPixels];

uint32_t ReadU32(std::span<const uint8_t> data, size_t at) {
    uint32_t v;
    std::memcpy(&v, data.data() + at, 4);
    return v;
}

// Calls fn(colour, count) for each run of the row that covers pixels, cut at the width; false
// when the row's offset lies outside the entry.
template <class F>
bool WalkGumpRow(const GumpArtImage& image, int row, int width, F&& fn) {
    // The entry opens with a table of one 32-bit offset per row.
    size_t tableAt = 4 * static_cast<size_t>(row);
    if (tableAt + 4 > image.data.size())
        return false;
    auto offset = static_cast<int32_t>(ReadU32(image.data, tableAt));
    if (offset < 0)
        return false;
    // Offsets count 32-bit units from the start of the entry, so an offset of 10 means byte 40.
    size_t pos = 4 * static_cast<size_t>(offset);
    if (pos >= image.data.size())
        return false;
    int covered = 0;
    // Ends at the width or at the end of the entry, whichever comes first. A row that runs out of
    // data early still counts as present, with its remaining pixels uncovered.
    for (; covered < width && pos + 4 <= image.data.size(); pos += 4) {
        uint32_t run = ReadU32(image.data, pos);
        // The high half is the length and the low half the colour: 0x00057C00 is five pixels of
        // 0x7C00.
        int count = static_cast<int>(run >> 16);
        // A zero length, or one with its top bit set, covers nothing: the word is passed over and
        // the column does not move.
        if (count == 0 || (count & 0x8000))
            continue;
        // With 40 of 44 pixels covered, a run of 10 is cut to 4, which keeps the callers' writes
        // inside the row.
        count = std::min(count, width - covered);
        fn(static_cast<uint16_t>(run & 0xFFFF), covered, count);
        covered += count;
    }
    return true;
}

// Art the files hold but that cannot be drawn leaves its place black, and the user is told.
void ReportDamagedGumpArt(const char* what) {
    FileManager::ReportDamagedDataFile("damaged-gump-art", "\"gumpart.mul\" or \"gumpidx.mul\"",
                                       what, "some of the game's pictures cannot be drawn");
}

// Decodes row `row` into the scratch row (uncovered pixels 0); false for an absent row, which a
// sound entry never has.
bool DecodeGumpRow(const GumpArtImage& image, int row, int width) {
    // Clears what the previous row left, since the runs may not reach the full width.
    std::fill_n(g_scratch, width, uint16_t{0});
    const bool decoded = WalkGumpRow(image, row, width, [](uint16_t colour, int at, int count) {
        std::fill_n(g_scratch + at, count, colour);
    });
    if (!decoded)
        ReportDamagedGumpArt("a picture's rows lie outside its entry");
    return decoded;
}

int DrawableWidth(const GumpArtImage& image) {
    // A row is decoded whole, even when clipped, so its width must not exceed the scratch row.
    // Wider pictures lose their right-hand part.
    return std::min<int>(image.Width(), kGumpScratchPixels);
}

Rect WholeBuffer(const PixelBuffer& dst) {
    return {0, 0, dst.width, dst.height};
}

// x + n without overflow: positions can come from a server, so they may sit near the int limits.
int SaturatingAdd(int x, int n) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{x} + n, INT32_MIN, INT32_MAX));
}

// The part of the destination that an image of w x h at (x, y) covers inside the clip.
Rect VisibleArea(const Rect& clip, const PixelBuffer& dst, int x, int y, int w, int h) {
    // Cutting by the whole buffer as well means a clip larger than the destination cannot lead to
    // writes outside it.
    return IntersectRects(IntersectRects(clip, WholeBuffer(dst)),
                          {x, y, SaturatingAdd(x, w), SaturatingAdd(y, h)});
}

uint16_t* At(const PixelBuffer& dst, int x, int y) {
    // Rows lie exactly dst.width pixels apart; there is no separate pitch.
    return dst.pixels + static_cast<ptrdiff_t>(y) * dst.width + x;
}

void DrawGumpRows(PixelOperation op, const GumpArtImage& image, const Rect& clip, int x, int y,
                  PixelBuffer dst) {
    int width = DrawableWidth(image);
    Rect v = VisibleArea(clip, dst, x, y, width, image.Height());
    if (v.IsEmpty() || !dst.pixels)
        return;
    bool to565 = g_Use565 != 0;
    // Only visible rows are decoded. Row numbers are relative to the picture, so y = -5 with the
    // visible top at 0 starts at row 5.
    for (int row = v.top - y; row < v.bottom - y; ++row) {
        if (!DecodeGumpRow(image, row, width))
            continue;
        uint16_t* d = At(dst, v.left, y + row);
        // Skips the columns cut at the left: x = -3 with the visible left at 0 starts at source
        // pixel 3.
        const uint16_t* s = g_scratch + (v.left - x);
        int n = v.Width();
        op(d, s, n);
        // Runs after the operation, which therefore gets the source in 5-5-5. Only places with a
        // non-zero source pixel are converted; a zero is transparent, and converting the
        // background there would shift its channels a second time.
        if (to565) {
            for (int i = 0; i < n; ++i) {
                if (s[i])
                    d[i] = Convert555To565(d[i]);
            }
        }
    }
}

// Destination of source pixel (sx, sy) of a w x h picture turned by the orientation, relative
// to the turned picture's top-left.
void TurnPoint(int orientation, int w, int h, int sx, int sy, int& dx, int& dy) {
    // In a picture 4 wide and 2 high, source pixel (0, 0) goes to (0, 3) for orientation 1, to (3,
    // 1) for 2 and to (1, 0) for 3. Orientation 1 is thus a quarter turn anticlockwise and 3 a
    // quarter turn clockwise.
    switch (orientation) {
        case 1:
            dx = sy, dy = w - 1 - sx;
            break;
        case 2:
            dx = w - 1 - sx, dy = h - 1 - sy;
            break;
        case 3:
            dx = h - 1 - sy, dy = sx;
            break;
        default:
            dx = sx, dy = sy;
            break;
    }
}

// Draws rows handed out by rowAt(sy) (w pixels, or null for an absent row) turned by a quarter
// or half turn, one operation call per visible pixel.
template <class RowAt>
void DrawTurned(PixelOperation op, int w, int h, const Rect& clip, int x, int y, PixelBuffer dst,
                int orientation, RowAt&& rowAt) {
    // A quarter turn swaps width and height, and the visible area must be worked out from the
    // turned size.
    bool sideways = orientation == 1 || orientation == 3;
    int tw = sideways ? h : w;
    int th = sideways ? w : h;
    Rect v = VisibleArea(clip, dst, x, y, tw, th);
    if (v.IsEmpty() || !dst.pixels)
        return;
    // Walks the whole source and tests each turned pixel against the visible area, since a source
    // row can become a column. Rows are requested in order and used up before the next request, as
    // the scratch row requires.
    for (int sy = 0; sy < h; ++sy) {
        const uint16_t* row = rowAt(sy);
        if (!row)
            continue;
        for (int sx = 0; sx < w; ++sx) {
            int dx, dy;
            TurnPoint(orientation, w, h, sx, sy, dx, dy);
            dx += x;
            dy += y;
            if (dx < v.left || dx >= v.right || dy < v.top || dy >= v.bottom)
                continue;
            op(At(dst, dx, dy), row + sx, 1);
        }
    }
}

bool PictureFits(const PixelPicture& src) {
    // The sides must be positive before they are converted to size_t, where a negative one would
    // become huge. Extra pixels at the end are allowed.
    return src.width > 0 && src.height > 0 &&
           src.pixels.size() >= static_cast<size_t>(src.width) * static_cast<size_t>(src.height);
}

}  // namespace

void DrawGump(PixelOperation op, const GumpArtImage& image, int32_t x, int32_t y, PixelBuffer dst) {
    DrawGumpRows(op, image, WholeBuffer(dst), x, y, dst);
}

void DrawGumpClipped(PixelOperation op, const GumpArtImage& image, const Rect& clip, int32_t x,
                     int32_t y, PixelBuffer dst) {
    DrawGumpRows(op, image, clip, x, y, dst);
}

void DrawGumpRotated(PixelOperation op, const GumpArtImage& image, const Rect& clip, int32_t x,
                     int32_t y, PixelBuffer dst, int orientation) {
    int width = DrawableWidth(image);
    bool to565 = g_Use565 != 0;
    // Prepares a coloured pixel before the operation sees it. Full red, 0x7C00, becomes 0xF800 in
    // 5-6-5 and 0xFC00 otherwise, where bit 15 is set.
    auto mark = [to565](uint16_t c) {
        return to565 ? Convert555To565(c) : static_cast<uint16_t>(c | 0x8000);
    };
    auto rowAt = [&](int sy) -> const uint16_t* {
        if (!DecodeGumpRow(image, sy, width))
            return nullptr;
        for (int i = 0; i < width; ++i)
            g_scratch[i] = g_scratch[i] ? mark(g_scratch[i]) : 0;
        return g_scratch;
    };
    // Keeps the low two bits, so 5 acts as 1 and -1 as 3.
    orientation &= 3;
    if (orientation != 0) {
        DrawTurned(op, width, image.Height(), clip, x, y, dst, orientation, rowAt);
        return;
    }
    // Unturned pictures go row by row, with one operation call for the visible part instead of one
    // per pixel.
    Rect v = VisibleArea(clip, dst, x, y, width, image.Height());
    if (v.IsEmpty() || !dst.pixels)
        return;
    for (int row = v.top - y; row < v.bottom - y; ++row) {
        if (const uint16_t* s = rowAt(row))
            op(At(dst, v.left, y + row), s + (v.left - x), v.Width());
    }
}

void BlitRows(PixelOperation op, const PixelPicture& src, int32_t x, int32_t y, PixelBuffer dst) {
    BlitBufferClipped(op, src, WholeBuffer(dst), x, y, dst);
}

void BlitBufferClipped(PixelOperation op, const PixelPicture& src, const Rect& clip, int32_t x,
                       int32_t y, PixelBuffer dst) {
    if (!PictureFits(src) || !dst.pixels)
        return;
    Rect v = VisibleArea(clip, dst, x, y, src.width, src.height);
    if (v.IsEmpty())
        return;
    // The operation is resolved once, outside the row loop, and the resulting row function serves
    // every visible row.
    op.Visit([&](auto rowOp) {
        for (int row = v.top - y; row < v.bottom - y; ++row) {
            const uint16_t* s = src.pixels.data() + static_cast<ptrdiff_t>(row) * src.width;
            rowOp(At(dst, v.left, y + row), s + (v.left - x), v.Width());
        }
    });
}

void BlitBufferRotated(PixelOperation op, const PixelPicture& src, const Rect& clip, int32_t x,
                       int32_t y, PixelBuffer dst, int orientation) {
    orientation &= 3;
    if (orientation == 0)
        return BlitBufferClipped(op, src, clip, x, y, dst);
    // The null test on the destination is left to DrawTurned; BlitBufferClipped makes both tests
    // itself.
    if (!PictureFits(src))
        return;
    auto rowAt = [&](int sy) { return src.pixels.data() + static_cast<ptrdiff_t>(sy) * src.width; };
    DrawTurned(op, src.width, src.height, clip, x, y, dst, orientation, rowAt);
}

uint16_t GumpPixelHit(const GumpArtImage& image, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height())
        return 0;
    uint16_t found = 0;
    // Uses the full width rather than the drawable one, because the walk only compares columns and
    // does not touch the scratch row.
    WalkGumpRow(image, y, image.Width(), [&](uint16_t colour, int at, int count) {
        if (x >= at && x < at + count)
            found = colour;
    });
    // Converted so that the result matches the format in use; 0 still means that no coloured pixel
    // was hit.
    return g_Use565 && found ? Convert555To565(found) : found;
}

GumpArtImage GetGumpArtImage(uint32_t gumpId) {
    const ArtEntry* entry = GetGumpArtEntry(gumpId);
    // An entry of length 0 is treated like a missing one. The user is told only when the index
    // itself is damaged, so an id that simply has no art gives an empty image quietly.
    if (!entry || entry->length == 0) {
        if (IsIndexedEntryDamaged(DataFile::GumpIdx, DataFile::GumpArt, gumpId))
            ReportDamagedGumpArt("the index names pictures past the end of the art file");
        return {};
    }
    return {entry->Bytes(), static_cast<uint32_t>(entry->extra)};
}

void GetGumpSize(uint32_t gumpId, int32_t& width, int32_t& height) {
    GumpArtImage image = GetGumpArtImage(gumpId);
    width = image.Width();
    height = image.Height();
}

int32_t GumpArtWidth(int32_t gumpId) {
    return GetGumpArtImage(static_cast<uint32_t>(gumpId)).Width();
}

int32_t GumpArtHeight(int32_t gumpId) {
    return GetGumpArtImage(static_cast<uint32_t>(gumpId)).Height();
}

void DrawGump(PixelOperation op, uint32_t gumpId, int32_t x, int32_t y, PixelBuffer dst) {
    DrawGump(op, GetGumpArtImage(gumpId), x, y, dst);
}

void DrawGumpClipped(PixelOperation op, uint32_t gumpId, const Rect& clip, int32_t x, int32_t y,
                     PixelBuffer dst) {
    DrawGumpClipped(op, GetGumpArtImage(gumpId), clip, x, y, dst);
}

void DrawGumpRotated(PixelOperation op, uint32_t gumpId, const Rect& clip, int32_t x, int32_t y,
                     PixelBuffer dst, int orientation) {
    // Gump 0 is skipped only in this rotated form; the other functions that take an id look it up
    // like the rest.
    if (gumpId == 0)
        return;
    uint32_t length = 0;
    int32_t extra = 0;
    // Reads the index directly instead of going through GetGumpArtImage, so a missing entry ends
    // the call without a damage report.
    const uint8_t* data =
        LookupIndexedEntry(DataFile::GumpIdx, DataFile::GumpArt, gumpId, &length, &extra);
    if (!data || length == 0)
        return;
    GumpArtImage image{{data, length}, static_cast<uint32_t>(extra)};
    DrawGumpRotated(op, image, clip, x, y, dst, orientation);
}

uint16_t GumpPixelHit(uint32_t gumpId, int32_t x, int32_t y) {
    return GumpPixelHit(GetGumpArtImage(gumpId), x, y);
}
