// Vector forms of the run-length blit of the commonest pixel operations. With AVX-512 (where
// the processor has it) plain copies, transparent copies and hues go in masked steps of up to
// 16 pixels: one masked load and store, hueing one 32-entry word permute, the transparent copy
// storing under the mask of its opaque pixels. The blends and transparent copies that read the
// destination go in 8-pixel vectors of the compiler's own vector types on every processor.
// A whole land diamond is copied row by row with each row's width known at compile time, in
// 32-byte moves where the processor has AVX2. Every pixel comes out as the plain row loops write
// it.
#pragma once

#include <cstddef>

#include "gfx/draw/pixel_ops.h"
#include "gfx/draw/static_image.h"

// Draws the window with a vector form of the operation; false (nothing drawn) when the
// operation has none.
bool BlitRunsVector(PixelOp op, const art_detail::StaticImage& img,
                    const art_detail::BlitWindow& window);

// Copies rows 0..42 of a land image whole to the target, row 0 at index `line` (column 0 of the
// diamond's square); false (nothing drawn) when the plain row loops are pinned.
bool CopyWholeLandTileVector(uint16_t* target, ptrdiff_t line, ptrdiff_t pitch,
                             const uint16_t* pixels);

// Which forms BlitRunsVector may use, so that tests reach each of them on any processor: all
// the processor has, only the ones every processor has, or none (the plain row loops).
enum class BlitFormsForTesting : uint8_t { Widest, Portable, Plain };
void PinBlitFormsForTesting(BlitFormsForTesting forms);
