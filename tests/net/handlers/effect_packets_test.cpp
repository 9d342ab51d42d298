// The effect, sequence and animation packets through the dispatch table: which ends an effect
// gets, the particle effect that shows nothing, a sequence's start and end (and its cap), and
// animations that only mobiles play.
#include <cstring>

#include "gfx/effects/effect_sequence.h"
#include "net/handlers/ambience_packets.h"
#include "net/handlers/effect_packets.h"
#include "testkit/effect_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "world/objects/world_objects.h"

namespace {

using handlertest::Bytes;
using testkit::EffectFields;
using testkit::WorldFixture;

// Both serials are put into the world by SetUp. The tests use 0x777 and 0x40000777 as serials that
// find no object.
constexpr uint32_t kOther = 0x200;
constexpr uint32_t kItem = 0x40000010;

// Each test starts from the base fixture's world plus a second mobile one tile along x from the
// centre and an apple on the centre itself. Packets then take one of two paths: effect packets are
// parsed directly by ReadEffectRequest, while sequence, sound and animation packets go through
// Dispatch, and their result is read back from the recording sequence or from the mobile.
class EffectPackets : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
        world.Item(kItem, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    }
    void TearDown() override {
        // The recording sequence is reached through free functions, not through the fixture, and
        // the growth test ends with one still open. Left alone it could make the next test begin
        // in the recording state, so it goes before the base fixture takes the world down.
        DiscardEffectSequence();
        handlertest::WorldHandlerTest::TearDown();
    }
    // Builds a request whose coordinates, parameter bytes and words all differ, so a reader that
    // swaps two of them fails a comparison. The source height of -3 also shows whether heights are
    // read as signed.
    static EffectFields Fields(uint32_t source, uint32_t target, uint16_t graphic) {
        return EffectFields{2,
                            source,
                            target,
                            graphic,
                            1001,
                            1002,
                            -3,
                            1003,
                            1004,
                            7,
                            {1, 2, 3, 4, 5, 6},
                            {0x01020304, 0xA0B0C0D0}};
    }
};

