// A static image record as the run-length blitters walk it, and their row loop: shared by the
// plain blitters and the vector ones so that both clip and walk alike.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace art_detail {

inline uint16_t ReadU16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// A static image record whose header and row table lie inside it. Pixels are handed out as
// u16 pointers into the record, so a record at an odd address is refused.
struct StaticImage {
    std::span<const uint8_t> record;
    int width = 0;
    int height = 0;

    static StaticImage Parse(std::span<const uint8_t> record) {
        StaticImage img;
        if (record.size() < 8 || (reinterpret_cast<uintptr_t>(record.data()) & 1))
            return img;
        int w = ReadU16(record.data() + 4);
        int h = ReadU16(record.data() + 6);
        if (8 + 2 * static_cast<size_t>(h) > record.size())
            return img;
        img.record = record;
        img.width = w;
        img.height = h;
        return img;
    }
    bool IsValid() const { return !record.empty(); }

    // Calls fn(start column, pixels, length) for each run of the row until its terminating
    // run; a run past the width or the record ends the row.
    template <class F>
    void ForEachRun(int row, F&& fn) const {
        size_t pos = RowStart(row);
        if (FitsWholly(pos)) {
            WalkFrom(pos, 0, fn);
            return;
        }
        int column = 0;
        while (pos + 4 <= record.size()) {
            int skip = ReadU16(record.data() + pos);
            int length = ReadU16(record.data() + pos + 2);
            if (length == 0)
                return;
            int start = column + skip;
            size_t bytes = 2 * static_cast<size_t>(length);
            if (start + length > width || pos + 4 + bytes > record.size())
                return;
            fn(start, reinterpret_cast<const uint16_t*>(record.data() + pos + 4), length);
            column = start + length;
            pos += 4 + bytes;
        }
    }

    // ForEachRun of two rows at once, fn(0, ...) for the first row's runs and fn(1, ...) for the
    // second's, the two walks interleaved: each run's place waits on the load of the one before
    // it, and two independent walks overlap those waits. The calls of each row keep their order.
    template <class F>
    void ForEachRunOfTwo(int first, int second, F&& fn) const {
        const size_t posA = RowStart(first), posB = RowStart(second);
        if (!FitsWholly(posA) || !FitsWholly(posB)) {
            ForEachRun(first, [&](int start, const uint16_t* p, int n) { fn(0, start, p, n); });
            ForEachRun(second, [&](int start, const uint16_t* p, int n) { fn(1, start, p, n); });
            return;
        }
        // Everything the loop reads is held in locals: the operation's vector stores may alias
        // any memory, and members would be read again after each of them.
        const uint8_t* const data = record.data();
        const int w = width;
        const uint8_t* a = data + posA;
        const uint8_t* b = data + posB;
        int columnA = 0, columnB = 0;
        for (;;) {
            const int lengthA = ReadU16(a + 2), lengthB = ReadU16(b + 2);
            const int startA = columnA + ReadU16(a), startB = columnB + ReadU16(b);
            const bool endA = lengthA == 0 || startA + lengthA > w;
            const bool endB = lengthB == 0 || startB + lengthB > w;
            if (endA || endB) {
                if (!endA)
                    WalkFrom(static_cast<size_t>(a - data), columnA,
                             [&](int start, const uint16_t* p, int n) { fn(0, start, p, n); });
                if (!endB)
                    WalkFrom(static_cast<size_t>(b - data), columnB,
                             [&](int start, const uint16_t* p, int n) { fn(1, start, p, n); });
                return;
            }
            fn(0, startA, reinterpret_cast<const uint16_t*>(a + 4), lengthA);
            fn(1, startB, reinterpret_cast<const uint16_t*>(b + 4), lengthB);
            columnA = startA + lengthA;
            columnB = startB + lengthB;
            a += 4 + 2 * static_cast<size_t>(lengthA);
            b += 4 + 2 * static_cast<size_t>(lengthB);
        }
    }

private:
    size_t RowStart(int row) const {
        return 8 + 2 * static_cast<size_t>(height) +
               2 * static_cast<size_t>(ReadU16(record.data() + 8 + 2 * row));
    }
    // Every run that passes the width check covers at least one new column, so a row holds at
    // most `width` of them (6 bytes each at least) and its terminator. When all of that fits in
    // the record, no run of the row can leave it and only the width is checked per run.
    bool FitsWholly(size_t pos) const {
        return pos + 6 * static_cast<size_t>(width) + 4 <= record.size();
    }
    template <class F>
    void WalkFrom(size_t pos, int column, F&& fn) const {
        const uint8_t* run = record.data() + pos;
        const int w = width;
        for (;;) {
            // The length on its own load: the next run's place waits on it alone.
            int length = ReadU16(run + 2);
            if (length == 0)
                return;
            int start = column + ReadU16(run);
            if (start + length > w)
                return;
            fn(start, reinterpret_cast<const uint16_t*>(run + 4), length);
            column = start + length;
            run += 4 + 2 * static_cast<size_t>(length);
        }
    }
};

// Where a blit lands and what of the image it draws: columns [first, last) of rows [top,
// bottom), row `top` starting at target index `line` (column 0 of the image).
struct BlitWindow {
    uint16_t* pixels;
    ptrdiff_t line;
    int32_t pitch;
    int first;
    int last;
    int top;
    int bottom;
};

// Hands every visible piece of a run to rowOp(destination, source, count), rows in order.
template <class RowOp>
inline void BlitRuns(const StaticImage& img, const BlitWindow& w, RowOp&& rowOp) {
    // An image whose columns all lie inside the clip hands its runs over whole.
    const bool whole = w.first == 0 && w.last == img.width;
    ptrdiff_t line = w.line;
    for (int row = w.top; row < w.bottom; ++row, line += w.pitch) {
        if (whole) {
            img.ForEachRun(row, [&](int start, const uint16_t* pixels, int length) {
                rowOp(w.pixels + (line + start), pixels, length);
            });
            continue;
        }
        img.ForEachRun(row, [&](int start, const uint16_t* pixels, int length) {
            int from = std::max(start, w.first);
            int to = std::min(start + length, w.last);
            if (to > from)
                rowOp(w.pixels + (line + from), pixels + (from - start), to - from);
        });
    }
}

// BlitRuns for operations whose rows may be drawn in any order (each pixel written from its
// own source and destination alone, rows apart): a window of whole rows, with rows that cannot
// overlap, is walked two rows at a time.
template <class RowOp>
inline void BlitRunsAnyOrder(const StaticImage& img, const BlitWindow& w, RowOp&& rowOp) {
    if (w.first != 0 || w.last != img.width || w.pitch < img.width || w.bottom - w.top < 2) {
        BlitRuns(img, w, rowOp);
        return;
    }
    uint16_t* const target = w.pixels;
    const ptrdiff_t pitch = w.pitch;
    ptrdiff_t line = w.line;
    int row = w.top;
    for (; row + 1 < w.bottom; row += 2, line += 2 * pitch) {
        const ptrdiff_t lineA = line, lineB = line + pitch;
        img.ForEachRunOfTwo(row, row + 1,
                            [&](int which, int start, const uint16_t* pixels, int length) {
                                rowOp(target + ((which ? lineB : lineA) + start), pixels, length);
                            });
    }
    if (row < w.bottom) {
        img.ForEachRun(row, [&](int start, const uint16_t* pixels, int length) {
            rowOp(target + (line + start), pixels, length);
        });
    }
}

}  // namespace art_detail
