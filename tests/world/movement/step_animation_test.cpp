// The player's step playback: frames per step, the view's scroll offsets and anchor, turns,
// falls, and the drawn height on stairs and for falling mobiles.
#include "world/movement/step_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/data/data_files.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "audio/sound.h"
#include "audio/sound_voice.h"
#include "gfx/world/world_view.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "platform/sound_device.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/scoped_value.h"
#include "testkit/sound_writer.h"
#include "testkit/terrain_scene.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/movement/walking.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

namespace {

using testkit::TerrainScene;

// Every test here builds its own TerrainScene; the fixture supplies only what outlives a scene.
// RequestWalk queues nothing without a connection, so SetUp opens one and enters the game phase
// before a test asks for a step. The walk queue, scroll offsets and frame table are global, which
// is why TearDown resets the last two.
class StepAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameConnection();
        SetGamePhase(true);
    }
    void TearDown() override {
        ShutdownConnections();
        SetScroll(0, 0);  // the steps scrolled the view
        LoadAnimInfo();   // the data directory is gone: the default frames again
    }

    // Frames until the player's cell changes (at most 30).
    static int32_t FramesToMove() {
        const int16_t x = g_Player->x, y = g_Player->y;
        // The bound turns a step that never finishes into -1 instead of an endless loop; each
        // caller's expectation then fails.
        for (int32_t n = 1; n <= 30; ++n) {
            AnimatePlayerStep();
            if (g_Player->x != x || g_Player->y != y)
                return n;
        }
        return -1;
    }
};

// RequestWalk takes a screen direction one higher than the world direction it produces here: 1
// gives facing 0 and 3 gives facing 2.
constexpr int32_t kScreenNorth = 1;
constexpr int32_t kScreenEast = 3;

TEST_F(StepAnimation, ANorthStepScrollsTheViewInFourFrames) {
    TerrainScene scene;
    scene.Enter(30, 30);
    // Already facing north, so the request is a move; from another facing it would only turn the
    // player.
    g_Player->direction = 0;
    // Brings the anchor to the resting position first, so that the later differences measure the
    // step alone.
    UpdatePlayerStepPosition();
    const int32_t anchorX = GetViewAnchorX();
    const int32_t anchorY = GetViewAnchorY();
    RequestWalk(kScreenNorth, 0);
    const WalkQueue& q = GetWalkQueue();
    // A cell is 22 pixels along each screen axis and the step has four frames, so frame n shows 22
    // * n / 4 cut to a whole number: 5, 11, 16. The fourth frame changes the cell to y 29 and puts
    // the offsets back to 0, since the anchor itself then carries the full 22.
    struct Frame {
        int32_t scrollX, scrollY, cellY;
    } frames[] = {{5, -5, 30}, {11, -11, 30}, {16, -16, 30}, {0, 0, 29}};
    for (const Frame& f : frames) {
        AnimatePlayerStep();
        EXPECT_EQ(q.scrollX, f.scrollX);
        EXPECT_EQ(q.scrollY, f.scrollY);
        EXPECT_EQ(g_Player->y, f.cellY);
    }
    // The anchor moved by one cell: 22 pixels right and up.
    EXPECT_EQ(GetViewAnchorX() - anchorX, 22);
    EXPECT_EQ(GetViewAnchorY() - anchorY, -22);
    // Unacknowledged, the step stays queued behind the animated index.
    EXPECT_EQ(q.length, 1);
    EXPECT_EQ(q.animatedIndex, 1);
    // The first request had sequence 0. Its step has already been drawn, so the acknowledgement is
    // the last thing it waits for and the queue empties.
    AcknowledgeWalk(0);
    EXPECT_EQ(q.length, 0);
}

TEST_F(StepAnimation, ATurnTakesOneFrameAndAMoveAfterItPlaysInFull) {
    TerrainScene scene;
    scene.Enter(30, 30);
    g_Player->direction = 0;
    RequestWalk(kScreenEast, 0);
    RequestWalk(kScreenEast, 0);
    // Acknowledges the turn before it is drawn. A step leaves the queue once it is both drawn and
    // acknowledged, so here the drawing frame removes it, taking the length from 2 to 1.
    AcknowledgeWalk(0);
    AnimatePlayerStep();
    EXPECT_EQ(g_Player->direction, 2);
    EXPECT_EQ(g_Player->x, 30);
    EXPECT_EQ(GetWalkQueue().length, 1);  // the acknowledged turn is gone
    // The turn used up its own frame and none of the move's, which still takes all four.
    EXPECT_EQ(FramesToMove(), 4);
    EXPECT_EQ(g_Player->x, 31);
}

