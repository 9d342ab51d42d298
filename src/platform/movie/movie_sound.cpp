/*
 * Carries decoded samples from a queue into a looping device buffer, with one lock over the state
 * that Queue and Service share. Service, run by the feeder thread or by the owner, first waits for
 * enough sound to start playback. After that it compares the play position with its own write
 * position, fills the free room with queued sound, and adds silence if too little lies ahead.
 */
#include "platform/movie/movie_sound.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::unique_ptr<MovieSound> MovieSound::Create(SoundDevice& device) {
    auto buffer = device.CreateBuffer({2, device.OutputRate()}, kRingBytes);
    if (!buffer) {
        return nullptr;
    }
    return std::unique_ptr<MovieSound>(new MovieSound(std::move(buffer), device.OutputRate()));
}

MovieSound::MovieSound(std::unique_ptr<SoundBuffer> buffer, uint32_t rate)
    : buffer_(std::move(buffer)), rate_(rate) {}

MovieSound::~MovieSound() {
    // The feeder goes first, because its Service calls use the buffer.
    feeder_.Stop();
    buffer_->Stop();
}

void MovieSound::StartThread() {
    feeder_.Start(std::chrono::milliseconds(15), [this] { Service(); });
}

void MovieSound::Queue(std::span<const int16_t> stereo) {
    std::lock_guard guard(lock_);
    // An odd last sample is dropped, so left and right stay paired in the queue.
    queue_.insert(queue_.end(), stereo.begin(), stereo.end() - (stereo.size() % 2));
    // Samples, not bytes: rate times two channels times two seconds, 176400 at 44100 Hz. The
    // number is even, so trimming removes whole pairs.
    const size_t most = size_t{rate_} * 2 * 2;
    if (queue_.size() > most) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(queue_.size() - most));
    }
}

uint32_t MovieSound::Write(uint32_t bytes) {
    SoundRegion region;
    // The caller holds lock_. When the buffer cannot be locked, the queue and the write position
    // stay as they were.
    if (bytes == 0 || !buffer_->Lock(writePosition_, bytes, region)) {
        return 0;
    }
    uint32_t sound = 0;
    // A write that runs past the ring's end comes as two parts; the queue continues from the first
    // into the second.
    for (std::span<uint8_t> part : {region.first, region.second}) {
        const size_t samples = std::min(part.size() / 2, queue_.size());
        for (size_t i = 0; i < samples; ++i) {
            const int16_t s = queue_[i];
            std::memcpy(part.data() + i * 2, &s, 2);
        }
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(samples));
        std::memset(part.data() + samples * 2, 0, part.size() - samples * 2);
        sound += static_cast<uint32_t>(samples * 2);
    }
    buffer_->Unlock(region);
    writePosition_ = (writePosition_ + bytes) % kRingBytes;
    return sound;
}

void MovieSound::Service() {
    std::lock_guard guard(lock_);
    const auto queuedBytes = [this] {
        return static_cast<uint32_t>(std::min<size_t>(queue_.size() * 2, kRingBytes));
    };
    if (!started_) {
        if (queuedBytes() < kStartBytes) {
            return;
        }
        // Nothing plays yet: the whole ring is room (but a frame, so that a full ring is never
        // taken for an empty one).
        Write(std::min(queuedBytes(), kRingBytes - 4) & ~3u);
        buffer_->Play(true);
        started_ = true;
        return;
    }
    uint32_t play = 0, write = 0;
    buffer_->GetCurrentPosition(&play, &write);
    // The bytes not yet played lie from the play position up to ours.
    const uint32_t ahead = (writePosition_ + kRingBytes - play) % kRingBytes;
    // One frame stays free, since a completely full ring would give an ahead of 0.
    const uint32_t room = kRingBytes - ahead - 4;
    const uint32_t sound = std::min(room, queuedBytes()) & ~3u;
    Write(sound);
    // Here the queue has been emptied, so this write is pure silence: 2000 ahead plus 1000 of
    // sound gets 5192 more bytes to reach 8192.
    if (ahead + sound < kLeastAheadBytes) {
        Write(kLeastAheadBytes - ahead - sound);
    }
}

}  // namespace platform
