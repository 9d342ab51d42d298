// The sound device: our own software mixer of sound buffers, in place of DirectSound. Each buffer
// is a ring of 16-bit PCM with the controls the client relies on (volume and pan in hundredths of
// a decibel, frequency, looping, play and write positions, status); the device resamples every
// playing buffer to its output rate and mixes them into interleaved stereo. The system's audio
// output pulls that mix from its own thread; tests call Mix themselves and read the samples.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

// Volumes and pans are in hundredths of a decibel: 0 is full volume, -10000 is silence; a pan
// attenuates the channel it moves away from, -10000 leaving only the left, 10000 only the right.
inline constexpr int32_t kSoundVolumeMax = 0;
inline constexpr int32_t kSoundVolumeMin = -10000;
inline constexpr int32_t kSoundPanLeft = -10000;
inline constexpr int32_t kSoundPanRight = 10000;
// Frequency 0 means the buffer's own sample rate.
inline constexpr uint32_t kSoundFrequencyOriginal = 0;
inline constexpr uint32_t kSoundFrequencyMin = 100;
inline constexpr uint32_t kSoundFrequencyMax = 200000;

// Bits of SoundBuffer::GetStatus.
inline constexpr uint32_t kSoundStatusPlaying = 0x1;
inline constexpr uint32_t kSoundStatusLooping = 0x4;

// Signed 16-bit PCM, channels interleaved (left first).
struct SoundFormat {
    uint16_t channels = 1;  // 1 or 2
    uint32_t sampleRate = 22050;

    uint32_t BlockAlign() const { return channels * 2u; }
};

// The bytes of a lock: the part at the asked offset and, when the lock runs past the end of the
// ring, the part that wraps to its start (empty otherwise).
struct SoundRegion {
    std::span<uint8_t> first;
    std::span<uint8_t> second;
};

class SoundDevice;

// One ring of samples on a device. Every operation may be called from any thread; the mixer
// picks changes up at its next pull. A buffer must be destroyed before its device.
class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const SoundFormat& Format() const { return format_; }
    uint32_t Size() const { return static_cast<uint32_t>(ring_.size() * 2); }

    // Gives write access to `bytes` bytes from `offset`, split where the ring wraps. Fails when
    // the offset lies outside the ring or more bytes than the ring holds are asked for. Writing
    // between the play and the write position changes what may already be on its way out.
    // Should the play position reach the locked bytes before Unlock, the mixer passes over them
    // in silence rather than read them half written; a pull already reading some of them is
    // waited for. One lock at a time per buffer.
    bool Lock(uint32_t offset, uint32_t bytes, SoundRegion& region);
    // Hands the written bytes to the mixer.
    void Unlock(const SoundRegion& region);

    // Plays from the current position; a buffer that does not loop stops at its end and goes
    // back to position 0. Playing a playing buffer only changes its looping.
    void Play(bool looping);
    void Stop();
    uint32_t GetStatus() const;

    // The play position is where the mixer reads; data from there up to the write position is
    // already being mixed, so new data goes at or after the write position. Byte offsets.
    void GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    bool SetCurrentPosition(uint32_t offset);

    bool SetVolume(int32_t volume);
    int32_t GetVolume() const;
    bool SetPan(int32_t pan);
    int32_t GetPan() const;
    // 0 restores the buffer's own rate; otherwise kSoundFrequencyMin..kSoundFrequencyMax.
    bool SetFrequency(uint32_t frequency);
    // The rate the buffer plays at now.
    uint32_t GetFrequency() const;

private:
    friend class SoundDevice;
    SoundBuffer(SoundDevice& device, const SoundFormat& format, uint32_t bytes);

    uint32_t Frames() const { return static_cast<uint32_t>(ring_.size() / format_.channels); }
    uint32_t WriteLeadFrames() const;

    SoundDevice& device_;
    const SoundFormat format_;
    std::vector<int16_t> ring_;  // fixed for the buffer's life
    // Guarded by the device's lock:
    uint64_t position_ = 0;  // frames, 32.32 fixed point
    uint32_t epoch_ = 0;     // moves when the position is set, so a running pull does not undo it
    bool playing_ = false;
    bool looping_ = false;
    int32_t volume_ = kSoundVolumeMax;
    int32_t pan_ = 0;
    uint32_t frequency_ = kSoundFrequencyOriginal;
    uint32_t lockedFrom_ = 0;  // the frames under a lock
    uint32_t lockedFrames_ = 0;
    uint32_t mixFrom_ = 0;  // the frames the pull under way reads
    uint32_t mixFrames_ = 0;
};

// For a writer that streams into a looping buffer: the bytes it may fill now, from its write
// position up to the play position. A negative write position (nothing written yet) starts at
// the write cursor and is set to it.
uint32_t BytesToRefill(const SoundBuffer& buffer, int64_t& writePosition);

class SoundDevice {
public:
    static constexpr uint32_t kDefaultMaxBuffers = 32;
    // The mixer works through its output in chunks of this many frames.
    static constexpr uint32_t kChunkFrames = 512;

    // A device that nothing pulls: its owner calls Mix.
    explicit SoundDevice(uint32_t outputRate, uint32_t maxBuffers = kDefaultMaxBuffers);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // A device pulled by the system's default audio output; null when there is none.
    static std::unique_ptr<SoundDevice> OpenSystemOutput();

    uint32_t OutputRate() const { return outputRate_; }

    // A silent, stopped buffer at full volume, centred, at its own rate. Null for a format of
    // other than one or two channels, a rate outside the frequency range, a size that is not a
    // positive number of whole frames, or when the device already holds its most buffers.
    std::unique_ptr<SoundBuffer> CreateBuffer(const SoundFormat& format, uint32_t bytes);

    // Mixes every playing buffer into interleaved stereo samples and moves their play
    // positions on. Called by one thread at a time: the audio output's, or a test's.
    void Mix(std::span<int16_t> stereo);

private:
    friend class SoundBuffer;

    struct Voice {
        SoundBuffer* buffer;
        const int16_t* samples;
        uint32_t frames;
        uint16_t channels;
        bool looping;
        bool ended;
        uint32_t epoch;
        uint64_t position;
        uint64_t step;
        float gainLeft;
        float gainRight;
    };

    void MixChunk(int16_t* out, uint32_t frames);
    void Unregister(SoundBuffer* buffer);
    void CloseSystemOutput();

    uint32_t outputRate_;
    const uint32_t maxBuffers_;
    uint32_t systemOutput_ = 0;  // the audio output that pulls this device, 0 for none

    mutable std::mutex lock_;
    std::condition_variable mixDone_;
    std::vector<SoundBuffer*> buffers_;  // guarded by lock_; capacity maxBuffers_
    bool mixing_ = false;                // guarded by lock_; buffers stay alive while it is set

    // Used only by the thread inside Mix; sized once so that a pull never allocates.
    std::vector<Voice> voices_;
    std::vector<float> accumulator_;
};

}  // namespace platform
