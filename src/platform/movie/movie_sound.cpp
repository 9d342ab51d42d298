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
    buffer_->Stop();
}

void MovieSound::Queue(std::span<const int16_t> stereo) {
    queue_.insert(queue_.end(), stereo.begin(), stereo.end() - (stereo.size() % 2));
    const size_t most = size_t{rate_} * 2 * 2;
    if (queue_.size() > most) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(queue_.size() - most));
    }
}

void MovieSound::Fill(std::span<uint8_t> part) {
    const size_t samples = std::min(part.size() / 2, queue_.size());
    for (size_t i = 0; i < samples; ++i) {
        const int16_t s = queue_[i];
        std::memcpy(part.data() + i * 2, &s, 2);
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<ptrdiff_t>(samples));
    std::memset(part.data() + samples * 2, 0, part.size() - samples * 2);
}

void MovieSound::Service() {
    if (!started_) {
        // The whole ring is free before it first plays.
        SoundRegion region;
        if (buffer_->Lock(0, kRingBytes, region)) {
            Fill(region.first);
            Fill(region.second);
            buffer_->Unlock(region);
        }
        writePosition_ = 0;
        buffer_->Play(true);
        started_ = true;
        return;
    }
    const uint32_t n = BytesToRefill(*buffer_, writePosition_);
    if (n == 0) {
        return;
    }
    const auto from = static_cast<uint32_t>(writePosition_);
    SoundRegion region;
    if (!buffer_->Lock(from, n, region)) {
        return;
    }
    Fill(region.first);
    Fill(region.second);
    buffer_->Unlock(region);
    writePosition_ = (from + n) % kRingBytes;
}

}  // namespace platform
