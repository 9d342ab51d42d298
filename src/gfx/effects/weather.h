// Weather: rain and snow particles over the world view.
#pragma once

#include <cstdint>

// Start-up: no weather.
void ResetWeather();
// The exit list's partner: frees the particles.
void DestroyWeatherParticles();
// The server's weather: its kind, the number of particles and the temperature.
void SetWeather(uint8_t type, uint8_t count, uint8_t temperature);
// The weather's step of the game tick.
void UpdateWeather();
// Moves every particle by the given pixels (the view scrolled under them).
void ShiftWeatherParticles(int32_t dx, int32_t dy);
