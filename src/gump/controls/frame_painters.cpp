#include "gump/controls/frame_painters.h"

#include <cstdlib>

#include "app/report/memory.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gump/core/frame_buffer.h"

namespace {

// Redrawing the second ornament of a pair gives up after this many tries: an edge can leave no
// place far enough from the first one, and the pair is then left out.
constexpr int kOrnamentTries = 64;

struct Art {
    GumpArtImage image;
    int32_t w = 0;
    int32_t h = 0;

    // Ids are 64-bit so that a first id near the top of the range (it can come from a server
    // layout) plus its offsets cannot overflow; ids outside the gump art's range are absent.
    explicit Art(int64_t id) {
        if (id >= 0 && id <= UINT32_MAX) {
            image = GetGumpArtImage(static_cast<uint32_t>(id));
            w = image.Width();
            h = image.Height();
        }
    }
    bool Usable() const { return w > 0 && h > 0; }
};

struct Target {
    PixelBuffer pixels;
    Rect bounds;

    explicit Target(GumpFrame& frame)
        : pixels{frame.pixels.data(), frame.pitch, frame.height},
          bounds{0, 0, frame.width, frame.height} {}

    void Draw(PixelOperation op, const Art& art, int32_t x, int32_t y, const Rect& clip) const {
        if (art.Usable()) {
            DrawGumpClipped(op, art.image, IntersectRects(clip, bounds), x, y, pixels);
        }
    }
    // Copies of the art in a row from x while they start left of xEnd.
    void TileRow(PixelOperation op, const Art& art, int32_t x, int32_t y, int32_t xEnd,
                 const Rect& clip) const {
        for (; art.Usable() && x < xEnd; x += art.w) {
            Draw(op, art, x, y, clip);
        }
    }
    void TileColumn(PixelOperation op, const Art& art, int32_t x, int32_t y, int32_t yEnd,
                    const Rect& clip) const {
        for (; art.Usable() && y < yEnd; y += art.h) {
            Draw(op, art, x, y, clip);
        }
    }
    // Copies of the art from (x, y) in steps of its size while they start inside the clip.
    void Tile(PixelOperation op, const Art& art, int32_t x, int32_t y, const Rect& clip) const {
        for (int32_t ty = y; art.Usable() && ty < clip.bottom; ty += art.h) {
            TileRow(op, art, x, ty, clip.right, clip);
        }
    }
};

// One ornament pair along an edge of `length` pixels; `along` gives each art's extent along it.
// Returns false when the pair is not placed.
bool PlaceOrnamentPair(int32_t length, int32_t lengthA, int32_t lengthB, int32_t& p1, int32_t& p2) {
    if (length <= lengthA + lengthB + 80) {
        return false;
    }
    p1 = 10 + RandomBelow(length - lengthA - 20);
    for (int tries = 0; tries < kOrnamentTries; ++tries) {
        p2 = 10 + RandomBelow(length - lengthB - 20);
        if (std::abs(p1 - p2) >= lengthA + 10) {
            return true;
        }
    }
    return false;
}

void PaintOrnaments(const Target& t, const Rect& area, int32_t firstId) {
    const int64_t first = firstId;  // the art ids after it stay in range
    const int32_t W = area.Width();
    const int32_t H = area.Height();
    enum Edge { Top, Bottom, Left, Right };
    struct Pair {
        int64_t art;
        Edge edge;
    };
    for (Pair pair : {Pair{first + 11, Top}, Pair{first + 17, Bottom}, Pair{first + 13, Left},
                      Pair{first + 15, Right}}) {
        Art a(pair.art), b(pair.art + 1);
        if (!a.Usable() || !b.Usable()) {
            continue;
        }
        bool horizontal = pair.edge == Top || pair.edge == Bottom;
        int32_t p1 = 0, p2 = 0;
        if (!PlaceOrnamentPair(horizontal ? W : H, horizontal ? a.w : a.h, horizontal ? b.w : b.h,
                               p1, p2)) {
            continue;
        }
        const Art* arts[2] = {&a, &b};
        const int32_t along[2] = {p1, p2};
        for (int i = 0; i < 2; ++i) {
            const Art& art = *arts[i];
            int32_t x = area.left, y = area.top;
            if (horizontal) {
                x += along[i];
                y += pair.edge == Bottom ? H - art.h : 0;
            } else {
                x += pair.edge == Right ? W - art.w : 0;
                y += along[i];
            }
            t.Draw(PixelOp::CopyPixels, art, x, y, t.bounds);
        }
    }
}

void PaintFrameIn(const Rect& area, int32_t firstId, GumpFrame& buffer, bool noOrnaments) {
    const int64_t first = firstId;  // the art ids after it stay in range
    if (!buffer.HasPixels() || area.IsEmpty()) {
        return;
    }
    const Target t(buffer);
    const PixelOperation op = PixelOp::CopyPixelsTransparent;
    const int32_t L = area.left, T = area.top, R = area.right, B = area.bottom;
    const Art topLeft(first), top(first + 1), topRight(first + 2), left(first + 3),
        centre(first + 4), right(first + 5), bottomLeft(first + 6), bottom(first + 7),
        bottomRight(first + 8);
    t.Draw(op, topLeft, L, T, t.bounds);
    if (top.w <= 0) {
        return;
    }
    t.TileRow(op, top, L + topLeft.w, T, R - topRight.w, {L + topLeft.w, T, R - topRight.w, B});
    t.Draw(op, topRight, R - topRight.w, T, t.bounds);

    t.TileColumn(op, left, L, T + topLeft.h, B - bottomLeft.h,
                 {L, T + topLeft.h, R, B - bottomLeft.h});
    t.Draw(op, bottomLeft, L, B - bottomLeft.h, t.bounds);

    t.TileColumn(op, right, R - right.w, T + topRight.h, B - bottomRight.h,
                 {L, T + topRight.h, R, B - bottomRight.h});
    t.Draw(op, bottomRight, R - bottomRight.w, B - bottomRight.h, t.bounds);

    t.TileRow(op, bottom, L + bottomLeft.w, B - bottom.h, R - bottomRight.w,
              {L + bottomLeft.w, T, R - bottomRight.w, B});

    t.Tile(op, centre, L + left.w, T + top.h, {L + left.w, T + top.h, R - right.w, B - bottom.h});

    if (!noOrnaments) {
        PaintOrnaments(t, area, firstId);
    }
}

}  // namespace

