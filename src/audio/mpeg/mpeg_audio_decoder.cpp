/*
 * Decodes an MPEG audio stream held in memory into interleaved 16-bit PCM, one frame at a time as
 * Read asks for bytes. Open parses the first header, fixes the output format from it and rewinds,
 * so that frame is parsed again when it is decoded. DecodeFrame then reads a header, copies the
 * payload into a padded buffer, runs the decoder for the layer and interleaves planes_ into pcm_.
 * Positions in the stream are counted in bits, while pcm_read_position_ counts bytes of the
 * current PCM frame already handed out.
 */
#include "audio/mpeg/mpeg_audio_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "audio/mpeg/mpeg_header.h"

static_assert(std::endian::native == std::endian::little,
              "PCM is handed out as little-endian samples straight from memory");

namespace {

// Samples per channel that the analysis and synthesis filters delay the signal by, skipped at
// the start of a stream.
int32_t DecoderDelaySamples(int32_t layer) {
    switch (layer) {
        case 1:
            return 545;
        case 2:
            return 481;
        default:
            return 1105;
    }
}

}  // namespace

CMpegAudioDecoder::CMpegAudioDecoder() = default;

CMpegAudioDecoder::~CMpegAudioDecoder() = default;

uint32_t CMpegAudioDecoder::DataByte(uint64_t offset) const {
    // Bytes past the end read as zero, so a header can be fetched at any position without a bounds
    // check by the caller.
    return offset < size_ ? data_[offset] : 0;
}

int32_t CMpegAudioDecoder::ParseHeader(uint32_t h) {
    // All twelve sync bits must be set. This and the next two early returns come before any field
    // is written, so a rejected header leaves the previous frame's parameters in force.
    if ((h >> 20) != 0xFFF) {
        return kNoSync;
    }
    int32_t layer_bits = (h >> 17) & 3;
    int32_t bitrate_index = (h >> 12) & 15;
    int32_t rate_bits = (h >> 10) & 3;
    if (layer_bits == 0 || bitrate_index == 15 || rate_bits == 3) {
        return kForbiddenValue;
    }
    bool lsf = ((h >> 19) & 1) == 0;
    int32_t layer = 4 - layer_bits;
    // MPEG-2 rates follow the three MPEG-1 rates, giving the 0..5 index that BandEdgesFor also
    // uses.
    int32_t rate_index = rate_bits + (lsf ? 3 : 0);
    int32_t mode = (h >> 6) & 3;
    int32_t channels = mode == 3 ? 1 : 2;
    // The output format is fixed by the first header. A later header may change the channel
    // mode, as a stream may; one that changes the version, layer or rate is damage, and the
    // frame is decoded with the parameters in force.
    if (stream_ready_ && (lsf != lsf_ || layer != layer_ || rate_index != sample_rate_index_)) {
        return kFormatChange;
    }
    lsf_ = lsf;
    layer_ = layer;
    protection_bit_ = (h >> 16) & 1;
    bitrate_index_ = bitrate_index;
    sample_rate_index_ = rate_index;
    padding_ = (h >> 9) & 1;
    mode_ = mode;
    mode_extension_ = (h >> 4) & 3;
    copyright_ = (h >> 3) & 1;
    original_ = (h >> 2) & 1;
    channels_ = channels;
    granules_ = lsf ? 1 : 2;
    sample_rate_ = mpeg::SampleRateHz(rate_index);
    output_sample_rate_ = sample_rate_;
    // The header fields are already stored by now, but bitrate_ and payload_size_ keep their
    // earlier values.
    if (bitrate_index == 0) {
        return kFreeFormat;
    }
    bitrate_ = mpeg::BitrateKbps(lsf, layer, bitrate_index);
    payload_size_ = std::max(0, mpeg::PayloadSize(lsf, layer, bitrate_, sample_rate_, padding_));
    return kHeaderOk;
}

int32_t CMpegAudioDecoder::ReadFirstHeader() {
    uint32_t h = DataByte(0) << 24 | DataByte(1) << 16 | DataByte(2) << 8 | DataByte(3);
    return ParseHeader(h);
}

