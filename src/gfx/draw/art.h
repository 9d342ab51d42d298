// Art images of the art data file and the run-length blitters that draw them. Land images
// (ids below 0x4000) are 1012 pixels of a 44x44 diamond; static images are run-length rows:
// {u32 header, u16 width, u16 height, u16 row offsets[height]} then runs {skip, length, pixels}
// ended by a run of length 0. Every walk is bounded by the record and the image width: a row
// offset or run that points outside is treated as absent. Images are drawn in place.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/land_rows.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/draw/rect.h"

inline constexpr uint32_t kStaticArtBase = 0x4000;
const LandArtRow& GetLandArtRow(int y);

// The art record of an id: a land image below 0x4000, else static image id - 0x4000. Empty when
// absent. The bytes lie in the mapped data file and stay until it is rewritten.
std::span<const uint8_t> GetArtPixels(uint32_t artId);
// The id with bit 15 cleared, or art 0 when that is absent.
std::span<const uint8_t> GetArtPixelsOrDefault(uint32_t artId);

// The pixel of a static image at (x, y); 0 outside it, in a gap between runs, after the last
// run of its row, or for a damaged record.
uint16_t GetArtPixelAt(std::span<const uint8_t> image, int x, int y);
// Width and height of a static image record; false (and 0, 0) when its header does not fit.
bool GetStaticArtSize(std::span<const uint8_t> image, int& width, int& height);

// Where the run-length and land blitters write: first pixel and row pitch in pixels.
void SetBlitTarget(uint16_t* pixels, int32_t pitch);
// An index added to every pixel address of the target (0 after SetBlitTarget): the world view
// draws a rectangle after the circular buffer's wrap point from a base before the buffer's
// start, and only the index, never a pointer, lies outside the buffer.
void SetBlitBase(int32_t base);
int32_t GetBlitBase();
uint16_t* GetBlitTargetPixels();
int32_t GetBlitTargetPitch();

// Draws a static image with its top-left at (x, y) of the blit target inside the clip, one
// operation call per visible run piece.
void BlitRunLengthArt(PixelOperation op, std::span<const uint8_t> image, const Rect& clip,
                      int32_t x, int32_t y);
// The same without clipping: every run of every row, whole.
void BlitRunLengthRows(PixelOperation op, std::span<const uint8_t> image, int32_t x, int32_t y);

// Draws a land image as a diamond with its bounding square's top-left at (x, y) of the blit
// target, limited to the clip; grey replaces each pixel by its grey-table entry.
void DrawLandTileArtPixels(std::span<const uint8_t> image, int32_t x, int32_t y, const Rect& clip,
                           bool grey);
void DrawLandTileArt(uint32_t landArtId, int32_t x, int32_t y, const Rect& clip);
void DrawLandTileArtGrey(uint32_t landArtId, int32_t x, int32_t y, const Rect& clip);

// Writes an art record sent by the server (editing mode) into the art files and redraws what
// shows it. A length of -1 removes the record. False for an id above 0xFFFF, and for a block
// shorter than the record it describes (land 2048 bytes; static: its first u32 + 2 * its
// height + 8).
bool ApplyServerArtRecord(std::span<const uint8_t> block, uint32_t artId, int32_t length,
                          int32_t extra);
