// Weather: starting by packet, particles growing and shrinking, decay, storms, respawns.
#include <cstdlib>

#include "app/settings/config_values.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/effects/weather.h"
#include "gump/core/gump_factory.h"
#include "tests/gfx/effects/effect_fixture.h"

namespace {

// Weather lives in global state, so each test begins and ends with a reset. The fixed seed makes
// rand() repeat its sequence, which keeps random outcomes the same from run to run.
class WeatherTest : public EffectTest {
protected:
    void SetUp() override {
        ResetWeather();
        std::srand(7);
    }
    void TearDown() override {
        DestroyWeatherParticles();
        ResetWeather();
        // The filter is a global that ResetWeather is not relied on to clear; left at 1, it would
        // keep later tests from starting weather.
        g_FilterWeather = 0;
        EffectTest::TearDown();
    }
    static int32_t Live() { return GetWeatherState().liveCount; }
};

}  // namespace

TEST_F(WeatherTest, PacketsStartTheWeatherOfTheirType) {
    struct Case {
        const char* what;
        bool filtered;
        uint8_t type, count;
        uint8_t state;
        int32_t particles;
    };
    // State and particle count are checked apart because they can disagree: snow without art still
    // sets kSnow but has no particles.
    const Case cases[] = {
        {"filtered rain", true, 0, 5, kNoWeather, 0},
        {"rain starts with 23", false, 0, 5, kRain, 23},
        {"a storm with its count", false, 1, 12, kRain, 12},
        {"counts above 70 are 70", false, 1, 200, kRain, 70},
        {"a brewing storm only thunders", false, 3, 9, kNoWeather, 0},
        {"an unknown type", false, 9, 9, kNoWeather, 0},
        {"no snow without its art", false, 2, 9, kSnow, 0},
    };
    for (const Case& c : cases) {
        ResetWeather();
        g_FilterWeather = c.filtered ? 1 : 0;
        SetWeather(c.type, c.count, 0);
        EXPECT_EQ(GetWeatherState().state, c.state) << c.what;
        EXPECT_EQ(Live(), c.particles) << c.what;
        DestroyWeatherParticles();
        EXPECT_EQ(Live(), 0);
    }
}

TEST_F(WeatherTest, RainShrinksToItsCountAndFollowsLaterPackets) {
    SetWeather(0, 5, 0);
    UpdateWeather();
    EXPECT_EQ(Live(), 22) << "one fewer per update";
    // Going from 22 to 5 takes 17 updates; the other 13 show that the shrinking stops at the
    // count.
    for (int i = 0; i < 30; ++i) {
        UpdateWeather();
    }
    EXPECT_EQ(Live(), 5);
    // A packet compares its count with the intensity, not with the particles: 23 down to 15
    // removes eight of the five, and the updates then grow them to the count.
    SetWeather(0, 15, 0);
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(GetWeatherState().intensity, 15);
    for (int i = 0; i < 15; ++i) {
        UpdateWeather();
    }
    EXPECT_EQ(Live(), 15);
    // Raising the intensity from 15 to 25 adds the ten missing particles at once, with no update
    // in between.
    SetWeather(0, 25, 0);
    EXPECT_EQ(Live(), 25);
}

TEST_F(WeatherTest, TheWeatherFadesEvery361UpdatesAndItsParticlesGoOneByOne) {
    SetWeather(1, 3, 0);
    for (int i = 0; i < 360; ++i) {
        UpdateWeather();
    }
    EXPECT_EQ(GetWeatherState().intensity, 3);
    UpdateWeather();
    EXPECT_EQ(GetWeatherState().intensity, 1);
    // The second fade, at update 722, ends the weather. The fades lower the intensity but leave
    // the three particles alive; they start to go once the state is kNoWeather.
    for (int i = 0; i < 361; ++i) {
        UpdateWeather();
    }
    EXPECT_EQ(GetWeatherState().state, kNoWeather);
    EXPECT_EQ(Live(), 3);
    UpdateWeather();
    EXPECT_EQ(Live(), 2);
    UpdateWeather();
    UpdateWeather();
    EXPECT_EQ(Live(), 0);
}

TEST_F(WeatherTest, StormsStrikeLightningOnlyAtTheirSteps) {
    SetWeather(3, 0, 0);
    EXPECT_TRUE(Effects().empty()) << "brewing without weather: thunder only";
    SetWeather(1, 70, 0);
    SetWeather(3, 70, 0);
    ASSERT_EQ(Effects().size(), 1u) << "brewing while it rains strikes lightning";
    EXPECT_GE(Effects()[0]->currentGraphic, 20000);
    size_t strikes = Effects().size();
    int32_t struck = 0;
    // 3640 updates hold 40 possible strike steps. A change in the effect list, growth or
    // shrinkage, must fall on a multiple of 91, and the bounds below demand some strikes but not
    // one at every step.
    for (int update = 1; update <= 91 * 40; ++update) {
        UpdateWeather();
        if (Effects().size() != strikes) {
            EXPECT_EQ(update % 91, 0) << update;
            strikes = Effects().size();
            ++struck;
        }
    }
    EXPECT_GT(struck, 0);
    EXPECT_LT(struck, 40);
}

TEST_F(WeatherTest, ParticlesSurviveTheGumpTreeClosingThemAndRespawnInTheView) {
    SetWeather(1, 4, 0);
    CloseAllGumpsExceptPersistent();
    EXPECT_EQ(Live(), 0) << "their slots emptied themselves";
    // A closed particle must also clear its slot, or the weather would go on using a gump that is
    // gone.
    for (int32_t s = 0; s < kMaxWeatherParticles; ++s) {
        EXPECT_EQ(GetWeatherParticle(s), nullptr);
    }
    UpdateWeather();
    EXPECT_EQ(Live(), 1) << "and the weather makes new ones";
    CWeatherParticleGump* p = GetWeatherParticle(0);
    ASSERT_NE(p, nullptr);
    // An x left of the view forces a respawn. Life is set to 5 so that the 10 or more expected
    // afterwards can only come from a fresh value. The same gump is reused, so p stays valid.
    p->x = -40;
    p->life = 5;
    UpdateWeather();
    EXPECT_GE(p->x, 0);
    EXPECT_LT(p->x, GetScreenWidth());
    EXPECT_GE(p->life, 10);
    ShiftWeatherParticles(3, 4);
    // x is read after the first shift, so the check measures the second one alone.
    const int32_t x = p->x;
    ShiftWeatherParticles(-3, 0);
    EXPECT_EQ(p->x, x - 3);
}
