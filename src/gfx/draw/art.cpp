/*
 * Finds art records by id and draws them into one 16-bit target, land images as a diamond of rows
 * and static images as run-length rows. The target's pixels, pitch and base index are state shared
 * by the blitters, so SetBlitTarget has to run before anything is drawn; with no target the
 * blitters return at once. Static images are parsed afresh on every call, cut to a window in image
 * coordinates and handed to a vector routine or a row loop. Records sent by the server take the
 * other direction: they are measured, written to the art files, and then whatever shows that id is
 * refreshed.
 */
#include "gfx/draw/art.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "app/data/anim_data.h"
#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "gfx/draw/palette.h"
#include "gfx/draw/static_image.h"
#include "gfx/draw/vector_blit.h"
#include "gfx/world/world_grid.h"

static_assert(std::endian::native == std::endian::little, "images are used in place");

namespace {

// What the server sends for a land id: the image and padding to a whole block.
constexpr size_t kLandRecordBytes = 2048;

uint16_t* g_targetPixels = nullptr;
int32_t g_targetPitch = 0;
// Signed, because the base may lie before the first pixel of the target; only the sum with a row
// and column has to land inside it.
ptrdiff_t g_targetBase = 0;

using art_detail::BlitWindow;
using art_detail::kLandRows;
using art_detail::ReadU16;
using art_detail::StaticImage;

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
    // The walk passes each run with its starting column, so a run at column 5 of length 3 answers
    // x 5 to 7, and x = 6 reads its pixel 1. Nothing matches in a gap, which leaves found at 0.
    img.ForEachRun(y, [&](int start, const uint16_t* pixels, int length) {
        if (x >= start && x < start + length)
            found = pixels[x - start];
    });
    return found;
}

namespace {

// The index of target pixel (x, y) from the target's first pixel.
ptrdiff_t TargetIndex(int32_t x, int32_t y) {
    // The row is widened before the multiplication. With base -100 and pitch 640, pixel (5, 2) has
    // index -100 + 1280 + 5 = 1185.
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
    // A base belongs to one target, so SetBlitBase must be called after this function, not before
    // it.
    g_targetBase = 0;
}

uint16_t* GetBlitTargetPixels() {
    return g_targetPixels;
}
int32_t GetBlitTargetPitch() {
    return g_targetPitch;
}

namespace {

// Draws the window with the vector form of a built-in operation where there is one, else
// through the operation's own row loop.
void BlitWindowRuns(PixelOperation op, const StaticImage& img, const BlitWindow& window) {
    if (const PixelOp* builtIn = op.BuiltIn(); builtIn && BlitRunsVector(*builtIn, img, window))
        return;
    op.Visit([&](auto rowOp) { art_detail::BlitRuns(img, window, rowOp); });
}

}  // namespace

void BlitRunLengthArt(PixelOperation op, std::span<const uint8_t> image, const Rect& clip,
                      int32_t x, int32_t y) {
    StaticImage img = StaticImage::Parse(image);
    if (!img.IsValid() || !g_targetPixels)
        return;
    // The window is in image coordinates with exclusive ends. An image 44 wide at x = -10 under a
    // clip from 0 to 20 gives first = 10 and last = 30, so columns 10 to 29 are drawn.
    int first = clip.left > x ? clip.left - x : 0;
    int last = clip.right < x + img.width ? clip.right - x : img.width;
    if (first >= last)
        return;
    int top = clip.top > y ? clip.top - y : 0;
    int bottom = clip.bottom < y + img.height ? clip.bottom - y : img.height;
    if (top >= bottom)
        return;
    // The start index already includes the rows cut at the top but not the columns cut at the
    // left, because runs are placed by their column in the whole image.
    BlitWindowRuns(
        op, img,
        {g_targetPixels, TargetIndex(x, y + top), g_targetPitch, first, last, top, bottom});
}

// Neither the position nor the target's size is checked here, so the caller must know that the
// whole image lies inside the target.
void BlitRunLengthRows(PixelOperation op, std::span<const uint8_t> image, int32_t x, int32_t y) {
    StaticImage img = StaticImage::Parse(image);
    if (!img.IsValid() || !g_targetPixels)
        return;
    BlitWindowRuns(op, img,
                   {g_targetPixels, TargetIndex(x, y), g_targetPitch, 0, img.width, 0, img.height});
}

void DrawLandTileArtPixels(std::span<const uint8_t> image, int32_t x, int32_t y, const Rect& clip,
                           bool grey) {
    // The pixels are read in place as 16-bit values, so the record must hold the full diamond and
    // start at an even address.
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
    // The vector copy handles only a plain tile that the clip leaves uncut. When it returns false,
    // the row loop below draws the tile instead.
    if (!grey && first == 0 && last == kLandArtSize && top == 0 && bottom == kLandArtSize - 1) {
        if (CopyWholeLandTileVector(g_targetPixels, TargetIndex(x, y), g_targetPitch, pixels))
            return;
    }
    const uint16_t* greyTable = GreyTable();
    for (int row = top; row < bottom; ++row) {
        const LandArtRow& r = kLandRows[row];
        // Cuts the diamond's own span in this row by the clip. A row spanning 21 to 23 with first
        // = 22 keeps one pixel, column 22, and a row wholly outside gives to <= from.
        int from = std::max<int>(r.start, first);
        int to = std::min<int>(r.end, last);
        if (to <= from)
            continue;
        // The image stores only the pixels inside the diamond, packed row after row, so columns
        // cut at the left are skipped from the row's own start.
        const uint16_t* src = pixels + r.sourceOffset + (from - r.start);
        uint16_t* dst = g_targetPixels + (TargetIndex(x, y + row) + from);
        if (grey) {
            // Masking off bit 15 keeps the table index within 0 to 32767.
            for (int i = 0; i < to - from; ++i)
                dst[i] = greyTable[src[i] & 0x7FFF];
        } else {
            CopyPixels(dst, src, to - from);
        }
    }
}

std::span<const uint8_t> GetArtPixels(uint32_t artId) {
    // Static entries are numbered from 0 in their own lookup, so id 0x4005 asks for static entry
    // 5. The damage check below uses the unshifted id.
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
    // When art 0 is absent too the span stays empty, and DrawLandTileArtPixels then draws nothing
    // because of its size check.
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
    // Only the value -1 has a meaning here; for other lengths the size comes from the block
    // itself.
    if (length == -1) {
        WriteDataRecord(DataFile::ArtIdx, DataFile::Art, artId, extra, {});
    } else {
        size_t size = kLandRecordBytes;
        if (!land) {
            // The first u32 and the height at byte 6 are read below, so the eight fixed bytes must
            // be present first.
            if (block.size() < 8)
                return false;
            uint32_t header;
            std::memcpy(&header, block.data(), 4);
            // A first value of 100 and a height of 20 give 100 + 40 + 8 = 148 bytes.
            size = size_t{header} + 2 * size_t{ReadU16(block.data() + 6)} + 8;
        }
        // The sizes come from the server's own block: never write past what it sent.
        if (size > block.size())
            return false;
        WriteDataRecord(DataFile::ArtIdx, DataFile::Art, artId, extra, block.first(size));
    }
    // This follows the write so that what is redrawn finds the new record. Land is looked up by
    // the art id, objects by the static number.
    if (land) {
        InvalidateLandTilesByGraphic(artId);
    } else {
        ReinsertObjectsByGraphic(artId - kStaticArtBase);
    }
    return true;
}
