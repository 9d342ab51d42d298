// The digital music manager: plays music ids as MP3 streams chosen from the music list, on the
// sound device, with a worker thread that keeps every stream's ring filled every 15 ms. The main
// thread starts, stops and sets the volume; one lock guards the streams, the current stream and
// the volume.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/music_config.h"
#include "audio/music_stream.h"
#include "platform/feeder_thread.h"
#include "platform/sound_device.h"

class CMusicManager {
public:
    // Reads the music list from `musicDir` ("MUSIC/DIGITAL/" of the data directory); without
    // one no id has music.
    CMusicManager(platform::SoundDevice& device, std::string musicDir);
    // Stops the worker and destroys every stream.
    ~CMusicManager();
    CMusicManager(const CMusicManager&) = delete;
    CMusicManager& operator=(const CMusicManager&) = delete;

    void StartThread();

    // Starts one of the id's files, picked at random, fading in while the current stream fades
    // out. Null when the id has no file or its file failed.
    CMusicStream* PlayById(int32_t id);
    // Every stream fades out.
    void StopAll();
    // Whether any stream is starting or playing.
    bool IsPlaying();
    // 0..255; streams that are starting or ending keep their own target.
    void SetVolume(int32_t volume);

    // One pass of the worker: refill every stream and drop those that are over; whether any
    // stream is left.
    bool ServiceStreams();

    const MusicFileMap& Files() const { return files_; }
    size_t StreamCount();

private:
    CMusicStream* StartStream(const std::string& entry);

    platform::SoundDevice& device_;
    const std::string musicDir_;
    MusicFileMap files_;

    std::mutex lock_;  // guards everything below
    std::vector<std::unique_ptr<CMusicStream>> streams_;
    CMusicStream* current_ = nullptr;
    int32_t volume_ = 255;
    platform::FeederThread worker_;
};

// The one manager, on the sound module's device, with its worker thread unless the caller
// services the streams itself. False without a device.
bool CreateMusicManager(platform::SoundDevice* device, bool startThread = true);
// Null when there is none.
CMusicManager* GetMusicManager();
void DestroyMusicManager();
