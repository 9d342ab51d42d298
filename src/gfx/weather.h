// Weather: rain and snow particles over the world view.
#pragma once

// Start-up: no weather.
void ResetWeather();
// The exit list's partner: frees the particles.
void DestroyWeatherParticles();
// The weather's step of the game tick.
void UpdateWeather();