TEST_F(StepAnimation, AFallLengthensTheStepByItsDrop) {
    // The rows fit 4 + 2 * (drop / 11) in whole numbers: 10 gives 4, 21 gives 6, 22 gives 8 and 44
    // gives 12. The step counts as a fall from a drop of 11 on, as soon as the division yields at
    // least 1.
    struct Case {
        int8_t drop;
        int32_t frames;
    } cases[] = {{10, 4}, {21, 6}, {22, 8}, {44, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.drop));
        TerrainScene scene;
        // Raises the start cell alone; the cell to the east stays at 0, which makes the step a
        // drop of this height and 0 the landing height.
        scene.Land(30, 30, c.drop);
        scene.Enter(30, 30, c.drop);
        g_Player->direction = 2;
        RequestWalk(kScreenEast, 0);
        ASSERT_EQ(GetWalkQueue().length, 1);
        EXPECT_EQ(GetWalkQueue().steps[0].fall, c.drop >= 11 ? 1 : 0);
        EXPECT_EQ(FramesToMove(), c.frames);
        EXPECT_EQ(g_Player->z, 0);
    }
}

// The hurt sound playing on a voice, or -1.
int32_t HurtSoundPlaying() {
    // Returns the first match among the voices and skips empty ones. The ids form two separate
    // runs of five, so 336 to 339 do not count.
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        const CSoundVoice* voice = GetSoundVoice(i);
        if (voice && ((voice->SoundId() >= 331 && voice->SoundId() <= 335) ||
                      (voice->SoundId() >= 340 && voice->SoundId() <= 344)))
            return voice->SoundId();
    }
    return -1;
}

TEST_F(StepAnimation, ALongDropSaysOuchWithAHurtSoundOfTheBody) {
    // These globals decide whether a sound plays and how the speech looks; the scoped values put
    // the old ones back when the test ends.
    testkit::ScopedValue<uint8_t> sound(g_Sound, 1);
    testkit::ScopedValue<int32_t> volume(g_SoundVol, 255);
    testkit::ScopedValue<uint16_t> hue(g_SpeechHue, 52);
    testkit::ScopedValue<int32_t> font(g_SpeechFont, 3);
    testkit::IndexedFileWriter sounds;
    // All ten ids get sound data, because the test accepts any of the five in a body's run.
    for (uint32_t id : {331u, 332u, 333u, 334u, 335u, 340u, 341u, 342u, 343u, 344u})
        testkit::AddSound(sounds, id, "hurt.wav", std::vector<int16_t>(2000, 3000));
    const testkit::IndexedFiles soundFiles = sounds.Build();
    struct Case {
        const char* name;
        int8_t drop;
        uint16_t body;
        bool dead;
        int32_t firstSound;  // -1: no notice
    } cases[] = {
        {"21 is no fall", 21, 400, false, -1},
        {"22 hurts", 22, 400, false, 340},
        {"a female body", 30, 401, false, 331},
        {"the dead feel nothing", 30, 400, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainScene scene;
        // The sound files have to be in the scene's data directory before sound is set up from it
        // below.
        scene.dir.Write("soundidx.mul", soundFiles.index);
        scene.dir.Write("sound.mul", soundFiles.data);
        scene.Land(30, 30, c.drop);
        scene.Enter(30, 30, c.drop);
        InitSoundSettings();
        InitDirectSound(std::make_unique<platform::SoundDevice>(
            44100, platform::SoundDevice::kDefaultMaxBuffers));
        g_Player->SetGraphic(c.body);
        g_Player->dead = c.dead ? 1 : 0;
        g_Player->direction = 2;
        RequestWalk(kScreenEast, 0);
        // Plays the step to its end, so that the landing has happened before the text and the
        // voices are looked at.
        ASSERT_GT(FramesToMove(), 0);
        const CBarkGump* text = g_Player->overheadText;
        if (c.firstSound < 0) {
            EXPECT_EQ(text, nullptr);
            EXPECT_EQ(HurtSoundPlaying(), -1);
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetText(), "ouch!");
            EXPECT_EQ(text->GetHue(), 52);
            EXPECT_EQ(text->GetFont(), 3) << "the player's own speech font";
            const int32_t played = HurtSoundPlaying();
            EXPECT_GE(played, c.firstSound);
            EXPECT_LE(played, c.firstSound + 4);
        }
        // In the quiet cases this deletes null, which does nothing. Sound is then shut down and
        // its settings reset, so that no voice from this case is found by the next one.
        delete g_Player->overheadText;
        ShutdownSound();
        InitSoundSettings();
    }
}

