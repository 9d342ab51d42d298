/*
 * Streams a sound record into a looping ring and frees the voice when the record has been heard.
 * Start points the voice at the record's samples, which it does not own, and writes the first
 * stretch; Update then replaces what the ring has played. Both write through CopySamples, which
 * carries the read position from one region to the next and counts the silence after the end.
 * Start and Update hold the sound busy flag while they work on the ring.
 */
#include "audio/sound_voice.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/report/error_box.h"
#include "audio/sound.h"
#include "audio/sound_record.h"

namespace {

void ShowDirectSoundError(const char* text) {
    ShowErrorBox((std::string(text) + " ").c_str(), "DirectSound Error", false);
}

}  // namespace

int32_t ComputeSoundVolume(int32_t attenuation, float factor) {
    // Attenuation is turned into a loudness from 0 to 1, scaled and turned back: -2500 is 0.5, a
    // factor of 0.5 makes it 0.25, and the result is -3750.
    const float loudness = 1.0f - static_cast<float>(attenuation) * -0.0002f;
    return static_cast<int32_t>((1.0f - loudness * factor) * -5000.0f);
}

CSoundVoice::CSoundVoice(platform::SoundDevice& device)
    : buffer_(device.CreateBuffer({1, kSoundSampleRate}, kSoundVoiceBytes)) {
    if (!buffer_) {
        ShowDirectSoundError("Failed to create sound buffer");
        return;
    }
    platform::SoundRegion region;
    // The ring is cleared before it plays, so that its initial contents are not heard.
    if (buffer_->Lock(0, kSoundVoiceBytes, region)) {
        std::memset(region.first.data(), 0, region.first.size());
        buffer_->Unlock(region);
    }
    buffer_->Play(true);
}

int32_t CSoundVoice::BufferVolume() const {
    return buffer_ ? buffer_->GetVolume() : platform::kSoundVolumeMin;
}

void CSoundVoice::Start(int32_t id, int32_t pan, int32_t attenuation, int32_t loop,
                        uint32_t frequency) {
    if (!buffer_ || id < 0 || id == kFreeVoice) {
        return;
    }
    const SoundRecord record = FindSoundRecord(id);
    if (!record.samples) {
        return;
    }
    soundId_ = id;
    samples_ = record.samples;
    sampleLength_ = record.length;
    readPosition_ = 0;
    silence_ = 0;
    attenuation_ = attenuation;

    LockSound();
    const bool wasPlaying = buffer_->GetStatus() & platform::kSoundStatusPlaying;
    loop_ = loop;
    const char* failure = nullptr;
    if (!buffer_->SetPan(pan)) {
        failure = "DirectSound SetPan failed.";
    } else if (!buffer_->SetVolume(ComputeSoundVolume(attenuation, volumeFactor_))) {
        failure = "DirectSound SetVolume failed.";
    } else if (!buffer_->SetFrequency(frequency)) {
        failure = "DirectSound SetFrequency failed.";
    }
    if (failure) {
        // The flag is released before the box is shown, so it is not held while the box is up.
        UnlockSound();
        ShowDirectSoundError(failure);
        return;
    }
    uint32_t play = 0;
    uint32_t write = 0;
    buffer_->GetCurrentPosition(&play, &write);
    // In a ring that is playing, the new sound goes in from the write cursor and Fill writes round
    // to the play cursor, replacing the rest of the old sound.
    if (wasPlaying) {
        writePosition_ = write;
        Fill();
    } else {
        // A stopped ring still holds what it last played: the new sound replaces all of it.
        writePosition_ = play;
        Write(kSoundVoiceBytes);
        buffer_->Play(true);
    }
    UnlockSound();
}

void CSoundVoice::Fill() {
    uint32_t play = 0;
    buffer_->GetCurrentPosition(&play, nullptr);
    // The played stretch may wrap past the end of the ring: with the write position at 65000 and
    // the play cursor at 1000, n is 1000 - 65000 + 65536 = 1536.
    uint32_t n = play - writePosition_;
    if (play < writePosition_) {
        n += kSoundVoiceBytes;
    }
    // Equal positions mean that nothing has played since the last fill, not that a whole ring is
    // due.
    if (n == 0) {
        return;
    }
    Write(n);
    writePosition_ = play;
}

void CSoundVoice::Write(uint32_t bytes) {
    platform::SoundRegion region;
    if (!buffer_->Lock(writePosition_, bytes, region)) {
        return;
    }
    CopySamples(region.first);
    if (!region.second.empty()) {
        CopySamples(region.second);
    }
    buffer_->Unlock(region);
}

void CSoundVoice::CopySamples(std::span<uint8_t> region) {
    // An empty record has to be turned away here, since a looping one would rewind forever without
    // copying a byte.
    if (!samples_ || sampleLength_ == 0) {
        return;
    }
    size_t done = 0;
    while (done < region.size()) {
        if (readPosition_ >= sampleLength_) {
            if (loop_) {
                readPosition_ = 0;
                continue;
            }
            const size_t rest = region.size() - done;
            std::memset(region.data() + done, 0, rest);
            silence_ += static_cast<uint32_t>(rest);
            return;
        }
        const size_t n = std::min<size_t>(sampleLength_ - readPosition_, region.size() - done);
        std::memcpy(region.data() + done, samples_ + readPosition_, n);
        readPosition_ += static_cast<uint32_t>(n);
        done += n;
    }
}

void CSoundVoice::Update() {
    if (!buffer_ || soundId_ == kFreeVoice) {
        return;
    }
    LockSound();
    // Stop leaves the record in place, so a voice stopped by EnableSound carries on from here.
    if (!(buffer_->GetStatus() & platform::kSoundStatusPlaying)) {
        buffer_->Play(true);
    }
    Fill();
    // The ring still holds music when the record runs out. Only after 65536 bytes of zeros has all
    // of it been overwritten, and until then the voice counts as taken.
    if (silence_ >= kSoundVoiceBytes || !samples_ || sampleLength_ == 0) {
        ClearRecord();
        buffer_->SetFrequency(platform::kSoundFrequencyOriginal);
    }
    UnlockSound();
}

// Resets only the voice's own fields; the ring goes on playing what it holds unless the caller
// stops it.
void CSoundVoice::ClearRecord() {
    soundId_ = kFreeVoice;
    samples_ = nullptr;
    sampleLength_ = 0;
    readPosition_ = 0;
    silence_ = 0;
    loop_ = 0;
}

void CSoundVoice::FreeAndStop() {
    if (!buffer_) {
        return;
    }
    // The ring must be stopped, because Update skips a free voice and the old samples would go on
    // looping.
    buffer_->Stop();
    ClearRecord();
    buffer_->SetFrequency(platform::kSoundFrequencyOriginal);
}

void CSoundVoice::Stop() {
    if (buffer_) {
        buffer_->Stop();
    }
}

void CSoundVoice::SetAttenuation(int32_t attenuation) {
    attenuation_ = attenuation;
    if (buffer_) {
        buffer_->SetVolume(ComputeSoundVolume(attenuation_, volumeFactor_));
    }
}

void CSoundVoice::SetVolumeFactor(float factor) {
    volumeFactor_ = factor;
    SetAttenuation(attenuation_);
}
