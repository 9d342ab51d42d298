/*
 * Decides which track should be heard and starts it, as a stream from the music manager or,
 * failing that, as a MIDI song. Requests reach the stack from RequestMusic and from the periodic
 * check in UpdateMusic; applying the stack compares its top with what was last applied and hands a
 * change to PlayMusic. PlayMusic silences everything before it starts the new track. The functions
 * share one state object without a lock of their own, so they belong on one thread. InitMusic
 * comes first, UpdateMusic then has to be called regularly, and ShutdownMusic has to run while the
 * sound device still exists.
 */
#include "audio/music.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/settings/settings.h"
#include "app/shell/startup.h"
#include "audio/music_manager.h"
#include "audio/sound.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/midi_player.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

// In calls of UpdateMusic: at the 75 ms step the requests are looked at every 2.7 seconds.
constexpr int32_t kRequestCheckPeriod = 36;
constexpr uint32_t kYoungTrackMs = 10000;

// Whether a new top replaces a track younger than 10 s, by the last kind and the new one.
constexpr int32_t kForce[3][3] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 1}};

struct MusicState {
    uint8_t enabled = 1;
    int32_t volume = 255;
    // The id last started, or -1 after Silence. PlayMusic treats a request for this id as already
    // done.
    int16_t currentId = -1;
    uint32_t trackStart = 0;
    // What Open returned for the current song; 0 means that none is open.
    uint32_t midiDevice = 0;
    uint16_t nextId = 0;
    int32_t requestCountdown = kRequestCheckPeriod;
    bool firstStartDone = false;
    std::unique_ptr<platform::MidiPlayer> midi;
    // The player while its soundfont loads on a thread of its own (a large General MIDI
    // soundfont takes most of a second); taken into `midi` once done.
    std::future<std::unique_ptr<platform::MidiPlayer>> midiLoading;
    std::string midiSoundFont;
    // Kept from InitMusic until the player has loaded and can start its thread.
    bool midiThreads = false;
    std::string waitingMidi;  // the song asked for while the soundfont loads
    MusicRequestStack requests;
};

// The loading thread does not touch this object: it works on its own copies of the device pointer
// and path, and the future hands over the result.
MusicState g;

void CloseMidiDevice() {
    if (g.midi && g.midiDevice != 0) {
        g.midi->Close();
    }
    g.midiDevice = 0;
    // A song still waiting for the soundfont has to be dropped too, or it would start after the
    // music was stopped.
    g.waitingMidi.clear();
}

void StopAllStreams() {
    if (CMusicManager* manager = GetMusicManager()) {
        manager->StopAll();
    }
}

// Stops every stream and the MIDI song.
void Silence() {
    StopAllStreams();
    CloseMidiDevice();
    g.currentId = -1;
}

bool IsMusicPlaying() {
    CMusicManager* manager = GetMusicManager();
    // A waiting song counts as playing. Otherwise the request check would take an override that
    // has not begun for one that has ended.
    return (manager && manager->IsPlaying()) || !g.waitingMidi.empty() ||
           (g.midi && g.midiDevice != 0 && g.midi->IsPlaying());
}

void ApplyMusicVolume() {
    // The setting is stored unmasked by InitMusic, so the range is enforced here. The largest
    // value, 255 * 256 = 65280, still fits in 16 bits.
    const int32_t v = g.volume & 0xFF;
    if (g.midi) {
        g.midi->SetVolume(static_cast<uint16_t>(v * 256), static_cast<uint16_t>(v * 256));
    }
    if (CMusicManager* manager = GetMusicManager()) {
        manager->SetVolume(v);
    }
}

// "music/" + name under the data directory, else under the install directory; empty when
// neither has it.
std::string BuildMusicPath(const std::string& name) {
    const std::string relative = "music/" + name;
    for (const std::string* dir : {&FileManager::GetPrimaryDir(), &FileManager::GetInstallDir()}) {
        if (dir->empty()) {
            continue;
        }
        if (auto path = platform::ResolveNoCase(*dir, relative)) {
            return path->string();
        }
    }
    return {};
}

// Needs a loaded player, which both callers check. If Play fails the song is closed again, so the
// device number goes back to 0.
int32_t StartMidiSong(const std::string& path) {
    g.midiDevice = g.midi->Open(path);
    if (g.midiDevice == 0) {
        return 0;
    }
    if (!g.midi->Play()) {
        CloseMidiDevice();
        return 0;
    }
    return 1;
}

