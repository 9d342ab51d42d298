// Decodes arbitrary bytes as an MPEG audio stream: the decoder must never read outside them,
// whatever their headers, side information and Huffman data say.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/mpeg/mpeg_audio_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that any read past it is caught.
    std::vector<uint8_t> stream(data, data + size);
    CMpegAudioDecoder decoder;
    if (decoder.Open(stream.data(), stream.size()) != 0) {
        return 0;
    }
    std::vector<uint8_t> pcm(static_cast<size_t>(decoder.PcmBytesPerFrame()));
    // Every frame moves on by its header and payload, so the data runs out; two more frames
    // decode past its end, then a rewind goes round once more.
    const uint64_t end = uint64_t{stream.size()} * 8;
    for (int pass = 0; pass < 2; ++pass) {
        int extra = 2;
        while (decoder.BitPosition() < end || extra-- > 0) {
            decoder.Read(pcm);
        }
        decoder.Rewind();
    }
    decoder.Close();
    return 0;
}
