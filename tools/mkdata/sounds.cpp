/*
 * Computes short sound effects from formulas and writes the demo's music files. Each effect is a
 * function of time that Synth samples, limits and converts to 16 bits before it joins the sound
 * index. Noise comes from Crackle, which reuses the painting kit's hash, so each run gives the
 * same samples. The music is one MIDI tune written under several names, followed on request by an
 * encoded stream and the list that names it.
 */
#include "tools/mkdata/sounds.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "testkit/midi_writer.h"
#include "testkit/mpeg_streams.h"
#include "testkit/music_writer.h"
#include "testkit/sound_writer.h"
#include "testkit/temp_dir.h"
#include "tools/mkdata/files.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

// Synth and Crackle must share this rate, as Crackle turns time back into a sample number with it.
constexpr double kRate = 22048;
constexpr double kTau = 6.283185307179586;

// `seconds` of samples from f(t), faded in over 2 ms so that no effect starts with a click.
std::vector<int16_t> Synth(double seconds, const std::function<double(double t)>& f) {
    // The fraction is dropped: 0.03 seconds gives 661 samples.
    std::vector<int16_t> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = f(t) * std::min(1.0, t / 0.002);
        // Clamping comes before scaling, so layered effects that add up past 1 flatten at 24000
        // instead of overflowing 16 bits.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 24000));
    }
    return out;
}

double Crackle(double t, uint32_t seed) {
    // Dividing t before the call holds each noise value for more samples, which makes the noise
    // deeper.
    return Hash01(static_cast<int32_t>(t * kRate), 0, seed) * 2 - 1;
}

}  // namespace

void AddSounds(testkit::IndexedFileWriter& sounds) {
    using testkit::AddSound;
    AddSound(sounds, 0, "click.wav",
             Synth(0.03, [](double t) { return std::sin(kTau * 1800 * t) * std::exp(-t * 200); }));
    AddSound(sounds, 1, "chime.wav", Synth(1.2, [](double t) {
                 double e = std::exp(-t * 3);
                 // The three strengths add up to 1, so the chime stays within range unclamped.
                 return e * (0.5 * std::sin(kTau * 880 * t) + 0.3 * std::sin(kTau * 1320 * t) +
                             0.2 * std::sin(kTau * 2217 * t));
             }));
    AddSound(sounds, 2, "step.wav", Synth(0.12, [](double t) {
                 return Crackle(t, 2) * std::exp(-t * 40) * 0.7 +
                        std::sin(kTau * 90 * t) * std::exp(-t * 30) * 0.5;
             }));
    AddSound(sounds, 3, "door.wav", Synth(0.6, [](double t) {
                 // The phase grows with t squared, so the pitch climbs from 220 Hz by 360 Hz a
                 // second, to about 436 at the end; the 23 Hz term makes it wobble.
                 double creak = std::sin(kTau * (220 + 180 * t) * t + 3 * std::sin(kTau * 23 * t));
                 double thud = t > 0.5 ? Crackle(t, 3) * std::exp(-(t - 0.5) * 50) : 0;
                 // The fade reaches 0 at 0.6, the length given to Synth, so the two must change
                 // together.
                 return creak * 0.3 * (1 - t / 0.6) + thud;
             }));
    AddSound(sounds, 4, "sword.wav", Synth(0.5, [](double t) {
                 // The two pitches are not in a simple ratio, which sounds metallic; the noise
                 // dies sooner than the ring.
                 double ring = std::sin(kTau * 2400 * t) + 0.6 * std::sin(kTau * 3710 * t);
                 return (ring * 0.5 + Crackle(t, 4) * std::exp(-t * 60)) * std::exp(-t * 9);
             }));
    AddSound(sounds, 5, "coins.wav", Synth(0.4, [](double t) {
                 double v = 0;
                 for (int k = 0; k < 4; ++k) {
                     // Four pings start at 0, 0.07, 0.14 and 0.21 seconds, each higher and with
                     // its own decay.
                     double at = 0.07 * k;
                     if (t >= at)
                         v += std::sin(kTau * (3000 + 400 * k) * t) * std::exp(-(t - at) * 40);
                 }
                 return v * 0.4;
             }));
    AddSound(sounds, 6, "splash.wav", Synth(0.7, [](double t) {
                 // The 7 Hz swell moves the loudness between 0.2 and 1.
                 return Crackle(t, 6) * std::exp(-t * 6) * (0.6 + 0.4 * std::sin(kTau * 7 * t));
             }));
    // 20 to 22: the thunder of the weather, low rumbling noise that rolls away.
    for (uint32_t id = 20; id <= 22; ++id) {
        AddSound(sounds, id, "thunder.wav", Synth(1.5, [id](double t) {
                     double rumble = 0;
                     for (int k = 1; k <= 8; ++k)
                         rumble += Crackle(t / k, id * 10 + k) / k;
                     return rumble * std::exp(-t * 2) * 0.8;
                 }));
    }
}

// The first nine MIDI songs (the ones music id 0 chooses from) as one short tune; the MP3 is made
// only when asked for, as encoding takes a while.
void WriteMusic(const std::filesystem::path& dir, bool digital) {
    std::vector<testkit::MidiNote> tune;
    const uint8_t keys[] = {60, 64, 67, 72, 67, 64, 62, 65, 69, 74, 69, 65, 60};
    uint32_t at = 0;
    for (uint8_t key : keys) {
        tune.push_back({key, at, 450, 100});
        // Notes start 500 apart, the thirteenth at 6000.
        at += 500;
    }
    const std::vector<uint8_t> song = testkit::WriteMidiFile(tune);
    std::filesystem::create_directories(dir / "MUSIC");
    for (int id = 0; id < 9; ++id) {
        char name[32];
        // Gives music00.mid to music08.mid, all with the same bytes.
        std::snprintf(name, sizeof name, "music%02d.mid", id);
        WriteBytes(dir / "MUSIC" / name, song);
    }
    if (!digital)
        return;
    testkit::TempDir work;
    const std::vector<uint8_t> mp3 = testkit::MakeEncodedStream(
        work, "rate 44100 synth 6 sine 220-440 sine 330-660 gain -9 channels 2",
        "lame -t --quiet -b 128 {in} {out}");
    // With no encoded stream, neither the MP3 nor its list is written, so the list can't name a
    // missing file; the MIDI files are already in place.
    if (mp3.empty())
        return;
    std::filesystem::create_directories(dir / "MUSIC/DIGITAL");
    WriteBytes(dir / "MUSIC/DIGITAL/demo.mp3", mp3);
    std::string config = testkit::MusicConfigText({{1, {"demo,loop"}}});
    WriteText(dir / "MUSIC/DIGITAL/CONFIG.TXT", config);
}

}  // namespace mkdata