// Takes the player once its soundfont has loaded (with `wait`, waiting for it) and starts the
// song that was asked for meanwhile.
void TakeMidiPlayer(bool wait) {
    // Waiting for zero seconds only polls. get() below empties the future, so the hand-over
    // happens once and later calls return here.
    if (!g.midiLoading.valid() ||
        (!wait && g.midiLoading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)) {
        return;
    }
    // A null result means that loading failed. The waiting song is then dropped, and PlayMidiFile
    // returns 0 from then on because there is neither a player nor a load in progress.
    g.midi = g.midiLoading.get();
    std::string waiting = std::move(g.waitingMidi);
    g.waitingMidi.clear();
    if (!g.midi) {
        ReportError("MIDI music: cannot use the soundfont %s", g.midiSoundFont.c_str());
        return;
    }
    if (g.midiThreads) {
        g.midi->StartThread();
    }
    // Set before the waiting song starts, so that it begins at the chosen volume.
    ApplyMusicVolume();
    if (!waiting.empty()) {
        StartMidiSong(waiting);
    }
}

// A song asked for while the soundfont loads waits for it; nothing else does.
int32_t PlayMidiFile(const std::string& name) {
    if (!g.enabled) {
        return 1;
    }
    TakeMidiPlayer(false);
    if (name.empty() || (!g.midi && !g.midiLoading.valid())) {
        return 0;
    }
    const std::string path = BuildMusicPath(name);
    if (path.empty()) {
        return 0;
    }
    // Reported as success so that PlayMusic records the id as current. A later song simply
    // overwrites the waiting one.
    if (!g.midi) {
        g.waitingMidi = path;
        return 1;
    }
    return StartMidiSong(path);
}

bool InWarModeWithCombatMusic() {
    return g_Player && g_Player->warMode && g_CombatMusic;
}

// Reads g_Player unchecked, so the caller must have tested it, as InWarModeWithCombatMusic does.
// Outside the special areas it returns one of 38, 39 and 40.
int16_t ChooseCombatMusic() {
    const int32_t facet = GetFacetIndex();
    const int32_t x = g_Player->position.x;
    const int32_t y = g_Player->position.y;
    // Upper bounds are exclusive. The two rectangles overlap, so a position such as (270, 650)
    // lies in both.
    const bool insideFirst = x >= 0 && x < 280 && y >= 0 && y < 712;
    const bool insideSecond = x >= 263 && x < 460 && y >= 623 && y < 1176;
    if (facet == 4 || (facet == 3 && (insideFirst || insideSecond))) {
        return 51;
    }
    return static_cast<int16_t>(38 + std::rand() % 3);
}

void UpdateMusicRequests() {
    if (--g.requestCountdown > 0) {
        return;
    }
    g.requestCountdown = kRequestCheckPeriod;
    if (!g.enabled) {
        return;
    }
    MusicRequestStack& stack = g.requests;
    const MusicRequest* top = stack.Top();
    // An override whose track has ended gives way to the request beneath it. The pop leaves the
    // pointer top dangling, so it must not be used after this block.
    if (!IsMusicPlaying() && top && top->kind == kOverrideMusic) {
        stack.requests.pop_back();
        if (stack.requests.empty()) {
            stack.lastKind = kBaseMusic;
            stack.lastId = -1;
            Silence();
        } else {
            stack.ApplyTop();
        }
    }
    if (!g_Player) {
        return;
    }
    // Once pushed, the combat request goes by war mode alone: switching the combat music setting
    // off during a fight does not remove it.
    if (stack.Find(kCombatMusic) != stack.end()) {
        if (!g_Player->warMode) {
            stack.Remove(kCombatMusic);
            stack.Apply();
        }
    } else if (InWarModeWithCombatMusic()) {
        stack.Push(kCombatMusic, ChooseCombatMusic());
        stack.Apply();
    }
}

}  // namespace

std::vector<MusicRequest>::iterator MusicRequestStack::Find(int32_t kind) {
    return std::find_if(requests.begin(), requests.end(),
                        [kind](const MusicRequest& r) { return r.kind == kind; });
}