void TileGumpArt(int32_t art, GumpFrame& buffer) {
    TileGumpArtRect(0, 0, buffer.width, buffer.height, art, buffer, false);
}

void TileGumpArtRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t art, GumpFrame& buffer,
                     bool stipple) {
    if (!buffer.HasPixels()) {
        return;
    }
    const Target t(buffer);
    t.Tile(stipple ? PixelOp::StippleCopyPixels : PixelOp::CopyPixelsTransparent, Art(art), x, y,
           IntersectRects({x, y, x + w, y + h}, t.bounds));
}

void PaintGumpFrame9(int32_t first, GumpFrame& buffer, bool noOrnaments) {
    PaintFrameIn({0, 0, buffer.width, buffer.height}, first, buffer, noOrnaments);
}

void PaintGumpFrame(const GumpFrameRect& r) {
    if (r.frame) {
        PaintFrameIn({r.x, r.y, r.x + r.width, r.y + r.height}, r.artBase, *r.frame, r.noOrnaments);
    }
}

void DrawThreePartBar(int32_t firstId, GumpFrame& buffer) {
    const int64_t first = firstId;  // the art ids after it stay in range
    const Art left(first), middle(first + 1), right(first + 2);
    if (!buffer.HasPixels() || left.w <= 0 || middle.w <= 0 || right.w <= 0) {
        return;
    }
    const Target t(buffer);
    const PixelOperation op = PixelOp::CopyPixelsTransparent;
    const int32_t rightX = buffer.width - right.w;
    t.Draw(op, left, 0, 0, t.bounds);
    t.TileRow(op, middle, left.w, 0, rightX, t.bounds);
    t.Draw(op, right, rightX, 0, t.bounds);
}

void LightenBarArt(int32_t x, int32_t y, int32_t length, int32_t firstId, GumpFrame& buffer) {
    const int64_t first = firstId;  // the art ids after it stay in range
    const Art start(first), end(first + 1);
    if (!buffer.HasPixels()) {
        return;
    }
    const int32_t middleEnd = x + length - end.w;
    const int32_t endStart = middleEnd - 1;
    auto lighten = [&](int32_t px, int32_t py) {
        if (px >= 0 && py >= 0 && px < buffer.width && py < buffer.height) {
            uint16_t& p = buffer.Row(py)[px];
            p = BlendHalfTowardWhite(p);
        }
    };
    for (int32_t row = 0; row < start.h; ++row) {
        const int32_t py = y + row;
        for (int32_t col = 0; col < start.w; ++col) {
            if (GumpPixelHit(start.image, col, row)) {
                lighten(x + col, py);
            }
        }
        for (int32_t px = x + start.w; px < middleEnd; ++px) {
            lighten(px, py);
        }
        for (int32_t col = 0; col < end.w; ++col) {
            if (GumpPixelHit(end.image, col, row)) {
                lighten(endStart + col, py);
            }
        }
    }
}
