#include "gfx/draw/art.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "app/data/anim_data.h"
#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "gfx/draw/palette.h"
#include "gfx/world/world_grid.h"

static_assert(std::endian::native == std::endian::little, "images are used in place");

namespace {

// What the server sends for a land id: the image and padding to a whole block.
constexpr size_t kLandRecordBytes = 2048;

uint16_t* g_targetPixels = nullptr;
int32_t g_targetPitch = 0;
ptrdiff_t g_targetBase = 0;

std::array<LandArtRow, kLandArtSize> BuildLandRows() {
    std::array<LandArtRow, kLandArtSize> rows{};
    int lowerOffset = 507;
    for (int y = 0; y < kLandArtSize; ++y) {
        int start, width, offset;
        if (y <= 21) {
            start = 21 - y;
            width = 2 * (y + 1);
            offset = y * (y + 1);
        } else {
            start = y - 21;
            width = 2 * (43 - y);
            offset = lowerOffset;
            lowerOffset += 2 * (44 - y);
        }
        rows[y] = {static_cast<int16_t>(start), static_cast<int16_t>(width),
                   static_cast<int16_t>(start + width), static_cast<int16_t>(offset)};
    }
    return rows;
}

const std::array<LandArtRow, kLandArtSize> kLandRows = BuildLandRows();

uint16_t ReadU16(const uint8_t* p) {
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
        for (;;) {
            // The length on its own load: the next run's place waits on it alone.
            int length = ReadU16(run + 2);
            if (length == 0)
                return;
            int start = column + ReadU16(run);
            if (start + length > width)
                return;
            fn(start, reinterpret_cast<const uint16_t*>(run + 4), length);
            column = start + length;
            run += 4 + 2 * static_cast<size_t>(length);
        }
    }
};

}  // namespace

const LandArtRow& GetLandArtRow(int y) {
    return kLandRows[std::clamp(y, 0, kLandArtSize - 1)];
}

bool GetStaticArtSize(std::span<const uint8_t> image, int& width, int& height) {
    StaticImage img = StaticImage::Parse(image);
    width = img.width;
    height = img.height;
    return img.IsValid();
}

uint16_t GetArtPixelAt(std::span<const uint8_t> image, int x, int y) {
    StaticImage img = StaticImage::Parse(image);
    if (!img.IsValid() || x < 0 || y < 0 || x >= img.width || y >= img.height)
        return 0;
    uint16_t found = 0;
    img.ForEachRun(y, [&](int start, const uint16_t* pixels, int length) {
        if (x >= start && x < start + length)
            found = pixels[x - start];
    });
    return found;
}

namespace {

// The index of target pixel (x, y) from the target's first pixel.
ptrdiff_t TargetIndex(int32_t x, int32_t y) {
    return g_targetBase + static_cast<ptrdiff_t>(y) * g_targetPitch + x;
}

}  // namespace

void SetBlitBase(int32_t base) {
    g_targetBase = base;
}

int32_t GetBlitBase() {
    return static_cast<int32_t>(g_targetBase);
}

void SetBlitTarget(uint16_t* pixels, int32_t pitch) {
    g_targetPixels = pixels;
    g_targetPitch = pitch;
    g_targetBase = 0;
}

uint16_t* GetBlitTargetPixels() {
    return g_targetPixels;
}
int32_t GetBlitTargetPitch() {
    return g_targetPitch;
}

void BlitRunLengthArt(PixelOperation op, std::span<const uint8_t> image, const Rect& clip,
                      int32_t x, int32_t y) {
    StaticImage img = StaticImage::Parse(image);
    if (!img.IsValid() || !g_targetPixels)
        return;
    int first = clip.left > x ? clip.left - x : 0;
    int last = clip.right < x + img.width ? clip.right - x : img.width;
    if (first >= last)
        return;
    int top = clip.top > y ? clip.top - y : 0;
    int bottom = clip.bottom < y + img.height ? clip.bottom - y : img.height;
    if (top >= bottom)
        return;
    // An image whose columns all lie inside the clip hands its runs over whole.
    const bool whole = first == 0 && last == img.width;
    op.Visit([&](auto rowOp) {
        for (int row = top; row < bottom; ++row) {
            const ptrdiff_t line = TargetIndex(x, y + row);
            if (whole) {
                img.ForEachRun(row, [&](int start, const uint16_t* pixels, int length) {
                    rowOp(g_targetPixels + (line + start), pixels, length);
                });
                continue;
            }
            img.ForEachRun(row, [&](int start, const uint16_t* pixels, int length) {
                int from = std::max(start, first);
                int to = std::min(start + length, last);
                if (to > from)
                    rowOp(g_targetPixels + (line + from), pixels + (from - start), to - from);
            });
        }
    });
}

