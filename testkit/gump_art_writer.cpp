/*
 * Turns a pixel function into rows of equal-colour runs, then writes them as a little-endian row
 * table with the run data behind it.
 */
#include "testkit/gump_art_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> WriteGumpArt(const GumpArt& art) {
    ByteWriter w;
    size_t rows = art.rows.size();
    // The table's space is reserved first because a row's offset is known only once the rows
    // before it are written. With 2 rows the table takes 8 bytes, so row 0 gets offset 2.
    w.Zeros(4 * rows);
    for (size_t r = 0; r < rows; ++r) {
        w.PatchU32LE(4 * r, static_cast<uint32_t>(w.Size() / 4));
        for (const GumpRun& run : art.rows[r])
            w.U16LE(run.colour).U16LE(run.count);
    }
    return w.Take();
}

GumpArt GumpArtFromPixels(int width, int height,
                          const std::function<uint16_t(int x, int y)>& pixel) {
    GumpArt art;
    art.width = static_cast<uint16_t>(width);
    art.height = static_cast<uint16_t>(height);
    for (int y = 0; y < height; ++y) {
        std::vector<GumpRun> runs;
        for (int x = 0; x < width; ++x) {
            uint16_t c = pixel(x, y);
            if (!runs.empty() && runs.back().colour == c) {
                ++runs.back().count;
            } else {
                runs.push_back({c, 1});
            }
        }
        art.rows.push_back(std::move(runs));
    }
    return art;
}

}  // namespace testkit
