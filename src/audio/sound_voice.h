// One sound-effect voice: a 64 KB looping ring on the sound device, refilled from a sound
// record of the mapped sound file as the ring plays, and silence once the record has run out.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/sound_device.h"

// Sound records are 16-bit mono at 22048 Hz (not 22050) behind a 40-byte header.
inline constexpr uint32_t kSoundSampleRate = 22048;
inline constexpr uint32_t kSoundRecordHeader = 40;
inline constexpr uint32_t kSoundVoiceBytes = 65536;
// The sound id of a free voice.
inline constexpr int32_t kFreeVoice = 0xFFFF;

// The buffer volume, in hundredths of a decibel, for an attenuation in the same unit (0 full,
// -5000 silent) and a volume factor 0..1: f = 1 keeps the attenuation, f = 0 gives -5000.
int32_t ComputeSoundVolume(int32_t attenuation, float factor);

class CSoundVoice {
public:
    // Makes the ring and starts it playing silence. A voice whose ring could not be made is
    // never used: HasBuffer tells.
    explicit CSoundVoice(platform::SoundDevice& device);

    bool HasBuffer() const { return buffer_ != nullptr; }
    bool IsFree() const { return soundId_ == kFreeVoice; }
    int32_t SoundId() const { return soundId_; }
    int32_t BufferVolume() const;
    const platform::SoundBuffer* Buffer() const { return buffer_.get(); }

    // Puts sound `id` on the voice from the write cursor on; frequency 0 plays at the ring's own
    // rate. Nothing happens for a free id or an id without a record; a setting the ring refuses
    // shows a box and ends the start.
    void Start(int32_t id, int32_t pan, int32_t attenuation, int32_t loop, uint32_t frequency);
    // Refills the ring and frees the voice once a whole ring of silence followed the record.
    void Update();
    // Frees the voice at once and stops its ring (the end of an ambient fade).
    void FreeAndStop();
    void Stop();

    // The voice's own attenuation, kept so that a new master volume rescales it afresh.
    void SetAttenuation(int32_t attenuation);
    void SetVolumeFactor(float factor);

    // Writes the next bytes of the record into `region`: a looping record starts over at its
    // end; otherwise the rest is zeros, counted as silence. Nothing without a record.
    void CopySamples(std::span<uint8_t> region);
    uint32_t Silence() const { return silence_; }

private:
    void Fill();
    // Copies `bytes` bytes of the record into the ring from the write position on.
    void Write(uint32_t bytes);
    void ClearRecord();

    std::unique_ptr<platform::SoundBuffer> buffer_;
    const uint8_t* samples_ = nullptr;
    uint32_t readPosition_ = 0;
    uint32_t sampleLength_ = 0;
    int32_t soundId_ = kFreeVoice;
    uint32_t silence_ = 0;
    uint32_t writePosition_ = 0;
    int32_t loop_ = 0;
    float volumeFactor_ = 1.0f;
    int32_t attenuation_ = 0;
};
