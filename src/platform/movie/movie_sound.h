// The sound of a movie on the program's sound device: the decoder hands over stereo samples at
// the device's rate; they wait in a queue and go into a looping ring as the mixer makes room.
// It starts once a quarter of it can be filled, and is then kept at least an eighth full, with
// silence when the movie has no sound ready, so that the mixer never plays old samples again;
// beyond that only sound is written, which keeps it close to the pictures. As the library it
// stands in for, it can keep the ring filled from a thread of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>

#include "platform/feeder_thread.h"
#include "platform/sound_device.h"

namespace platform {

class MovieSound {
public:
    // About 370 ms at 44100 Hz.
    static constexpr uint32_t kRingBytes = 65536;
    static constexpr uint32_t kStartBytes = kRingBytes / 4;
    static constexpr uint32_t kLeastAheadBytes = kRingBytes / 8;

    // Null when the device has no room for the ring.
    static std::unique_ptr<MovieSound> Create(SoundDevice& device);
    ~MovieSound();
    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

    uint32_t SampleRate() const { return rate_; }
    // Services the ring every 15 ms until the sound goes. Without it the owner calls Service.
    void StartThread();

    // Interleaved left and right. Beyond two seconds waiting, the oldest samples are dropped.
    void Queue(std::span<const int16_t> stereo);
    // Moves queued samples into the room the ring has played.
    void Service();

private:
    MovieSound(std::unique_ptr<SoundBuffer> buffer, uint32_t rate);
    // Writes `bytes` from the write position: queued samples, then silence. Returns the bytes
    // of sound.
    uint32_t Write(uint32_t bytes);

    std::unique_ptr<SoundBuffer> buffer_;
    const uint32_t rate_;
    std::mutex lock_;  // guards everything below
    std::deque<int16_t> queue_;
    uint32_t writePosition_ = 0;
    bool started_ = false;
    FeederThread feeder_;  // last: it stops before the rest goes
};

}  // namespace platform
