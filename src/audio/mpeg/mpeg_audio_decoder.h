// Decodes an MPEG-1 or MPEG-2 (lower sampling frequencies) audio stream of layer I, II or III
// that lies whole in memory into signed 16-bit PCM at the stream's own rate, frame by frame,
// channels interleaved. The decoder keeps the stream's size and reads zeros past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/mpeg/mpeg_bits.h"
#include "audio/mpeg/synthesis.h"

class CMpegAudioDecoder {
public:
    CMpegAudioDecoder();
    virtual ~CMpegAudioDecoder();
    CMpegAudioDecoder(const CMpegAudioDecoder&) = delete;
    CMpegAudioDecoder& operator=(const CMpegAudioDecoder&) = delete;

    // Takes the 32 bits at the next frame position as a header, parses them and moves past
    // them; the next frame starts one payload further on.
    virtual void ReadNextHeader();
    // Parses the first four bytes of the data as a header: 0, or negative when refused.
    virtual int32_t ReadFirstHeader();

    // 0, or -1 when the data does not start with a usable header. The data must outlive the
    // decoder's use of it.
    int32_t Open(const uint8_t* data, size_t size);
    // Back to the first frame. The filter and reservoir state stay, so a looping track goes on
    // seamlessly, and no decoder delay is skipped again.
    void Rewind();
    // Fills the whole buffer with PCM bytes (past the end of the data: near silence) and returns
    // its size; 0 when not open. The caller ends the stream by the bit position.
    size_t Read(std::span<uint8_t> buffer);
    int32_t Close();

    bool IsOpen() const { return open_; }
    int32_t SampleRate() const { return sample_rate_; }
    int32_t OutputSampleRate() const { return output_sample_rate_; }
    // Channels of the output, fixed by the first header (frames of the other mode are
    // duplicated or mixed down to it).
    int32_t Channels() const { return output_channels_; }
    int32_t Layer() const { return layer_; }
    bool IsLsf() const { return lsf_; }
    int32_t BitrateKbps() const { return bitrate_; }
    int32_t PcmBytesPerFrame() const { return pcm_bytes_per_frame_; }
    int32_t PayloadSize() const { return payload_size_; }
    // Read position in bits from the start of the data; at or past size * 8 the data is done.
    uint64_t BitPosition() const { return bit_position_; }

    // Parse results of a header word.
    static constexpr int32_t kHeaderOk = 0;
    static constexpr int32_t kNoSync = -1;
    static constexpr int32_t kForbiddenValue = -2;  // bitrate 15, sample rate 3 or layer 00
    static constexpr int32_t kFreeFormat = -3;
    static constexpr int32_t kFormatChange = -4;  // a later header changes what the stream is

private:
    struct Granule {
        uint16_t part2_3_length;
        uint16_t big_values;
        uint16_t global_gain;
        uint16_t scalefac_compress;
        uint8_t window_switching;
        uint8_t block_type;
        uint8_t mixed_block;
        uint8_t table_select[3];
        uint8_t subblock_gain[3];
        uint8_t region0_count;
        uint8_t region1_count;
        uint8_t preflag;
        uint8_t scalefac_scale;
        uint8_t count1_table;
    };
    struct ScaleFactors {
        uint8_t long_sf[22];
        uint8_t short_sf[13][3];
        // Largest value of each band's field: that value marks an illegal intensity position.
        uint8_t long_max[22];
        uint8_t short_max[13];
    };

    int32_t ParseHeader(uint32_t header);
    void InitStream();
    void DecodeFrame();
    uint32_t DataByte(uint64_t offset) const;
    void LoadFrame(int32_t bytes);
    void EndData();
    void FollowChannelChange();
    void Interleave();

    void DecodeLayer1();
    void DecodeLayer2();

    void DecodeLayer3();
    void ReadSideInfo();
    // Appends the frame's main data to the reservoir and moves the reader to where the
    // frame's own begins; false when that lies before the data the reservoir holds.
    bool AppendMainData();
    void SilenceLayer3Frame();
    void ReadScaleFactors(int32_t gr, int32_t ch, mpeg::BitCursor& bits);
    int32_t DecodeSpectrum(const Granule& g, mpeg::BitCursor& bits, uint32_t end, int32_t* values);
    void Requantize(int32_t gr, int32_t ch, const int32_t* values, int32_t count, float* xr);
    void StereoProcess(int32_t gr);
    void IntensityBand(int32_t gr, float* left, float* right, int32_t start, int32_t width,
                       int32_t pos, int32_t max);
    void Reorder(int32_t ch, const Granule& g, float* xr);
    void HybridSynthesis(int32_t gr, int32_t ch, float* xr);

    // The stream.
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    uint64_t bit_position_ = 0;
    uint64_t next_frame_position_ = 0;
    bool open_ = false;
    bool started_ = false;
    bool stream_ready_ = false;

    // The last parsed header.
    bool lsf_ = false;
    int32_t layer_ = 0;
    int32_t protection_bit_ = 1;
    int32_t bitrate_index_ = 0;
    int32_t sample_rate_index_ = 0;
    int32_t padding_ = 0;
    int32_t mode_ = 0;
    int32_t mode_extension_ = 0;
    int32_t copyright_ = 0;
    int32_t original_ = 0;
    int32_t channels_ = 0;  // of the current frame
    int32_t granules_ = 0;
    int32_t sample_rate_ = 0;
    int32_t output_sample_rate_ = 0;
    int32_t bitrate_ = 0;
    int32_t payload_size_ = 0;

    // Output.
    int32_t output_channels_ = 0;
    int32_t frame_channels_ = 0;  // of the last decoded frame
    int32_t pcm_bytes_per_full_frame_ = 0;
    int32_t pcm_bytes_per_frame_ = 0;
    int32_t pcm_read_position_ = 0;
    int16_t pcm_[2 * 1152] = {};
    // Each channel's samples of the frame, interleaved into the PCM frame at its end.
    alignas(16) int16_t planes_[2][1152] = {};

    // The current frame's bytes after its header, zeros past them: room for all that a
    // damaged layer II frame can ask for, plus the bit cursor's look-ahead.
    uint8_t frame_[4608 + 8] = {};
    mpeg::BitCursor bits_;

    mpeg::FloatSynthesis float_synthesis_[2];
    mpeg::FixedSynthesis fixed_synthesis_[2];

    // Layer III. The reservoir keeps every byte twice, 4096 apart, so that the main data of a
    // granule can be read as one run from any starting byte.
    uint8_t reservoir_[2 * 4096 + 8] = {};
    int64_t reservoir_bytes_ = 0;
    int64_t reservoir_bit_ = 0;
    int64_t frame_start_ = 0;
    int32_t main_data_begin_ = 0;
    uint8_t scfsi_[2][4] = {};
    Granule granules_info_[2][2] = {};
    ScaleFactors scale_factors_[2][2] = {};
    int32_t nonzero_[2] = {};
    alignas(16) float xr_[2][576] = {};
    alignas(16) float overlap_[2][576] = {};
    int32_t overlap_subbands_[2] = {};
};