TEST_F(EffectPackets, EffectRequestsCarryTheirFieldsAndOnlyMobileEnds) {
    // The expectations after `shown` matter only when it is true, because the loop leaves a hidden
    // effect before comparing any field.
    struct Case {
        const char* name;
        uint8_t id;
        uint32_t source, target;
        uint16_t graphic;
        bool shown;
        bool sourceKnown, targetKnown;
        bool words;
    };
    // The item row uses a serial that does exist in the world, so its null source comes from the
    // object being no mobile and not from a failed lookup. Graphics 0, 1 and 2 mark the boundary:
    // 2 is the lowest one here that gives a request.
    const Case cases[] = {
        {"0x70 mobile to player", 0x70, kOther, WorldFixture::kPlayerSerial, 0x36D4, true, true,
         true, false},
        {"0x70 item source counts as none", 0x70, kItem, kOther, 0x36D4, true, false, true, false},
        {"0xC0 unknown ends", 0xC0, 0x777, 0x40000777, 0x36D4, true, false, false, true},
        {"0xC7 graphic 1 shows nothing", 0xC7, kOther, kOther, 1, false, false, false, false},
        {"0xC7 graphic 0 shows nothing", 0xC7, kOther, kOther, 0, false, false, false, false},
        {"0xC7 graphic 2", 0xC7, kOther, kOther, 2, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectRequest r;
        EXPECT_EQ(ReadEffectRequest(
                      testkit::EffectPacket(c.id, Fields(c.source, c.target, c.graphic)), r),
                  c.shown);
        // A false return means there is nothing to show, so the contents of the request are not
        // looked at.
        if (!c.shown) {
            continue;
        }
        EXPECT_EQ(r.source != nullptr, c.sourceKnown);
        EXPECT_EQ(r.target != nullptr, c.targetKnown);
        // EXPECT does not stop the test, so this guard keeps an unexpected null source from being
        // dereferenced after the check above has failed.
        if (r.source) {
            EXPECT_EQ(r.source->serial, c.source);
        }
        EXPECT_EQ(r.type, 2);
        EXPECT_EQ(r.graphic, c.graphic);
        EXPECT_EQ(r.sourceX, 1001);
        EXPECT_EQ(r.sourceY, 1002);
        EXPECT_EQ(r.sourceZ, -3);
        EXPECT_EQ(r.targetX, 1003);
        EXPECT_EQ(r.targetY, 1004);
        EXPECT_EQ(r.targetZ, 7);
        EXPECT_EQ(r.parameters, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
        // Fields supplies both words for every id, but a 0x70 request must still come back with
        // zeros; the 0xC0 and 0xC7 requests carry them.
        EXPECT_EQ(r.words, c.words ? (std::array<uint32_t, 2>{0x01020304, 0xA0B0C0D0})
                                   : (std::array<uint32_t, 2>{0, 0}));
    }
}

// Follows one sequence from start to end: start, repeated start, a collected sound, a collected
// animation, then the end. The same pointer is used throughout, which works because the second
// start does not replace the sequence.
TEST_F(EffectPackets, ASequenceCollectsSoundsUntilItsEnd) {
    Dispatch(testkit::SequencePacket(0));
    CEffectSequence* first = GetRecordingEffectSequence();
    ASSERT_NE(first, nullptr);
    Dispatch(testkit::SequencePacket(0));
    EXPECT_EQ(GetRecordingEffectSequence(), first) << "a second start keeps the first sequence";

    Dispatch(testkit::SoundPacket(1, 0x0123, 1001, 1002, 5));
    // The size is asserted before the element is indexed, since an empty vector would make the
    // next line undefined.
    ASSERT_EQ(first->entries.size(), 1u);
    EXPECT_EQ(first->entries[0].type, kSoundSequenceEntry);
    // A sound entry holds four 16-bit values in host byte order: the sound number, x, y and z. For
    // this packet they are 0x0123, 1001, 1002 and 5. The packet's first argument, 1, is not among
    // them. memcpy reads the byte buffer without depending on its alignment.
    uint16_t words[4];
    ASSERT_EQ(first->entries[0].data.size(), sizeof(words));
    std::memcpy(words, first->entries[0].data.data(), sizeof(words));
    EXPECT_EQ(words[0], 0x0123);
    EXPECT_EQ(words[1], 1001);
    EXPECT_EQ(words[2], 1002);
    EXPECT_EQ(words[3], 5);

    // An animation while sequencing is collected too, and the mobile does not play it yet.
    Dispatch(testkit::AnimationPacket(kOther, 12, 5, 1, 0, 0, 3));
    EXPECT_EQ(first->entries.size(), 2u);
    EXPECT_EQ(static_cast<CMobile*>(FindObjectBySerial(kOther))->serverAnimRunning, 0);

    // After the end the recording pointer is null, so `first` is not touched again from here on.
    Dispatch(testkit::SequencePacket(3));
    EXPECT_FALSE(IsRecordingEffectSequence());
    EXPECT_EQ(GetRecordingEffectSequence(), nullptr);
}

// Covers both ways an end can have nothing to play: no sequence was started, or the one started
// collected no entry. Across these tests 1, 2 and 3 all act as end values, and 0 as the start.
TEST_F(EffectPackets, EndsWithoutAStartAndEmptySequencesPlayNothing) {
    Dispatch(testkit::SequencePacket(2));
    EXPECT_FALSE(IsRecordingEffectSequence());
    Dispatch(testkit::SequencePacket(0));
    Dispatch(testkit::SequencePacket(1));
    EXPECT_FALSE(IsRecordingEffectSequence()) << "the empty sequence is deleted";
}

TEST_F(EffectPackets, ASequenceWhoseEndNeverComesStopsGrowing) {
    Dispatch(testkit::SequencePacket(0));
    // Sends 50 sounds more than the cap. The surplus is dropped while the sequence stays open, so
    // the pointer read after the loop is still valid.
    for (size_t i = 0; i < kMaxEffectSequenceEntries + 50; ++i) {
        Dispatch(testkit::SoundPacket(1, 0x20, 1000, 1000, 0));
    }
    EXPECT_EQ(GetRecordingEffectSequence()->entries.size(), kMaxEffectSequenceEntries);
}

TEST_F(EffectPackets, AnimationsPlayOnMobilesWithTheDelayAsTheirThirdValue) {
    // The values 12, 5, 2 and 9 differ, so the checks below show that the action, frame count,
    // repeat count and delay each reach their own field.
    Dispatch(testkit::AnimationPacket(kOther, 12, 5, 2, 1, 1, 9));
    const auto* mobile = static_cast<const CMobile*>(FindObjectBySerial(kOther));
    EXPECT_EQ(mobile->serverAnimRunning, 1);
    EXPECT_EQ(mobile->serverAnimAction, 12);
    EXPECT_EQ(mobile->serverAnimFrameCount, 5);
    EXPECT_EQ(mobile->serverAnimDelay, 9);
    EXPECT_EQ(mobile->serverAnimRepeatCount, 2);
    EXPECT_EQ(mobile->serverAnimBackward, 1);
    EXPECT_EQ(mobile->serverAnimRepeat, 1);

    // The item exists and 0x777 does not, yet both animations must leave the world as it was.
    // Comparing fingerprints catches a change without naming the field it would be in.
    const std::string before = Fingerprint();
    Dispatch(testkit::AnimationPacket(kItem, 12, 5, 2, 1, 1, 9));
    Dispatch(testkit::AnimationPacket(0x777, 12, 5, 2, 1, 1, 9));
    EXPECT_EQ(Fingerprint(), before);
}

TEST_F(EffectPackets, TruncatedPacketsAreDroppedWithoutEffect) {
    struct Case {
        const char* name;
        Bytes packet;
    };
    const Case cases[] = {
        {"0x70", testkit::EffectPacket(0x70, Fields(kOther, kOther, 0x36D4))},
        {"0xC0", testkit::EffectPacket(0xC0, Fields(kOther, kOther, 0x36D4))},
        {"0xC7", testkit::EffectPacket(0xC7, Fields(kOther, kOther, 0x36D4))},
        {"0x7B", testkit::SequencePacket(0)},
        {"0x6E", testkit::AnimationPacket(kOther, 12, 5, 2, 1, 1, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops just the last byte, the cut closest to a complete packet, so a reader that checks
        // its length one byte too loosely is caught.
        const Bytes cut(c.packet.begin(), c.packet.end() - 1);
        // ReadEffectRequest is for the three effect ids. The sequence and animation packets have
        // no such reader here and are tested through Dispatch alone.
        if (c.packet[0] != 0x7B && c.packet[0] != 0x6E) {
            EffectRequest r;
            EXPECT_FALSE(ReadEffectRequest(cut, r));
        }
        const std::string before = Fingerprint();
        Dispatch(cut);
        EXPECT_EQ(Fingerprint(), before);
        // The cut 0x7B is a start packet, so accepting it would show up here as an open recording.
        EXPECT_FALSE(IsRecordingEffectSequence());
    }
}

}  // namespace
