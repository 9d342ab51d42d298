// One playing piece of digital music: its source decoded into a 128 KB looping ring on the
// sound device, fading in over two seconds as it starts and out over two seconds as it ends.
// The music manager owns its streams and services them under its lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "audio/music_source.h"
#include "platform/sound_device.h"

inline constexpr uint32_t kMusicStreamBytes = 131072;

// The stream volume for a music volume 0..255: 255 gives -10, 0 gives -2500.
int32_t MusicStreamVolume(int32_t musicVolume);

class CMusicStream {
public:
    enum State : int32_t { kPlaying = 0, kStarting = 1, kEnding = 2 };

    explicit CMusicStream(platform::SoundDevice& device);
    ~CMusicStream();

    // Opens a file entry of the music list ("name[,option]") under `musicDir`. False when the
    // name is not an MP3 file, or the file or its ring cannot be opened.
    bool Open(std::string_view entry, const std::string& musicDir);
    // Plays from a source already opened (mono or stereo at the source's rate).
    bool Open(std::unique_ptr<CMusicSource> source);

    // Refills the ring with as much as it has played and steps the fade. True when the stream
    // is over: the last of its music has been heard, or its fade-out is complete.
    bool Service();

    void StartEnding(uint32_t now);
    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    int32_t TargetVolume() const { return volume_; }
    void SetTargetVolume(int32_t volume) { volume_ = volume; }
    bool HasBuffer() const { return buffer_ != nullptr; }
    const platform::SoundBuffer* Buffer() const { return buffer_.get(); }

private:
    // Fills one locked part of the ring from the source, and with silence once the source has
    // run out; returns the bytes of music written.
    size_t FillPart(std::span<uint8_t> part);
    // True once the fade-out is complete.
    bool StepVolume();

    platform::SoundDevice& device_;
    int32_t state_ = kPlaying;
    int64_t writePosition_ = -1;
    std::unique_ptr<platform::SoundBuffer> buffer_;
    uint32_t time_ = kUnsetTime;
    std::unique_ptr<CMusicSource> source_;
    int32_t volume_ = 0;
    bool draining_ = false;  // the source has run out; what is left in the ring plays out
    uint32_t drainLeft_ = 0;

    static constexpr uint32_t kUnsetTime = 0xFFFFFFFF;
};
