// The sound, music, weather, light and time packets: ambient against positioned sounds, the
// remap and the highest id, the music word, personal light, the game clock, and truncated
// packets that change nothing.
#include "net/handlers/ambience_packets.h"
#include "app/data/def_remap.h"
#include "app/shell/game_tick.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "testkit/effect_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"

namespace {

using handlertest::Bytes;
using testkit::WorldFixture;

class AmbiencePackets : public handlertest::WorldHandlerTest {
protected:
    // The remap table, the ambient sound and the clock are global and would carry over into the
    // next test. The music stack is not reset here; the test that fills it clears it itself.
    void TearDown() override {
        GetDefRemapSet().sound.Clear();
        SetAmbientSound(0);
        SetGameClock(0, 0, 0);
        handlertest::WorldHandlerTest::TearDown();
    }
};

TEST_F(AmbiencePackets, SoundsAreAmbientOrPositionedAfterTheRemap) {
    // The two entries lie on either side of the highest id that plays, 1488: sound 100 becomes
    // 1489 and is dropped, sound 101 becomes 1488 and plays. The limit therefore has to be applied
    // to the id after the remap. In mode 0 the remap is not used, so 100 stays 100.
    GetDefRemapSet().sound.Insert(100, {{1489}, 0});
    GetDefRemapSet().sound.Insert(101, {{1488}, 0});
    struct Case {
        const char* name;
        uint8_t mode;
        uint16_t id;
        SoundRequest::Kind kind;
        uint16_t played;
    };
    const Case cases[] = {
        {"mode 0 is the ambient sound", 0, 100, SoundRequest::kAmbient, 100},
        {"1488 plays", 1, 1488, SoundRequest::kPositioned, 1488},
        {"1489 is dropped", 1, 1489, SoundRequest::kNone, 0},
        {"remapped above 1488", 1, 100, SoundRequest::kNone, 0},
        {"remapped to 1488", 2, 101, SoundRequest::kPositioned, 1488},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundRequest r = ReadSoundPacket(testkit::SoundPacket(c.mode, c.id, 1001, 1002, 3));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.id, c.played);
        // Only a positioned request has its coordinates compared; for the other kinds the test
        // looks at kind and id alone.
        if (c.kind == SoundRequest::kPositioned) {
            EXPECT_EQ(r.x, 1001);
            EXPECT_EQ(r.y, 1002);
            EXPECT_EQ(r.z, 3);
        }
    }
    // ReadSoundPacket only returns a request. Going through Dispatch shows that the handler acts
    // on it.
    Dispatch(testkit::SoundPacket(0, 0x22, 0, 0, 0));
    EXPECT_EQ(GetCurrentAmbient().id, 0x22);
    Dispatch(testkit::SoundPacket(1, 0x33, 1000, 1000, 0));
    EXPECT_EQ(GetCurrentAmbient().id, 0x22) << "a positioned sound leaves the ambient alone";
}

// The low twelve bits are the id and the top four the mode: 0x3005 gives id 5 and mode 3. An id
// with all twelve bits set widens to 0xFFFF, so 0x1FFF gives 0xFFFF and mode 1.
TEST_F(AmbiencePackets, TheMusicWordSplitsIntoIdAndMode) {
    struct Case {
        uint16_t word;
        int32_t id, mode;
    };
    for (const Case& c : {Case{0x0FFF, 0xFFFF, 0}, Case{0x3005, 5, 3}, Case{0x1FFF, 0xFFFF, 1},
                          Case{0x0000, 0, 0}, Case{0xF042, 0x42, 15}}) {
        // No case expects -1, so an output left unwritten fails the test.
        int32_t id = -1, mode = -1;
        SplitMusicWord(c.word, id, mode);
        EXPECT_EQ(id, c.id) << std::hex << c.word;
        EXPECT_EQ(mode, c.mode) << std::hex << c.word;
    }
    Dispatch(testkit::MusicPacket(0x0005));
    ASSERT_NE(GetMusicRequestStack().Top(), nullptr);
    EXPECT_EQ(GetMusicRequestStack().Top()->id, 5);
    EXPECT_EQ(GetMusicRequestStack().Top()->kind, kBaseMusic);
    GetMusicRequestStack() = MusicRequestStack{};
}

TEST_F(AmbiencePackets, PersonalLightAndTheGameClock) {
    Dispatch(testkit::PersonalLightPacket(WorldFixture::kPlayerSerial, -5));
    EXPECT_EQ(g_Player->personalLight, -5);
    // Taken after the player's own light has changed, so the comparison covers only the packet for
    // the other serial.
    const std::string before = Fingerprint();
    Dispatch(testkit::PersonalLightPacket(0x777, 9));
    EXPECT_EQ(Fingerprint(), before);

    Dispatch(testkit::GameTimePacket(13, 45, 7));
    const GameClock clock = GetGameClock();
    EXPECT_EQ(clock.hour, 13);
    EXPECT_EQ(clock.minute, 45);
    EXPECT_EQ(clock.second, 7);
    Dispatch(testkit::WeatherPacket(1, 40, 10));
}

TEST_F(AmbiencePackets, TruncatedPacketsAreDroppedWithoutEffect) {
    // The starting values differ from those in the packets (hour 1 against 13, ambient 0x11
    // against 0x44), so a packet that was partly applied would show. They are checked beside the
    // fingerprint.
    SetGameClock(1, 2, 3);
    SetAmbientSound(0x11);
    for (const Bytes& packet : {testkit::SoundPacket(0, 0x44, 0, 0, 0),
                                testkit::MusicPacket(0x3005), testkit::WeatherPacket(1, 40, 10),
                                testkit::PersonalLightPacket(WorldFixture::kPlayerSerial, 7),
                                testkit::GameTimePacket(13, 45, 7)}) {
        SCOPED_TRACE(static_cast<int>(packet[0]));
        // One missing byte is enough to drop a packet. No length field is patched here, unlike for
        // packets that carry their own length.
        const Bytes cut(packet.begin(), packet.end() - 1);
        if (packet[0] == 0x54) {
            EXPECT_EQ(ReadSoundPacket(cut).kind, SoundRequest::kNone);
        }
        const std::string before = Fingerprint();
        Dispatch(cut);
        EXPECT_EQ(Fingerprint(), before);
        EXPECT_EQ(g_Player->personalLight, 0);
        EXPECT_EQ(GetGameClock().hour, 1);
        EXPECT_EQ(GetCurrentAmbient().id, 0x11);
    }
}

}  // namespace