void CMpegAudioDecoder::ReadNextHeader() {
    uint64_t at = next_frame_position_ / 8;
    uint32_t h =
        DataByte(at) << 24 | DataByte(at + 1) << 16 | DataByte(at + 2) << 8 | DataByte(at + 3);
    // payload_size_ excludes the four header bytes. With a payload of 413 bytes at position 0, the
    // payload starts at bit 32 and the next frame at bit 3336, which is byte 417.
    bit_position_ = next_frame_position_ + 32;
    // Only a forbidden value ends the data. After the other failures decoding goes on with the
    // last payload size.
    if (ParseHeader(h) == kForbiddenValue) {
        EndData();
        return;
    }
    next_frame_position_ = bit_position_ + static_cast<uint64_t>(payload_size_) * 8;
}

void CMpegAudioDecoder::EndData() {
    uint64_t end = static_cast<uint64_t>(size_) * 8;
    // Both positions land at or beyond the end, so LoadFrame finds nothing to copy and fills the
    // frame with zeros. The maximum keeps the position from moving backwards.
    bit_position_ = std::max(bit_position_, end);
    next_frame_position_ = bit_position_;
}

void CMpegAudioDecoder::InitStream() {
    output_channels_ = channels_;
    frame_channels_ = channels_;
    // Two bytes for each of 384 samples in Layer I, or 1152 in the others, per channel. MPEG-2
    // Layer III has one granule and so half of that: 2304 bytes in stereo instead of 4608.
    pcm_bytes_per_full_frame_ = channels_ * (layer_ == 1 ? 768 : 2304);
    pcm_bytes_per_frame_ = pcm_bytes_per_full_frame_ / (lsf_ && layer_ == 3 ? 2 : 1);
    granules_ = lsf_ ? 1 : 2;
    if (layer_ == 3) {
        // A reservoir left by an earlier stream must not feed this one's first frames.
        frame_start_ = 0;
        reservoir_bytes_ = 0;
        reservoir_bit_ = 0;
        std::memset(overlap_, 0, sizeof(overlap_));
        overlap_subbands_[0] = overlap_subbands_[1] = 32;
    }
    stream_ready_ = true;
}

int32_t CMpegAudioDecoder::Open(const uint8_t* data, size_t size) {
    Close();
    // The pointer is kept and not copied, so the data must outlive decoding.
    data_ = data;
    size_ = data ? size : 0;
    // Must be cleared before the header is parsed, or a stream in another format would be refused
    // as a format change.
    stream_ready_ = false;
    if (ReadFirstHeader() != kHeaderOk) {
        return -1;
    }
    open_ = true;
    for (int ch = 0; ch < 2; ++ch) {
        float_synthesis_[ch].Reset();
        fixed_synthesis_[ch].Reset();
    }
    started_ = false;
    InitStream();
    Rewind();
    return 0;
}

void CMpegAudioDecoder::Rewind() {
    // Marks the PCM buffer as used up so that the next Read decodes a frame. It needs the frame
    // size that InitStream sets.
    pcm_read_position_ = pcm_bytes_per_frame_;
    bit_position_ = 0;
    next_frame_position_ = 0;
}

int32_t CMpegAudioDecoder::Close() {
    open_ = false;
    return 0;
}

void CMpegAudioDecoder::LoadFrame(int32_t bytes) {
    uint64_t start = bit_position_ / 8;
    // The cap leaves at least eight zero bytes after the payload.
    size_t wanted = std::min(static_cast<size_t>(bytes), sizeof(frame_) - 8);
    size_t have = start < size_ ? std::min(wanted, size_ - static_cast<size_t>(start)) : 0;
    if (have) {
        std::memcpy(frame_, data_ + start, have);
    }
    // Clears the rest of the buffer so that a short or truncated payload is followed by zeros, not
    // by remains of the previous frame.
    std::memset(frame_ + have, 0, sizeof(frame_) - have);
    bits_ = mpeg::BitCursor(frame_, 0);
}