void MusicRequestStack::Remove(int32_t kind) {
    auto it = Find(kind);
    if (it != requests.end()) {
        requests.erase(it);
    }
}

// An empty stack also resets the last kind and id, so that the next request is compared with
// silence.
void MusicRequestStack::Apply() {
    if (requests.empty()) {
        lastKind = kBaseMusic;
        lastId = -1;
        Silence();
        return;
    }
    ApplyTop();
}

void MusicRequestStack::ApplyTop() {
    // Copied, so that the values stay valid whatever happens to the vector during PlayMusic.
    const MusicRequest top = requests.back();
    if (top.id != lastId) {
        if (top.id == -1) {
            Silence();
        } else {
            // Base after base and combat after combat leave a young track playing; every other
            // change of kind, and override after override, forces the switch.
            PlayMusic(top.id, 1, kForce[lastKind][top.kind]);
        }
    }
    // Recorded even when PlayMusic kept the young track, so applying the same top again does not
    // ask a second time.
    lastKind = top.kind;
    lastId = top.id;
}

void InitMusic(MusicFeeding feeding) {
    g.enabled = g_Music;
    g.volume = g_MusicVol;
    g.currentId = -1;
    g.midiDevice = 0;
    g.nextId = 0;
    g.requestCountdown = kRequestCheckPeriod;
    g.firstStartDone = false;
    g.requests = MusicRequestStack{};
    // Seeded before the first track, because the random choices here and in the music manager draw
    // on std::rand.
    std::srand(static_cast<unsigned>(platform::GetWallSeconds()));

    platform::SoundDevice* device = GetSoundDevice();
    const bool threads = feeding == MusicFeeding::kThreads;
    if (device) {
        if (auto soundFont = platform::FindGeneralMidiSoundFont()) {
            g.midiSoundFont = soundFont->string();
            g.midiThreads = threads;
            // A thread is demanded explicitly: a deferred task would never report ready to the
            // polling in TakeMidiPlayer. The task uses the device pointer, so the device must
            // outlive the load.
            g.midiLoading = std::async(std::launch::async, [device, path = *soundFont] {
                return platform::MidiPlayer::Create(*device, path);
            });
        }
    }
    // Comes before the first PlayMusic, which would otherwise find no manager and go straight to
    // MIDI.
    CreateMusicManager(device, threads);
    if (g.enabled) {
        PlayMusic(0, 1, 0);
    }
}

void ShutdownMusic() {
    DestroyMusicManager();
    CloseMidiDevice();
    if (g.midiLoading.valid()) {
        g.midiLoading.get();  // the player must go before the device
    }
    g.midi.reset();
}

void UpdateMusic() {
    TakeMidiPlayer(false);
    UpdateMusicRequests();
    ApplyMusicVolume();
}

// Modes other than 0 and 1 do nothing.
void RequestMusic(int32_t id, int32_t mode) {
    const auto music = static_cast<int16_t>(id);  // 0xFFFF and -1 alike: silence
    MusicRequestStack& stack = g.requests;
    if (mode == 0) {
        auto base = stack.Find(kBaseMusic);
        if (base != stack.end()) {
            // Changed where it lies in the stack. Under a combat or override request it stays
            // unheard, since Apply finds the top id unchanged; it is played when it comes to the
            // top.
            base->id = music;
        } else {
            stack.Push(kBaseMusic, music);
        }
        stack.Apply();
    } else if (mode == 1 && music == -1) {
        auto overrideRequest = stack.Find(kOverrideMusic);
        if (overrideRequest != stack.end()) {
            stack.requests.erase(overrideRequest);
        } else {
            auto base = stack.Find(kBaseMusic);
            if (base != stack.end()) {
                base->id = -1;
            } else {
                stack.Push(kBaseMusic, -1);
            }
        }
        stack.Apply();
    } else if (mode == 1) {
        const int16_t topId = stack.Top() ? stack.Top()->id : -1;
        if (music == topId) {
            // The same track again starts over from its beginning.
            stack.Remove(kOverrideMusic);
            // Both ApplyTop and PlayMusic skip an id that is already current. Applying a silent
            // override first sets both remembered ids to -1, so the second push really starts the
            // track.
            stack.Push(kOverrideMusic, -1);
            stack.Apply();
            stack.Remove(kOverrideMusic);
            stack.Push(kOverrideMusic, music);
            stack.Apply();
        } else {
            stack.Remove(kOverrideMusic);
            stack.Push(kOverrideMusic, music);
            stack.Apply();
        }
    }
}

