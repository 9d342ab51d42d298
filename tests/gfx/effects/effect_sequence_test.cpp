// Recorded sequences played back: entries in order, repetitions, skipped entries, logout.
#include <cstring>

#include "gfx/effects/effect_record.h"
#include "gfx/effects/effect_sequence.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_factory.h"
#include "net/handlers/effect_packets.h"
#include "testkit/effect_packet_writer.h"
#include "tests/gfx/effects/effect_fixture.h"

namespace {

void Send(const std::vector<uint8_t>& packet) {
    // Packet 0x7B opens or closes a sequence; every other id goes to the effect handler. The
    // packet must not be empty.
    packet[0] == 0x7B ? HandleSequencePacket(packet) : HandleGraphicEffectPacket(packet);
}

// A fixed effect of two ticks at a tile, or on a mobile.
std::vector<uint8_t> Fixed(uint16_t graphic, uint32_t onMobile = 0) {
    testkit::EffectFields f;
    // Serial 0 stands for no mobile and selects type 2, at the tile; any other serial selects type
    // 3, on that mobile.
    f.type = onMobile ? 3 : 2;
    f.source = onMobile;
    f.graphic = graphic;
    f.sourceX = 1000;
    f.sourceY = 1000;
    f.parameters = {10, 2, 0, 0, 0, 0};
    return testkit::EffectPacket(0x70, f);
}

void AppendSound(CEffectSequence& s) {
    const uint16_t words[4] = {0x22, 1000, 1000, 0};
    uint8_t data[sizeof(words)];
    std::memcpy(data, words, sizeof(words));
    s.Append(8, data);
}

}  // namespace

using EffectSequence = EffectTest;

TEST_F(EffectSequence, EffectsPlayOneAfterAnotherForEveryRepetition) {
    Send(testkit::SequencePacket(0));
    Send(Fixed(500));
    Send(Fixed(600));
    // A sequence packet of 0 starts the recording; one with a count ends it and plays the entries
    // that many times.
    Send(testkit::SequencePacket(2));
    std::vector<uint16_t> shown;
    for (int tick = 0; tick < 20 && !Effects().empty(); ++tick) {
        ASSERT_EQ(Effects().size(), 1u) << "one entry at a time";
        // Each effect lives two ticks, so a new entry has just appeared on every even tick: 500 at
        // 0, 600 at 2, 500 at 4 and 600 at 6.
        if (tick % 2 == 0) {
            shown.push_back(Effects()[0]->baseGraphic);
        }
        // The tick that ends one effect also starts the next, which Tick does not step yet because
        // it listed the effects beforehand.
        Tick();
    }
    EXPECT_EQ(shown, (std::vector<uint16_t>{500, 600, 500, 600}));
    EXPECT_EQ(CountPlayingEffectSequences(), 0u) << "the sequence deleted itself";
}

TEST_F(EffectSequence, SoundsGoOnAtOnceAndVanishedMobilesAreSkipped) {
    CMobile* gone = MobileAt(0x200, 1000, 1000, 100, 100);
    Send(testkit::SequencePacket(0));
    Send(Fixed(700, 0x200));
    ASSERT_NE(GetRecordingEffectSequence(), nullptr);
    AppendSound(*GetRecordingEffectSequence());
    Send(Fixed(800));
    // Destroyed after it was recorded but before playback: the entry with 700 is skipped, the
    // sound takes no time, and 800 is up before a single tick has run.
    gone->Destroy();
    Send(testkit::SequencePacket(1));
    std::vector<CMissileGump*> shown = Effects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->baseGraphic, 800);
}

TEST_F(EffectSequence, EntriesThatEndAtOnceLoopWithoutDeepRecursion) {
    // A thousand sounds, and a thousand entries whose mobile is gone, each 255 times.
    for (bool sounds : {true, false}) {
        // Not deleted here: the sequence frees itself after its last repetition, so s must not be
        // used once PlayCurrent has returned.
        auto* s = new CEffectSequence();
        for (int i = 0; i < 1000; ++i) {
            if (sounds) {
                AppendSound(*s);
            } else {
                RecordedEffect e;
                e.source = 0x999;
                e.graphic = 700;
                s->Append(
                    1, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&e), sizeof(e)));
            }
        }
        // 1000 entries times 255 repetitions make 255,000 advances inside the one call below; a
        // nested call for each could exhaust the stack.
        s->playCount = 255;
        s->PlayCurrent();
        EXPECT_EQ(CountPlayingEffectSequences(), 0u);
        EXPECT_TRUE(Effects().empty());
    }
}

TEST_F(EffectSequence, LogoutFreesSequencesStillPlaying) {
    Send(testkit::SequencePacket(0));
    Send(Fixed(500));
    Send(Fixed(600));
    Send(testkit::SequencePacket(3));
    ASSERT_EQ(CountPlayingEffectSequences(), 1u);
    // The end of effect 500 normally starts 600, so closing the gumps has to stop the sequence as
    // well, or new effects would appear while the old ones go.
    CloseAllGumpsExceptPersistent();
    EXPECT_EQ(CountPlayingEffectSequences(), 0u);
    EXPECT_TRUE(Effects().empty()) << "no next entry started while the effects were closed";
}

// A recorded action of a mobile holds the sequence until the action has played: the effect
// recorded after it starts only then, and a second repetition plays the action again first.
TEST_F(EffectSequence, AnEntryAfterAMobileActionWaitsForTheActionToEnd) {
    CMobile* actor = MobileAt(0x300, 1000, 1000, 100, 100);
    Send(testkit::SequencePacket(0));
    HandleAnimationPacket(testkit::AnimationPacket(0x300, 5, 3, 1, 0, 0, 0));
    Send(Fixed(500));
    Send(testkit::SequencePacket(2));
    for (int repetition = 0; repetition < 2; ++repetition) {
        SCOPED_TRACE(repetition);
        ASSERT_TRUE(IsAnimatedObject(actor));
        EXPECT_TRUE(Effects().empty()) << "the effect waits for the action";
        int ticks = 0;
        // Only animations are ticked here, so the end of the action alone brings up the effect;
        // the cap of 100 stops the loop if the action never ends.
        while (IsAnimatedObject(actor) && ++ticks < 100)
            TickAnimations();
        ASSERT_FALSE(IsAnimatedObject(actor));
        ASSERT_EQ(Effects().size(), 1u);
        EXPECT_EQ(Effects()[0]->baseGraphic, 500);
        // When the effect of the first repetition ends, the sequence starts the action again at
        // once, and the assertion at the top of the loop relies on that.
        while (!Effects().empty())
            Tick();
    }
    EXPECT_FALSE(IsAnimatedObject(actor));
    EXPECT_EQ(CountPlayingEffectSequences(), 0u);
}