void CMpegAudioDecoder::DecodeFrame() {
    ReadNextHeader();
    if (channels_ != frame_channels_) {
        FollowChannelChange();
    }
    LoadFrame(payload_size_);
    // A zero bit means a 16-bit checksum precedes the audio data; it is stepped over without being
    // verified.
    if (protection_bit_ == 0) {
        bits_.Skip(16);
    }
    switch (layer_) {
        case 1:
            DecodeLayer1();
            break;
        case 2:
            DecodeLayer2();
            break;
        case 3:
            DecodeLayer3();
            break;
        default:
            break;
    }
    Interleave();
    // The next frame starts where its header arithmetic put it, however many bits the layer
    // decoder consumed.
    bit_position_ = next_frame_position_;
}

void CMpegAudioDecoder::FollowChannelChange() {
    // After single-channel frames both outputs carried channel 0, so the second channel goes
    // on from channel 0's filter state rather than from what it held before them.
    if (channels_ == 2) {
        float_synthesis_[1] = float_synthesis_[0];
        fixed_synthesis_[1] = fixed_synthesis_[0];
        std::memcpy(overlap_[1], overlap_[0], sizeof(overlap_[1]));
        overlap_subbands_[1] = overlap_subbands_[0];
    }
    frame_channels_ = channels_;
}

void CMpegAudioDecoder::Interleave() {
    // Sized by the output channels fixed at Open, not by channels_, which can change with each
    // frame.
    const int32_t samples = pcm_bytes_per_frame_ / 2 / output_channels_;
    if (output_channels_ == 1) {
        if (channels_ == 1) {
            std::memcpy(pcm_, planes_[0], static_cast<size_t>(samples) * 2);
            return;
        }
        // A two-channel frame in a single-channel stream: the mean of both.
        for (int32_t i = 0; i < samples; ++i) {
            // The sum is formed in int and cannot overflow; the division rounds toward zero, so -3
            // and 0 give -1.
            pcm_[i] = static_cast<int16_t>((planes_[0][i] + planes_[1][i]) / 2);
        }
        return;
    }
    // A single-channel frame in a two-channel stream goes to both.
    const int16_t* right = channels_ == 2 ? planes_[1] : planes_[0];
    int32_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= samples; i += 8) {
        // The aligned loads need both planes on 16-byte boundaries; pcm_ is written with unaligned
        // stores.
        __m128i l = _mm_load_si128(reinterpret_cast<const __m128i*>(planes_[0] + i));
        __m128i r = _mm_load_si128(reinterpret_cast<const __m128i*>(right + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pcm_ + 2 * i), _mm_unpacklo_epi16(l, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pcm_ + 2 * i + 8), _mm_unpackhi_epi16(l, r));
    }
#endif
    for (; i < samples; ++i) {
        pcm_[2 * i] = planes_[0][i];
        pcm_[2 * i + 1] = right[i];
    }
}

size_t CMpegAudioDecoder::Read(std::span<uint8_t> buffer) {
    if (!open_ || pcm_bytes_per_frame_ <= 0) {
        return 0;
    }
    const auto* pcm = reinterpret_cast<const uint8_t*>(pcm_);
    size_t done = 0;
    while (done < buffer.size()) {
        if (pcm_read_position_ >= pcm_bytes_per_frame_) {
            DecodeFrame();
            pcm_read_position_ = 0;
            if (!started_) {
                started_ = true;
                // Skip in bytes, 16 bits per sample. Stereo MPEG-1 Layer III skips 4420 of the
                // first 4608 bytes. In MPEG-2 a frame has 2304 bytes, so the first is dropped
                // whole and reading starts at byte 2116 of the second.
                int32_t skip = output_channels_ * 2 * DecoderDelaySamples(layer_);
                while (skip > pcm_bytes_per_frame_) {
                    DecodeFrame();
                    skip -= pcm_bytes_per_frame_;
                }
                pcm_read_position_ = skip;
                continue;
            }
        }
        // A frame may be split over several calls, with pcm_read_position_ carrying the remainder.
        // The loop has no exit at the end of the data, so an open stream fills the whole buffer.
        size_t n = std::min(buffer.size() - done,
                            static_cast<size_t>(pcm_bytes_per_frame_ - pcm_read_position_));
        std::memcpy(buffer.data() + done, pcm + pcm_read_position_, n);
        done += n;
        pcm_read_position_ += static_cast<int32_t>(n);
    }
    return done;
}