// The checks come in order: a young track is kept before the id is even validated, and a disabled
// module or an unchanged id counts as success. Only then is the old track stopped, so a start that
// fails leaves silence, with the current id at -1 and the start time unchanged.
int32_t PlayMusic(int32_t id, int32_t, int32_t force) {
    if (IsProcessExiting()) {
        return 0;
    }
    const uint32_t now = platform::GetTickCount();
    // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFF000 to 0x00000800
    // gives 6144 ms, still young.
    if (IsMusicPlaying() && !force && now - g.trackStart < kYoungTrackMs) {
        return 1;
    }
    auto music = static_cast<uint16_t>(id);
    if (music >= kMusicIdCount && music != 0xFFFF) {
        return 0;
    }
    if (!g.enabled || static_cast<int16_t>(music) == g.currentId) {
        return 1;
    }
    // Every path from here on has to reach UnlockSound.
    LockSound();
    Silence();
    if (music == 0xFFFF) {
        UnlockSound();
        return 1;
    }
    int32_t result = 0;
    CMusicManager* manager = GetMusicManager();
    if (manager && manager->PlayById(music)) {
        ApplyMusicVolume();
        result = 1;
    } else {
        const MusicRequest* top = g.requests.Top();
        // Without a stream, id 0 stands for a random song from 0 to 8, and the number drawn
        // becomes the current id. An override asking for 0 gets song 0 itself.
        if (music == 0 && (!top || top->kind != kOverrideMusic)) {
            music = static_cast<uint16_t>(std::rand() % 9);
        }
        result = PlayMidiFile(GetMidiName(music));
    }
    UnlockSound();
    if (result == 1) {
        if (!g.firstStartDone) {
            g.firstStartDone = true;
            ApplyMusicVolume();
        }
        g.currentId = static_cast<int16_t>(music);
        g.trackStart = now;
    }
    return result;
}

void StopMusic() {
    Silence();
}

// Switching on only sets the flag and starts no track.
void EnableMusic(bool on) {
    g.enabled = on;
    if (!on) {
        CloseMidiDevice();
        StopAllStreams();
    }
}

void SetMusicVolume(int32_t volume) {
    g.volume = volume & 0xFF;
    ApplyMusicVolume();
}

void PlayNextMusic() {
    const MusicRequest* top = g.requests.Top();
    if (top && top->kind == kOverrideMusic) {
        return;
    }
    // The counter moves on only when PlayMusic reports success, which includes the case where a
    // young track was kept.
    if (PlayMusic(g.nextId, 0, 0) == 0) {
        return;
    }
    ++g.nextId;
    // The limit is tested after the increment. In war mode 40 goes to 41 and back to 38; otherwise
    // 8 goes to 9 and back to 0, and a counter left at 39 by a fight also returns to 0 after one
    // more track. Without a player it runs through all 67 ids.
    if (!g_Player) {
        if (g.nextId >= kMusicIdCount) {
            g.nextId = 0;
        }
    } else if (InWarModeWithCombatMusic()) {
        if (g.nextId >= 41) {
            g.nextId = 38;
        }
    } else if (g.nextId >= 9) {
        g.nextId = 0;
    }
}

uint8_t MusicEnabled() {
    return g.enabled;
}

std::string GetMidiName(int32_t id) {
    if (id < 0 || id >= kMidiSongCount) {
        return {};
    }
    char name[16];
    std::snprintf(name, sizeof name, "music%02d.mid", id);
    return name;
}

int16_t GetCurrentMusicId() {
    return g.currentId;
}

uint16_t GetNextMusicId() {
    return g.nextId;
}

MusicRequestStack& GetMusicRequestStack() {
    return g.requests;
}

uint32_t GetMusicTrackStart() {
    return g.trackStart;
}

// Blocks during a load, and may start the song that was waiting for it. The module keeps
// ownership, so the pointer must not be used after ShutdownMusic.
platform::MidiPlayer* GetMidiPlayer() {
    TakeMidiPlayer(true);
    return g.midi.get();
}