void BlitRunLengthRows(PixelOperation op, std::span<const uint8_t> image, int32_t x, int32_t y) {
    StaticImage img = StaticImage::Parse(image);
    if (!img.IsValid() || !g_targetPixels)
        return;
    op.Visit([&](auto rowOp) {
        for (int row = 0; row < img.height; ++row) {
            const ptrdiff_t line = TargetIndex(x, y + row);
            img.ForEachRun(row, [&](int start, const uint16_t* pixels, int length) {
                rowOp(g_targetPixels + (line + start), pixels, length);
            });
        }
    });
}

void DrawLandTileArtPixels(std::span<const uint8_t> image, int32_t x, int32_t y, const Rect& clip,
                           bool grey) {
    if (image.size() < 2 * static_cast<size_t>(kLandArtPixels) ||
        (reinterpret_cast<uintptr_t>(image.data()) & 1) || !g_targetPixels) {
        return;
    }
    const auto* pixels = reinterpret_cast<const uint16_t*>(image.data());
    int first = clip.left > x ? clip.left - x : 0;
    int last = clip.right < x + kLandArtSize ? clip.right - x : kLandArtSize;
    if (first >= last)
        return;
    int top = clip.top > y ? clip.top - y : 0;
    int bottom = clip.bottom < y + kLandArtSize ? clip.bottom - y : kLandArtSize - 1;
    if (top >= bottom)
        return;
    const uint16_t* greyTable = GreyTable();
    for (int row = top; row < bottom; ++row) {
        const LandArtRow& r = kLandRows[row];
        int from = std::max<int>(r.start, first);
        int to = std::min<int>(r.end, last);
        if (to <= from)
            continue;
        const uint16_t* src = pixels + r.sourceOffset + (from - r.start);
        uint16_t* dst = g_targetPixels + (TargetIndex(x, y + row) + from);
        if (grey) {
            for (int i = 0; i < to - from; ++i)
                dst[i] = greyTable[src[i] & 0x7FFF];
        } else {
            CopyPixels(dst, src, to - from);
        }
    }
}

std::span<const uint8_t> GetArtPixels(uint32_t artId) {
    const ArtEntry* entry =
        artId < kStaticArtBase ? GetLandArtEntry(artId) : GetStaticArtEntry(artId - kStaticArtBase);
    if (entry)
        return entry->Bytes();
    // Land and static art share one index, numbered as the art ids are.
    if (IsIndexedEntryDamaged(DataFile::ArtIdx, DataFile::Art, artId))
        FileManager::ReportDamagedDataFile(
            "damaged-art", "\"art.mul\" or \"artidx.mul\"",
            "the index names pictures past the end of the art file",
            "some of the world's ground and objects cannot be drawn");
    return {};
}

std::span<const uint8_t> GetArtPixelsOrDefault(uint32_t artId) {
    auto pixels = GetArtPixels(artId & ~0x8000u);
    return pixels.empty() ? GetArtPixels(0) : pixels;
}

void DrawLandTileArt(uint32_t landArtId, int32_t x, int32_t y, const Rect& clip) {
    DrawLandTileArtPixels(GetArtPixelsOrDefault(landArtId), x, y, clip, false);
}

void DrawLandTileArtGrey(uint32_t landArtId, int32_t x, int32_t y, const Rect& clip) {
    DrawLandTileArtPixels(GetArtPixelsOrDefault(landArtId), x, y, clip, true);
}

bool ApplyServerArtRecord(std::span<const uint8_t> block, uint32_t artId, int32_t length,
                          int32_t extra) {
    if (artId > 0xFFFF)
        return false;
    bool land = artId < kStaticArtBase;
    if (length == -1) {
        WriteDataRecord(DataFile::ArtIdx, DataFile::Art, artId, extra, {});
    } else {
        size_t size = kLandRecordBytes;
        if (!land) {
            if (block.size() < 8)
                return false;
            uint32_t header;
            std::memcpy(&header, block.data(), 4);
            size = size_t{header} + 2 * size_t{ReadU16(block.data() + 6)} + 8;
        }
        // The sizes come from the server's own block: never write past what it sent.
        if (size > block.size())
            return false;
        WriteDataRecord(DataFile::ArtIdx, DataFile::Art, artId, extra, block.first(size));
    }
    if (land) {
        InvalidateLandTilesByGraphic(artId);
    } else {
        ReinsertObjectsByGraphic(artId - kStaticArtBase);
    }
    return true;
}
