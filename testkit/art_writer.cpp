/*
 * Encodes pictures as art records in memory. A land image is a bare stream of pixels whose row
 * lengths are implied by the diamond, while a static image needs a table of row offsets and runs
 * that skip transparent pixels. StaticArtFromPixels turns a plain grid into such runs, and
 * WriteStaticArt serialises them.
 */
#include "testkit/art_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> WriteLandArt(const std::function<uint16_t(int row, int index)>& pixel) {
    ByteWriter w;
    for (int row = 0; row < 44; ++row) {
        // Rows grow from 2 pixels to 44 at row 21, repeat 44 at row 22 and shrink back to 2.
        int n = row < 22 ? 2 * (row + 1) : 2 * (44 - row);
        for (int i = 0; i < n; ++i)
            w.U16LE(pixel(row, i));
    }
    return w.Take();
}

std::vector<uint8_t> WriteStaticArt(const StaticArt& art) {
    ByteWriter body;
    std::vector<uint16_t> offsets;
    for (int row = 0; row < art.height; ++row) {
        // Offsets count 16-bit words from the end of the offset table. If row 0 has one run of 3
        // pixels, row 1 starts at 2 + 3 + 2 = 7.
        offsets.push_back(static_cast<uint16_t>(body.Size() / 2));
        if (static_cast<size_t>(row) < art.rows.size()) {
            for (const ArtRun& run : art.rows[row]) {
                body.U16LE(run.skip).U16LE(static_cast<uint16_t>(run.pixels.size()));
                for (uint16_t p : run.pixels)
                    body.U16LE(p);
            }
        }
        // A row without runs, or missing from the rows, still gets this end mark.
        body.U16LE(0).U16LE(0);
    }
    ByteWriter w;
    w.U32LE(0x1234).U16LE(art.width).U16LE(art.height);
    for (uint16_t o : offsets)
        w.U16LE(o);
    w.Bytes(body.Data());
    return w.Take();
}

StaticArt StaticArtFromPixels(int width, int height, std::span<const uint16_t> pixels) {
    StaticArt art;
    art.width = static_cast<uint16_t>(width);
    art.height = static_cast<uint16_t>(height);
    for (int y = 0; y < height; ++y) {
        std::vector<ArtRun> runs;
        int end = 0;
        for (int x = 0; x < width;) {
            if (pixels[y * width + x] == 0) {
                ++x;
                continue;
            }
            ArtRun run;
            // The skip counts from the end of the previous run: 0 0 5 5 0 7 gives skip 2 with two
            // pixels, then skip 1 with one. Trailing zeros are not stored.
            run.skip = static_cast<uint16_t>(x - end);
            while (x < width && pixels[y * width + x] != 0)
                run.pixels.push_back(pixels[y * width + x++]);
            end = x;
            runs.push_back(std::move(run));
        }
        art.rows.push_back(std::move(runs));
    }
    return art;
}

}  // namespace testkit
