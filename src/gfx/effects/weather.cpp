/*
 * Runs rain, snow and storms from one shared state, g_weather. SetWeather starts or changes the
 * weather; UpdateWeather then brings the particle count to the target one at a time, lets the
 * weather die down, rolls for lightning and moves the particles. Particles sit in fixed slots and
 * are reused in place when they expire. The live count must equal the number of filled slots:
 * AddParticle raises it, the particle's destructor lowers it, and the removal loop relies on it.
 */
#include "gfx/effects/weather.h"

#include <algorithm>
#include <array>

#include "app/report/memory.h"
#include "app/settings/config_values.h"
#include "audio/sound.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/effects/missile_gump.h"
#include "world/speech/system_message.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr uint16_t kRainImage[9] = {421, 30, 30, 421, 30, 421, 30, 30, 421};
constexpr uint16_t kSnowImage[9] = {30, 32767, 30, 32767, 32767, 32767, 30, 32767, 30};
constexpr uint32_t kSnowArt = 6000;
constexpr int32_t kDecayPeriod = 360;
constexpr int32_t kStormPeriod = 90;

struct Gust {
    bool blowing = false;
    int32_t maximum = 0;
    int32_t step = 0;
    int32_t wind = 0;
    int32_t duration = 0;
    int32_t clock = 0;
};

// target is the number UpdateWeather steers liveCount to, while intensity is what decays and ends
// the weather at 0; the two can differ.
struct Weather {
    std::array<CWeatherParticleGump*, kMaxWeatherParticles> slots{};
    int32_t liveCount = 0;
    uint8_t state = kNoWeather;
    uint8_t target = 0;
    int8_t intensity = 0;
    int32_t stormClock = 0;
    int32_t decayClock = 0;
    Gust gust;
};
Weather g_weather;

int32_t FreeSlot() {
    for (int32_t i = 0; i < kMaxWeatherParticles; ++i) {
        if (!g_weather.slots[i]) {
            return i;
        }
    }
    return -1;
}

// Returns null when the slots are full. The constructor fills the slot but leaves the count alone,
// so the count is raised here.
CWeatherParticleGump* AddParticle(const uint16_t (&image)[9]) {
    const int32_t slot = FreeSlot();
    if (g_weather.intensity > kMaxWeatherParticles || slot < 0) {
        return nullptr;
    }
    auto* p = new CWeatherParticleGump(RandomBelow(GetScreenWidth()),
                                       RandomBelow(GetScreenHeight()), image, slot);
    p->Link(nullptr);
    ++g_weather.liveCount;
    return p;
}

void RespawnSnow(CWeatherParticleGump& p) {
    p.dx = 2 + RandomBelow(4);
    p.dy = 2 + RandomBelow(4);
}

// A new flake shows the dots it was built with; the snow art is first drawn into its frame when
// MoveParticle respawns it.
void RedrawSnow(CWeatherParticleGump& p) {
    if (!p.frames.empty() && p.frames[0].HasPixels()) {
        GumpFrame& f = p.frames[0];
        DrawGump(PixelOp::CopyPixels, kSnowArt, 0, 0,
                 PixelBuffer{f.pixels.data(), std::max<int32_t>(f.pitch, f.width), f.height});
    }
}

void RemoveOneParticle() {
    for (CWeatherParticleGump* p : g_weather.slots) {
        if (p) {
            delete p;  // empties its slot and lowers the count
            return;
        }
    }
}

void AddOfKind(bool snow) {
    snow ? AddSnowParticle() : AddRainParticle();
}

void StartGust() {
    Gust& g = g_weather.gust;
    g.blowing = true;
    g.maximum = RandomBelow(10);
    g.wind = 0;
    g.step = 2;
    g.duration = 15000 + RandomBelow(500);
    g.clock = 0;
    PlayRandomThunder();
}

// The gust clock moves once for every particle handled, so a gust blows faster the more snow
// there is.
void AdvanceGust() {
    Gust& g = g_weather.gust;
    if (!g.blowing) {
        g.wind = 0;
        g.step = 0;
        return;
    }
    ++g.clock;
    // Example with maximum 7 and duration 15000: the wind goes 2, 4, 6, 7 at counts 100 to 400,
    // holds until the step turns negative at 7501, then falls 5, 3, 1, 0 from 7600 on. With 70
    // flakes the gust lasts about 215 updates.
    if (g.clock % 100 == 0) {
        g.wind = std::clamp(g.wind + g.step, 0, g.maximum);
    }
    if (g.clock > g.duration / 2 && g.step > 0) {
        g.step = -g.step;
    }
    if (g.clock >= g.duration) {
        g = Gust{};
    }
}

