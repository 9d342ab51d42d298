// Vector forms of the run-length blit of the commonest pixel operations. With AVX-512 (where
// the processor has it) plain copies, transparent copies and hues go in masked steps of up to
// 16 pixels: one masked load and store, hueing one 32-entry word permute, the transparent copy
// storing under the mask of its opaque pixels. The blends and transparent copies that read the
// destination go in 8-pixel vectors of the compiler's own vector types on every processor.
// Every pixel comes out as the plain row loops write it.
#pragma once

#include "gfx/draw/pixel_ops.h"
#include "gfx/draw/static_image.h"

// Draws the window with a vector form of the operation; false (nothing drawn) when the
// operation has none.
bool BlitRunsVector(PixelOp op, const art_detail::StaticImage& img,
                    const art_detail::BlitWindow& window);

// Which forms BlitRunsVector may use, so that tests reach each of them on any processor: all
// the processor has, only the ones every processor has, or none (the plain row loops).
enum class BlitFormsForTesting : uint8_t { Widest, Portable, Plain };
void PinBlitFormsForTesting(BlitFormsForTesting forms);
