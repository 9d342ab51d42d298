// Weather: rain and snow drawn as up to 70 tiny particle gumps drifting across the game view,
// storms with lightning and thunder, and the slow fading of the weather on its own.
#pragma once

#include <cstdint>

#include "gump/dialogs/dumb_gump.h"

inline constexpr int32_t kMaxWeatherParticles = 70;
inline constexpr uint8_t kNoWeather = 255;
inline constexpr uint8_t kRain = 0;
inline constexpr uint8_t kSnow = 2;

// A 3 x 3 particle; its destructor empties its slot, whoever deletes it.
class CWeatherParticleGump : public CDumbGump {
public:
    CWeatherParticleGump(int32_t x, int32_t y, const uint16_t (&image)[9], int32_t slot);
    ~CWeatherParticleGump() override;

    int32_t life = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t slot = -1;
};

// Start-up: no weather, no particles.
void ResetWeather();
// Exit: frees the particles.
void DestroyWeatherParticles();
// The player placed anew: the weather ends and its particles go at once.
void ClearWeatherParticles();
// The server's weather: its type (0 rain, 1 storm, 2 snow, 3 storm brewing, 254 only restarts
// the clocks), the number of particles (at most 70) and the temperature (not used).
void SetWeather(uint8_t type, uint8_t count, uint8_t temperature);
// The weather's step of the game tick.
void UpdateWeather();
// Moves every particle by the given pixels (the view scrolled under them).
void ShiftWeatherParticles(int32_t dx, int32_t dy);
void AddRainParticle();
void AddSnowParticle();
// Storm effects: lightning with its sound, and thunder.
void StrikeLightning();
void PlayThunder();
void PlayRandomThunder();

// What the weather state is now, for the view and tests.
struct WeatherState {
    uint8_t state = kNoWeather;
    uint8_t target = 0;
    int8_t intensity = 0;
    int32_t liveCount = 0;
};
WeatherState GetWeatherState();
CWeatherParticleGump* GetWeatherParticle(int32_t slot);
