/*
 * Sound records are laid out as a fixed name field followed by samples, and repeatable noise is
 * made to fill them.
 */
#include "testkit/sound_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> SoundRecordBytes(std::string_view name, std::span<const int16_t> samples) {
    ByteWriter w;
    w.FixedText(name, 40);
    for (int16_t s : samples) {
        w.U16LE(static_cast<uint16_t>(s));
    }
    return w.Take();
}

void AddSound(IndexedFileWriter& writer, uint32_t id, std::string_view name,
              std::span<const int16_t> samples) {
    writer.Add(id, SoundRecordBytes(name, samples));
}

std::vector<int16_t> NoiseBurst(size_t samples, int16_t amplitude, uint32_t seed) {
    std::vector<int16_t> out(samples);
    uint32_t state = seed * 2654435761u + 1;
    for (int16_t& s : out) {
        state = state * 1664525u + 1013904223u;
        // The upper half of the state is 0 to 65535, so the remainder is never negative: amplitude
        // 1000 gives 0 to 2000, shifted to -1000 to 1000.
        s = static_cast<int16_t>(static_cast<int32_t>(state >> 16) % (2 * amplitude + 1) -
                                 amplitude);
    }
    return out;
}

}  // namespace testkit
