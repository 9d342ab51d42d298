// The sound of a movie on the program's sound device: the decoder hands over stereo samples at
// the device's rate; they wait in a queue and go into a short looping ring as the mixer plays
// it, silence filling what the queue cannot. The ring is short so that the sound keeps close to
// the pictures.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "platform/sound_device.h"

namespace platform {

class MovieSound {
public:
    // About 190 ms at 44100 Hz.
    static constexpr uint32_t kRingBytes = 32768;

    // Null when the device has no room for the ring.
    static std::unique_ptr<MovieSound> Create(SoundDevice& device);
    ~MovieSound();
    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

    uint32_t SampleRate() const { return rate_; }
    // Interleaved left and right. Beyond two seconds waiting, the oldest samples are dropped.
    void Queue(std::span<const int16_t> stereo);
    // Moves what the ring has played on to the queue's next samples; the first call starts it.
    void Service();
    size_t QueuedFrames() const { return queue_.size() / 2; }
    const SoundBuffer& Buffer() const { return *buffer_; }

private:
    MovieSound(std::unique_ptr<SoundBuffer> buffer, uint32_t rate);
    void Fill(std::span<uint8_t> part);

    std::unique_ptr<SoundBuffer> buffer_;
    uint32_t rate_;
    std::deque<int16_t> queue_;
    int64_t writePosition_ = -1;
    bool started_ = false;
};

}  // namespace platform
