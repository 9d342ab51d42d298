// The run-length blit of the commonest pixel operations with AVX-512 masked rows, where the
// processor has it: a run goes in steps of up to 16 pixels, each one masked load and one masked
// store; hueing is one 32-entry word permute, and the transparent copy stores under the mask of
// its opaque pixels.
// Every pixel comes out as the plain row loops write it. Operations that read the destination
// keep their plain loops: a masked load of it spans the next runs' places and waits for the
// stores just made there.
#pragma once

#include "gfx/draw/pixel_ops.h"
#include "gfx/draw/static_image.h"

// Draws the window with a vector form of the operation; false (nothing drawn) when the
// operation has none or the processor lacks the instructions.
bool BlitRunsVector(PixelOp op, const art_detail::StaticImage& img,
                    const art_detail::BlitWindow& window);

// While set, BlitRunsVector draws nothing and returns false, so that tests reach the plain
// row loops on any processor.
void PinPlainBlitsForTesting(bool pin);
