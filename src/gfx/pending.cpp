// Least forms of world-view services whose own code is not built yet.
#include "gfx/draw/rect.h"
#include "gfx/world/world_grid.h"

// The terrain view does not set the facet's map width yet: the column bias of the first facet.
int32_t GetColumnBias() {
    return 7168;
}

#include "gfx/weather.h"
#include "gfx/world/lighting.h"

// No weather or world-view gump exist yet.
void ResetWeather() {}
void DestroyWeatherParticles() {}
void UpdateWeather() {}
void ShiftWeatherParticles(int32_t, int32_t) {}

#include "gfx/effect_sequence.h"
#include "gfx/effects.h"
#include "gfx/weather.h"

// No effects, sequence playback or weather are drawn yet: an effect request shows nothing, a
// sequence that would play is done at once, and the weather is not shown.
void CreateEffectFromPacket(const EffectRequest&) {}
void CreateEffect(const EffectRequest&) {}
void CEffectSequence::PlayCurrent() {
    delete this;
}
void SetWeather(uint8_t, uint8_t, uint8_t) {}

#include "gfx/missile_gump.h"
#include "gump/core/gump_system.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

// No effect is fixed on a mobile yet: the effect windows that name it as their owner go.
void DeleteEffectsOnMobile(CMobile* mobile) {
    for (CGump* g = GetTopLevelGumps(); g;) {
        CGump* next = g->nextSibling;
        if (g->IsEffectGump() && g->owner == mobile) {
            delete g;
        }
        g = next;
    }
}

#include "gfx/moving_effects.h"

// No moving effects fly yet.
void CreateMovingEffectLocToLoc(uint32_t, EffectLocation, EffectLocation, int32_t, int32_t,
                                int32_t) {}
void CreateMovingEffectObjectToLoc(uint32_t, CStaticItem*, EffectLocation, int32_t, int32_t,
                                   int32_t) {}
void CreateMovingEffectLocToObject(uint32_t, EffectLocation, CStaticItem*, int32_t, int32_t,
                                   int32_t) {}
void CreateMovingEffectObjectToObject(uint32_t, CStaticItem*, CStaticItem*, int32_t, int32_t,
                                      int32_t) {}
