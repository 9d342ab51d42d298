#include "platform/midi_player.h"

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/file.h"
#include "platform/message_queue.h"

namespace platform {
namespace {

// FluidSynth's own default gain is quiet beside the effects; this brings a General MIDI song
// near the level of the digital music.
constexpr double kFullGain = 0.6;
// About 93 ms at 44100 Hz: a song's clock runs that far ahead of what is heard.
constexpr uint32_t kStreamBytes = 16384;
constexpr auto kServicePeriod = std::chrono::milliseconds(15);

// FluidSynth's player lingers for a while after the last event before it says it is done; the
// song is over for us once its position has reached its last event.
bool SongEnded(fluid_player_t* player) {
    const int total = fluid_player_get_total_ticks(player);
    return fluid_player_get_status(player) == FLUID_PLAYER_DONE ||
           (total > 0 && fluid_player_get_current_tick(player) >= total);
}

// Our callers report what fails; FluidSynth's own lines would only repeat it on stderr.
void SilenceFluidLogs() {
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
}

}  // namespace

struct MidiPlayer::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;

    ~Synth() {
        if (player) {
            delete_fluid_player(player);
        }
        if (synth) {
            delete_fluid_synth(synth);
        }
        if (settings) {
            delete_fluid_settings(settings);
        }
    }
};

std::optional<std::filesystem::path> FindGeneralMidiSoundFont() {
    const char* chosen = std::getenv("QM_SOUNDFONT");
    if (chosen && *chosen) {
        return std::filesystem::path(chosen);
    }
    for (const char* path :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
          "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/soundfonts/default.sf2"}) {
        if (FileExists(path)) {
            return std::filesystem::path(path);
        }
    }
    return std::nullopt;
}

namespace {

bool IsSoundFont(const std::filesystem::path& path) {
    File file;
    uint8_t head[12] = {};
    return file.Open(path, OpenMode::Read) && file.Read(head, sizeof head) == sizeof head &&
           std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "sfbk", 4) == 0;
}

}  // namespace

