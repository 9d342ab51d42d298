// Music: which music id plays and playing it, as an MP3 stream of the music manager when the
// music list has the id, else as a MIDI song. The server's region music, the client's combat
// music and the server's overrides are held as requests on a small stack whose top plays; when
// a MIDI song ends, the next id of a running counter follows. Module state behind InitMusic /
// ShutdownMusic; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class MidiPlayer;
}

// Music ids run from 0 to 66; 57 to 66 have no MIDI song and play only as MP3.
inline constexpr int32_t kMusicIdCount = 67;
inline constexpr int32_t kMidiSongCount = 57;

enum MusicRequestKind : int32_t { kBaseMusic = 0, kCombatMusic = 1, kOverrideMusic = 2 };

// A request of one kind; id -1 asks for silence.
struct MusicRequest {
    int32_t kind = kBaseMusic;
    int16_t id = -1;

    bool operator==(const MusicRequest&) const = default;
};

// The requests in the order they came, the top last, and the kind and id last applied.
class MusicRequestStack {
public:
    // The first request of the kind, or end().
    std::vector<MusicRequest>::iterator Find(int32_t kind);
    std::vector<MusicRequest>::iterator end() { return requests.end(); }
    void Remove(int32_t kind);
    void Push(int32_t kind, int16_t id) { requests.push_back({kind, id}); }
    const MusicRequest* Top() const { return requests.empty() ? nullptr : &requests.back(); }

    // Plays the top request (a young track is replaced only as the kinds allow).
    void Apply();
    // The same from the point where the stack is known not to be empty.
    void ApplyTop();

    std::vector<MusicRequest> requests;
    int32_t lastKind = kBaseMusic;
    int16_t lastId = -1;
};

// How the music's streams are kept filled: by their own threads, or by the caller (tests).
enum class MusicFeeding { kThreads, kCaller };

// Takes "Music" and "MusicVol" from the settings, makes the music manager, starts loading the
// MIDI player's soundfont on a thread of its own, and starts music id 0 when music is on (a MIDI
// song asked for before the soundfont has loaded starts once it has).
void InitMusic(MusicFeeding feeding = MusicFeeding::kThreads);
void ShutdownMusic();

// The 75 ms step: the request check every 36th call, then the volume.
void UpdateMusic();
// From the server's music message: mode 0 sets the region music, mode 1 an override (id -1
// or 0xFFFF ends it, or silences the region music when there is none).
void RequestMusic(int32_t id, int32_t mode);
// 0 when refused or failed, 1 otherwise. `secondFlag` has no effect.
int32_t PlayMusic(int32_t id, int32_t secondFlag, int32_t force);
void StopMusic();
void EnableMusic(bool on);
// 0..255, for MIDI and the MP3 streams.
void SetMusicVolume(int32_t volume);
// For every end-of-song message of the MIDI player.
void PlayNextMusic();
uint8_t MusicEnabled();

// The MIDI song of an id, a file of the "music" folder; empty for ids without one.
std::string GetMidiName(int32_t id);

// What the module holds, for tests and the windows that show it.
int16_t GetCurrentMusicId();
uint32_t GetMusicTrackStart();
uint16_t GetNextMusicId();
MusicRequestStack& GetMusicRequestStack();
// Waits for the soundfont to load. Null without a sound device or a usable soundfont.
platform::MidiPlayer* GetMidiPlayer();