TEST_F(StepAnimation, EveryStepTakesAtLeastOneFrame) {
    TerrainScene scene;
    // Two bytes per body: everyone gets 4 frames except body 400, the one the player enters with.
    // The file must be written before LoadAnimInfo reads it.
    std::vector<uint8_t> animinfo(kAnimInfoBodies * 2, 4);
    animinfo[400 * 2] = 1;  // walk
    animinfo[400 * 2 + 1] = 1;
    scene.dir.Write("animinfo.mul", animinfo);
    LoadAnimInfo();
    scene.Enter(30, 30);
    // Riding halves the frames, and 1 / 2 is 0 in whole numbers; the result is raised to 1 so that
    // the step still ends.
    g_Player->mounted = 1;  // 1 / 2 frames
    g_Player->direction = 2;
    EXPECT_EQ(GetPlayerStepFrames(), 1);
    RequestWalk(kScreenEast, 0);
    EXPECT_EQ(FramesToMove(), 1);
    // Dismounted again, so that the 4 expected below is the table's value and not a halved one.
    g_Player->mounted = 0;
    // Bodies past the table take body 50's entry.
    g_Player->SetGraphic(1200);
    EXPECT_EQ(GetPlayerStepFrames(), 4);
}

TEST_F(StepAnimation, StairsRaiseTheDrawnHeightByPhaseAndOrientation) {
    TerrainScene scene;
    scene.Static(31, 30, testkit::kStaticStairs, 2);
    scene.Static(32, 30, testkit::kStaticStairsLeft, 2);
    scene.Static(33, 30, testkit::kStaticStairsRight, 2);
    scene.Static(34, 30, testkit::kStaticStairsBoth, 2);
    scene.Enter(30, 30);
    // b 2, h 10: the surface is at 7.
    struct Case {
        int32_t x, look, phase, height;
    } cases[] = {
        {31, 0, 0, 7},  {31, 0, 1, 10}, {31, 0, 2, 12},  // climbing straight up
        {31, 4, 1, 4},  {31, 4, 2, 2},  {31, 2, 1, 7},   // down, and across
        {32, 2, 1, 10},                                  // left bit: 2 turns to 0
        {33, 6, 2, 12},                                  // right bit: 6 turns to 0
        {34, 4, 2, 12},                                  // both: 4 turns to 0
    };
    // The z of 7 passed in must match the stair's surface, base 2 plus half of height 10. Phase 2
    // reaches the top at 12 going up and the foot at 2 going down, while a look across leaves 7
    // unchanged.
    for (const Case& c : cases) {
        // Starts at a value no row expects, so an answer of true without a height written fails
        // too.
        int32_t h = -1;
        ASSERT_TRUE(GetBridgeDrawnHeight({c.x, 30, 7, c.look, c.phase}, h)) << c.x;
        EXPECT_EQ(h, c.height) << c.x << " " << c.look << " " << c.phase;
    }
    int32_t h = -1;
    EXPECT_FALSE(GetBridgeDrawnHeight({31, 30, 6, 0, 1}, h));  // no surface at that height
}

TEST_F(StepAnimation, AFallingMobileNeverDividesByZero) {
    TerrainScene scene;
    std::vector<uint8_t> animinfo(kAnimInfoBodies * 2, 4);
    animinfo[0x190 * 2] = 1;
    scene.dir.Write("animinfo.mul", animinfo);
    LoadAnimInfo();
    scene.Enter(30, 30);
    // The mobile stands at z 0, the height both falls end at. Its body 0x190 is 400, the entry
    // just given a single frame.
    CMobile* m = scene.Mobile(0x200, 0x190, 32, 30, 0);
    ASSERT_NE(m, nullptr);
    m->falling = 1;
    m->fallHeight = 5;  // 1 + 2 * 0 frames: F - 2 is negative
    m->stepFramesLeft = 0;
    UpdateMobileStepPosition(*m);
    EXPECT_EQ(m->drawnZ, 0);
    m->fallHeight = 30;     // 1 + 2 * 2 = 5 frames
    // With 5 frames the divisor F - 2 is 3, and the expected height works out as 30 + (-60 / 3) =
    // 10.
    m->stepFramesLeft = 1;  // done 4: start + (0 - start) * 2 / 3
    m->previousZ = 30;
    UpdateMobileStepPosition(*m);
    EXPECT_EQ(m->drawnZ, 30 + (0 - 30) * 2 / 3);
}

}  // namespace
