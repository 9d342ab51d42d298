/*
 * Plays music out of a ring on the sound device and steps its fades. Opening checks the source's
 * format, makes the ring and starts it, and takes the source last, so servicing does nothing
 * before that. A service pass works out how much has been played, refills that part from the
 * source or with silence, then sets the volume for the current fade state. A true result means the
 * stream is over, and the caller is to drop it.
 */
#include "audio/music_stream.h"

#include <algorithm>
#include <cstring>

#include "audio/mp3_file_source.h"
#include "audio/music_config.h"
#include "platform/clock.h"
#include "platform/file.h"

int32_t MusicStreamVolume(int32_t musicVolume) {
    // Multiplied before dividing, as the integer division drops the fraction: 128 gives 1250 -
    // 2500 = -1250.
    return musicVolume * 2500 / 256 - 2500;
}

CMusicStream::CMusicStream(platform::SoundDevice& device) : device_(device) {}

CMusicStream::~CMusicStream() {
    if (buffer_) {
        buffer_->Stop();
    }
}

bool CMusicStream::Open(std::string_view entry, const std::string& musicDir) {
    const MusicEntry split = SplitMusicEntry(entry);
    const std::string name = MusicFileName(split.name);
    if (name.empty()) {
        return false;
    }
    // Looked up without regard to case, and never outside the music folder.
    const auto path = platform::ResolveNoCase(musicDir, name);
    if (!path) {
        return false;
    }
    auto source = std::make_unique<CMp3FileSource>();
    if (!source->Open(path->string())) {
        return false;
    }
    source->SetLoop(0, split.loop);
    return Open(std::move(source));
}

bool CMusicStream::Open(std::unique_ptr<CMusicSource> source) {
    const int32_t channels = source->Channels();
    const int32_t rate = source->SampleRate();
    if (channels < 1 || channels > 2 || rate < static_cast<int32_t>(platform::kSoundFrequencyMin) ||
        rate > static_cast<int32_t>(platform::kSoundFrequencyMax)) {
        return false;
    }
    // A mono file plays as mono at its own rate.
    buffer_ = device_.CreateBuffer({static_cast<uint16_t>(channels), static_cast<uint32_t>(rate)},
                                   kMusicStreamBytes);
    if (!buffer_) {
        return false;
    }
    // A starting stream opens at the lowest volume, so it is not heard at full strength before the
    // first StepVolume. The state must therefore be set before Open.
    buffer_->SetVolume(state_ == kStarting ? platform::kSoundVolumeMin : volume_);
    buffer_->Play(true);
    source_ = std::move(source);
    return true;
}

size_t CMusicStream::FillPart(std::span<uint8_t> part) {
    size_t filled = 0;
    while (filled < part.size() && !draining_) {
        size_t r = source_->Read(part.subspan(filled));
        // The rewind and the next read happen in the same pass, so a looping piece has no silent
        // gap at its seam.
        if (r == 0 && source_->Loops()) {
            source_->Rewind();
            r = source_->Read(part.subspan(filled));
        }
        // A looping source that gives nothing even from its start ends like any other.
        if (r == 0) {
            draining_ = true;
            break;
        }
        filled += r;
    }
    // The ring repeats, so bytes left unwritten would play old music again. Once draining starts,
    // the second part of a split region is filled with silence here too.
    std::memset(part.data() + filled, 0, part.size() - filled);
    return filled;
}

bool CMusicStream::Service() {
    if (!source_) {
        return false;
    }
    const uint32_t n = platform::BytesToRefill(*buffer_, writePosition_);
    const auto from = static_cast<uint32_t>(writePosition_);
    if (n == 0) {
        return false;
    }
    if (draining_) {
        // The n bytes played since the last pass count off what was still to be heard.
        if (n >= drainLeft_) {
            return true;  // the last of the music has been heard
        }
        drainLeft_ -= n;
    }
    platform::SoundRegion region;
    if (!buffer_->Lock(from, n, region)) {
        return false;
    }
    const bool wasDraining = draining_;
    const size_t music = FillPart(region.first) + FillPart(region.second);
    buffer_->Unlock(region);
    writePosition_ = (from + n) % kMusicStreamBytes;
    // Set once, in the pass where the source runs out: with n = 4000 and 1000 bytes of music,
    // 131072 - 4000 + 1000 = 128072 bytes remain.
    if (draining_ && !wasDraining) {
        // Still to be heard: the ring ahead of the play cursor up to this write, and this
        // write's music; its silent rest comes last.
        drainLeft_ = kMusicStreamBytes - n + static_cast<uint32_t>(music);
    }
    return StepVolume();
}

bool CMusicStream::StepVolume() {
    const uint32_t now = platform::GetTickCount();
    int32_t volume = volume_;
    if (state_ == kEnding) {
        // Halved milliseconds, so t reaches 1000 after two seconds; the unsigned difference also
        // holds when the tick count wraps.
        const uint32_t t = (now - time_) / 2;
        if (t > 1000) {
            return true;
        }
        volume = volume_ - 10 * static_cast<int32_t>(t);
    } else if (state_ == kStarting) {
        // The fade-in is timed from the first pass that gets here, not from Open. It starts 1000
        // below the target and gains 1 every 2 ms.
        if (time_ == kUnsetTime) {
            time_ = now;
        }
        const uint32_t t = (now - time_) / 2;
        if (t > 1000) {
            state_ = kPlaying;
        } else {
            volume = volume_ - 1000 + static_cast<int32_t>(t);
        }
    }
    buffer_->SetVolume(std::max(volume, platform::kSoundVolumeMin));
    return false;
}

// A second call starts the two seconds again from `now`.
void CMusicStream::StartEnding(uint32_t now) {
    state_ = kEnding;
    time_ = now;
}