void MoveParticle(CWeatherParticleGump& p, bool snow) {
    if (snow) {
        if (RandomBelow(25000) == 10) {
            StartGust();
        }
        AdvanceGust();
    } else {
        g_weather.gust.wind = 0;
        g_weather.gust.step = 0;
    }
    --p.life;
    p.x -= p.dx;
    p.y += p.dy;
    p.x -= g_weather.gust.wind;
    if (snow && RandomBelow(10) == 2) {
        p.dx += RandomBelow(2) - 1;
    }
    // An expired or escaped particle keeps its gump and slot and reappears anywhere on the screen,
    // not just at the top edge.
    if (p.life <= 0 || p.x < 0 || p.y < 0 || p.x >= GetScreenWidth() || p.y >= GetScreenHeight()) {
        if (snow) {
            RespawnSnow(p);
        }
        p.x = RandomBelow(GetScreenWidth());
        p.y = RandomBelow(GetScreenHeight());
        if (snow) {
            p.life = 40 + RandomBelow(40);
            RedrawSnow(p);
        } else {
            p.life = 10 + RandomBelow(10);
        }
    }
}

void StepStorm() {
    if (g_weather.state != kRain) {
        return;
    }
    // A draw below 20 strikes, one above 90 only thunders, and 20 to 90 pass quietly.
    const int32_t r = RandomBelow(100);
    if (r < 20) {
        StrikeLightning();
    } else if (r > 90) {
        PlayThunder();
    }
}

void PlayStormSound(int32_t id) {
    PlaySoundAt(id, MapPoint{static_cast<int16_t>(22 + RandomBelow(30)), 103}, 1.0f, 0, 0, 0);
}

}  // namespace

CWeatherParticleGump::CWeatherParticleGump(int32_t px, int32_t py, const uint16_t (&image)[9],
                                           int32_t slot_)
    : CDumbGump(px, py, 0, 3, 3, 0, std::span<const uint16_t>(image), -1), slot(slot_) {
    debugName = "weather particle gump";
    // The slot must be in range and empty: a particle overwritten here would no longer match its
    // slot, and its destructor would not lower the count.
    g_weather.slots[slot] = this;
}

CWeatherParticleGump::~CWeatherParticleGump() {
    // The identity test keeps a particle that outlived ResetWeather from clearing a slot that now
    // belongs to another.
    if (slot >= 0 && g_weather.slots[slot] == this) {
        g_weather.slots[slot] = nullptr;
        --g_weather.liveCount;
    }
}

void AddRainParticle() {
    if (CWeatherParticleGump* p = AddParticle(kRainImage)) {
        p->dx = p->dy = 16;
        p->life = 10 + RandomBelow(10);
    }
}

void AddSnowParticle() {
    int32_t w = 0, h = 0;
    GetGumpSize(kSnowArt, w, h);
    if (w <= 0) {
        return;
    }
    if (CWeatherParticleGump* p = AddParticle(kSnowImage)) {
        RespawnSnow(*p);
        p->life = 40 + RandomBelow(40);
    }
}

void StrikeLightning() {
    const int32_t x = 22 + RandomBelow(30);
    CMissileGump::WeatherLightning(x, 103, 4)->Link(nullptr);
    PlaySoundAt(41, MapPoint{static_cast<int16_t>(x), 103}, 1.0f, 0, 0, 0);
}

void PlayThunder() {
    PlayStormSound(40);
}

void PlayRandomThunder() {
    PlayStormSound(20 + RandomBelow(3));
}

// Forgets the particles without deleting them, so DestroyWeatherParticles has to run first if any
// are live.
void ResetWeather() {
    g_weather = Weather{};
}

void DestroyWeatherParticles() {
    // Ends because each call empties one slot and lowers the count; a count above the filled slots
    // would loop forever.
    while (g_weather.liveCount > 0) {
        RemoveOneParticle();
    }
}