std::unique_ptr<MidiPlayer> MidiPlayer::Create(SoundDevice& device,
                                               const std::filesystem::path& soundFont) {
    if (!IsSoundFont(soundFont)) {
        return nullptr;
    }
    SilenceFluidLogs();
    auto synth = std::make_unique<Synth>();
    synth->settings = new_fluid_settings();
    if (!synth->settings) {
        return nullptr;
    }
    fluid_settings_setnum(synth->settings, "synth.sample-rate", device.OutputRate());
    fluid_settings_setint(synth->settings, "synth.cpu-cores", 1);
    // Samples of a large soundfont are read when a song first asks for their instrument.
    fluid_settings_setint(synth->settings, "synth.dynamic-sample-loading", 1);
    // The song's clock is the rendered audio itself, so it needs no timer thread of its own.
    fluid_settings_setstr(synth->settings, "player.timing-source", "sample");
    synth->synth = new_fluid_synth(synth->settings);
    if (!synth->synth || fluid_synth_sfload(synth->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        return nullptr;
    }
    fluid_synth_set_gain(synth->synth, static_cast<float>(kFullGain));
    auto stream = device.CreateBuffer({2, device.OutputRate()}, kStreamBytes);
    if (!stream) {
        return nullptr;
    }
    stream->Play(true);
    return std::unique_ptr<MidiPlayer>(new MidiPlayer(std::move(synth), std::move(stream)));
}

MidiPlayer::MidiPlayer(std::unique_ptr<Synth> synth, std::unique_ptr<SoundBuffer> stream)
    : synth_(std::move(synth)), stream_(std::move(stream)) {}

MidiPlayer::~MidiPlayer() {
    feeder_.Stop();
    std::lock_guard guard(lock_);
    CloseLocked();
}

void MidiPlayer::StartThread() {
    feeder_.Start(kServicePeriod, [this] { Service(); });
}

uint32_t MidiPlayer::Open(const std::filesystem::path& file) {
    auto bytes = ReadWholeFile(file);
    if (!bytes || bytes->size() < 14 || std::memcmp(bytes->data(), "MThd", 4) != 0) {
        return 0;
    }
    std::lock_guard guard(lock_);
    CloseLocked();
    fluid_player_t* player = new_fluid_player(synth_->synth);
    if (!player) {
        return 0;
    }
    if (fluid_player_add_mem(player, bytes->data(), bytes->size()) != FLUID_OK) {
        delete_fluid_player(player);
        return 0;
    }
    synth_->player = player;
    deviceId_ = nextDeviceId_++;
    if (nextDeviceId_ == 0) {
        nextDeviceId_ = 1;
    }
    return deviceId_;
}

bool MidiPlayer::Play() {
    std::lock_guard guard(lock_);
    if (!synth_->player || fluid_player_play(synth_->player) != FLUID_OK) {
        return false;
    }
    notifyPending_ = true;
    writePosition_ = -1;  // heard from the write cursor on, not after what is already queued
    return true;
}

void MidiPlayer::Close() {
    std::lock_guard guard(lock_);
    CloseLocked();
}

void MidiPlayer::CloseLocked() {
    if (synth_->player) {
        fluid_player_stop(synth_->player);
        delete_fluid_player(synth_->player);
        synth_->player = nullptr;
        fluid_synth_system_reset(synth_->synth);
        writePosition_ = -1;
    }
    deviceId_ = 0;
    notifyPending_ = false;
}

bool MidiPlayer::IsPlaying() const {
    std::lock_guard guard(lock_);
    return synth_->player && fluid_player_get_status(synth_->player) == FLUID_PLAYER_PLAYING &&
           !SongEnded(synth_->player);
}

void MidiPlayer::SetVolume(uint16_t left, uint16_t right) {
    std::lock_guard guard(lock_);
    volumeLeft_ = left;
    volumeRight_ = right;
    // On the stream rather than the synthesizer, so that the change is heard at once.
    const double level = (static_cast<double>(left) + right) / (2.0 * 0xFFFF);
    const double hundredthsOfDb = level > 0.0 ? 2000.0 * std::log10(level) : kSoundVolumeMin;
    stream_->SetVolume(static_cast<int32_t>(
        std::lround(std::clamp<double>(hundredthsOfDb, kSoundVolumeMin, kSoundVolumeMax))));
}

void MidiPlayer::GetVolume(uint16_t* left, uint16_t* right) const {
    std::lock_guard guard(lock_);
    *left = volumeLeft_;
    *right = volumeRight_;
}

void MidiPlayer::Service() {
    std::lock_guard guard(lock_);
    const uint32_t bytes = BytesToRefill(*stream_, writePosition_);
    const auto from = static_cast<uint32_t>(writePosition_);
    SoundRegion region;
    if (bytes > 0 && stream_->Lock(from, bytes, region)) {
        const bool idle = !synth_->player && fluid_synth_get_active_voice_count(synth_->synth) == 0;
        for (std::span<uint8_t> part : {region.first, region.second}) {
            if (part.empty()) {
                continue;
            }
            if (idle) {
                std::memset(part.data(), 0, part.size());
                continue;
            }
            auto* samples = reinterpret_cast<int16_t*>(part.data());
            fluid_synth_write_s16(synth_->synth, static_cast<int>(part.size() / 4), samples, 0, 2,
                                  samples, 1, 2);
        }
        stream_->Unlock(region);
        writePosition_ = (from + bytes) % stream_->Size();
    }
    if (notifyPending_ && synth_->player && SongEnded(synth_->player)) {
        notifyPending_ = false;
        PostMessage({kMessageMciNotify, kMciNotifySuccessful, static_cast<intptr_t>(deviceId_)});
    }
}

}  // namespace platform
