// MIDI songs in place of the MCI sequencer: FluidSynth plays the file with a General MIDI
// soundfont and renders into a stereo streaming buffer of the sound device. When a song has
// played to its end, a kMessageMciNotify message is posted for the main loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/feeder_thread.h"
#include "platform/sound_device.h"

namespace platform {

// The soundfont named by the environment variable QM_SOUNDFONT, else the first General MIDI
// soundfont found among the system's usual places, if any.
std::optional<std::filesystem::path> FindGeneralMidiSoundFont();

class MidiPlayer {
public:
    // A player rendering at the device's output rate. Null when the synthesizer, the soundfont
    // or the stream buffer cannot be made. The player must go before the device.
    static std::unique_ptr<MidiPlayer> Create(SoundDevice& device,
                                              const std::filesystem::path& soundFont);
    ~MidiPlayer();
    MidiPlayer(const MidiPlayer&) = delete;
    MidiPlayer& operator=(const MidiPlayer&) = delete;

    // Starts the thread that keeps the stream filled. Without it the owner calls Service.
    void StartThread();

    // Loads a song (closing any other) and returns its device id, never 0; 0 when the file
    // cannot be read or is not a MIDI file.
    uint32_t Open(const std::filesystem::path& file);
    // Starts the open song from its beginning; its end will be notified once.
    bool Play();
    // Stops and forgets the song; nothing more is heard of it and no end is notified.
    void Close();
    bool IsPlaying() const;

    // The output volume of each side, 0 (silent) to 0xFFFF (full), as a MIDI mapper keeps it.
    void SetVolume(uint16_t left, uint16_t right);
    void GetVolume(uint16_t* left, uint16_t* right) const;

    // Renders as much as the stream has played since the last call and posts the end of a
    // song that has finished.
    void Service();

private:
    struct Synth;
    MidiPlayer(std::unique_ptr<Synth> synth, std::unique_ptr<SoundBuffer> stream);
    void CloseLocked();

    std::unique_ptr<Synth> synth_;
    std::unique_ptr<SoundBuffer> stream_;

    mutable std::mutex lock_;  // guards everything below and every use of the synthesizer
    uint32_t deviceId_ = 0;
    uint32_t nextDeviceId_ = 1;
    bool notifyPending_ = false;
    int64_t writePosition_ = -1;  // -1: restart writing at the write cursor
    uint16_t volumeLeft_ = 0xFFFF;
    uint16_t volumeRight_ = 0xFFFF;
    FeederThread feeder_;
};

}  // namespace platform