void ClearWeatherParticles() {
    g_weather.state = kNoWeather;
    DestroyWeatherParticles();
}

void SetWeather(uint8_t type, uint8_t count, uint8_t) {
    if (g_FilterWeather) {
        return;
    }
    // Restarting the decay clock here means that a repeated message, even type 254, puts off the
    // end of the weather.
    g_weather.stormClock = 0;
    g_weather.decayClock = 0;
    if (type == 254) {
        return;
    }
    // The limit of 70 also lets the later casts to int8_t keep the value: a count of 200 becomes
    // 70.
    count = std::min<uint8_t>(count, kMaxWeatherParticles);
    g_weather.target = count;
    if (g_weather.state == kNoWeather) {
        int32_t particles = 0;
        switch (type) {
            case 0:
                ShowSystemMessage(0, 3, "It begins to rain.");
                g_weather.state = kRain;
                // Plain rain starts with 23 drops whatever the count; for a count of 40,
                // UpdateWeather adds the other 17 one per call.
                g_weather.intensity = 23;
                particles = 23;
                break;
            case 1:
                ShowSystemMessage(0, 3, "A fierce storm approaches.");
                PlayThunder();
                g_weather.state = kRain;
                g_weather.intensity = static_cast<int8_t>(count);
                particles = count;
                break;
            case 2:
                ShowSystemMessage(0, 3, "It begins to snow.");
                PlaySound(22, 0, 0, 0, 0, 0);
                g_weather.state = kSnow;
                g_weather.intensity = static_cast<int8_t>(count);
                particles = count;
                break;
            case 3:
                ShowSystemMessage(0, 3, "A storm is brewing.");
                PlayThunder();
                return;
            default:
                return;
        }
        for (int32_t i = 0; i < particles; ++i) {
            AddOfKind(g_weather.state == kSnow);
        }
        return;
    }
    // State and intensity stay as they are, but the target has already been changed above.
    if (type == 3) {
        StrikeLightning();
        return;
    }
    // The difference is taken from the intensity, which may have decayed below the live count;
    // UpdateWeather closes any gap left to the target.
    for (int32_t i = g_weather.intensity; i < count; ++i) {
        AddOfKind(type != 0);
    }
    for (int32_t i = count; i < g_weather.intensity; ++i) {
        RemoveOneParticle();
    }
    g_weather.intensity = static_cast<int8_t>(count);
}

void UpdateWeather() {
    if (g_weather.state == kNoWeather) {
        // Once the weather has ended, the remaining particles stand still and vanish one per call.
        if (g_weather.liveCount > 0) {
            RemoveOneParticle();
        }
        return;
    }
    if (g_weather.liveCount < g_weather.target) {
        AddOfKind(g_weather.state == kSnow);
    } else if (g_weather.liveCount > g_weather.target) {
        RemoveOneParticle();
    }
    // Fires on the 361st call. Rain at 23 loses 2 each time and ends after 12 periods; the live
    // count does not shrink with it, as it follows the target.
    if (++g_weather.decayClock > kDecayPeriod) {
        g_weather.intensity = static_cast<int8_t>(std::max(0, g_weather.intensity - 2));
        if (g_weather.intensity == 0) {
            g_weather.state = kNoWeather;
        }
        g_weather.decayClock = 0;
    }
    if (++g_weather.stormClock > kStormPeriod) {
        StepStorm();
        g_weather.stormClock = 0;
    }
    const bool snow = g_weather.state == kSnow;
    for (CWeatherParticleGump* p : g_weather.slots) {
        if (p) {
            MoveParticle(*p, snow);
        }
    }
}

// Particles pushed off the screen are left to MoveParticle's edge test, which places them anew.
void ShiftWeatherParticles(int32_t dx, int32_t dy) {
    for (CWeatherParticleGump* p : g_weather.slots) {
        if (p) {
            p->x += dx;
            p->y += dy;
        }
    }
}

WeatherState GetWeatherState() {
    return WeatherState{g_weather.state, g_weather.target, g_weather.intensity,
                        g_weather.liveCount};
}

CWeatherParticleGump* GetWeatherParticle(int32_t slot) {
    return slot >= 0 && slot < kMaxWeatherParticles ? g_weather.slots[slot] : nullptr;
}
