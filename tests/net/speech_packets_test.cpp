// The server's speech and message packets fed through the dispatch table into the real journal,
// overhead texts and system line: the display rules by type and speaker, the ignore list and
// filters, the prefixes of guild, alliance and staff lines, localized texts with their
// arguments, the group notices, the limits of every text, and cut-off packets.
#include <gtest/gtest.h>

#include <functional>
#include "../world/speech/speech_fixture.h"

#include "app/language/cliloc.h"
#include "chat/translation.h"
#include "net/handlers/speech_packets.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/cliloc_writer.h"
#include "testkit/loopback_server.h"
#include "testkit/scoped_value.h"
#include "testkit/speech_files_writer.h"
#include "testkit/speech_packet_writer.h"
#include "testkit/translation_peer.h"
#include "world/objects/player_mobile.h"
#include "world/speech/incoming_speech.h"

namespace speech_test {
namespace {

using Bytes = std::vector<uint8_t>;
using testkit::SpeechHeader;

constexpr uint32_t kBob = 0x1234;
constexpr uint32_t kIgnored = 0x4321;
constexpr uint32_t kGreeting = 500000;

class SpeechPacketsTest : public SpeechDisplayTest {
protected:
    SpeechPacketsTest() {
        // The table is shared by the whole process, so the constructor loads just the texts these
        // tests use and the destructor loads an empty table again. A test that needs another
        // localized text has to add it here.
        ClilocTable().LoadBytes(testkit::ClilocWriter()
                                    .Add(kAsciiSystemSpeechCliloc, "~1_TEXT~")
                                    .Add(kStaffRunNotice, "Staff are here")
                                    .Add(kGreeting, "Hello ~1_NAME~ of ~2_TOWN~")
                                    .Take());
        // From names the speaker "Bob" even for packets with this serial, so in the cases below it
        // is the serial, not the name in the packet, that marks the speaker as ignored.
        ParseIgnoreList(testkit::WriteIgnoreFile({{"Pest", kIgnored}}));
        bob = Mobile(kBob);
        pest = Mobile(kIgnored);
        // The staff run is state that outlives a test. It is reset on both sides so that the first
        // staff line of a test brings the notice, whatever ran before.
        ResetStaffRun();
    }
    ~SpeechPacketsTest() override {
        ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
        ResetStaffRun();
    }

    // Takes the same way as a received packet: the first byte picks the handler from the dispatch
    // table. The packet must not be empty, since at(0) would throw. A missing handler ends only
    // this function, and the calling test goes on.
    static void Feed(const Bytes& packet) {
        PacketHandler handler = FindPacketHandler(packet.at(0));
        ASSERT_NE(handler, nullptr);
        handler(packet);
    }
    static SpeechHeader From(uint32_t serial, uint8_t type, std::string name = "Bob") {
        SpeechHeader h;
        h.serial = serial;
        h.type = type;
        h.hue = 90;
        h.name = std::move(name);
        return h;
    }
    // What one packet left: the journal's lines and where the texts went.
    struct Shown {
        std::vector<std::string> journal;
        std::vector<std::string> overBob;
        std::vector<std::string> system;
    };
    // Returns all that is in the journal, over Bob and on the system line after the packet, not
    // just what the packet added. Tests that loop over cases therefore have to clear these places
    // between rounds.
    Shown After(const Bytes& packet) {
        Feed(packet);
        return {JournalTexts(), Texts(bob->overheadText), Texts(GetSystemBarkHead())};
    }

    CMobile* bob = nullptr;
    CMobile* pest = nullptr;
};

TEST_F(SpeechPacketsTest, UnicodeSpeechIsShownByTypeAndSpeaker) {
    struct Case {
        uint8_t type;
        uint32_t serial;
        std::vector<std::string> journal;
        bool overBob;
        bool system;
    };
    // Serial 0x999 has no mobile, so its text falls back to the system line without a name, as
    // text from 0xFFFFFFFF does. Type 6 puts "You see" in place of the name. The ignore list stops
    // types 0 and 6 but not the alliance line of type 14. Types 1, 5, 10, 12 and 17 leave nothing.
    const Case cases[] = {
        {0, kBob, {"Bob: hi"}, true, false},
        {2, kBob, {"Bob: hi"}, true, false},
        {8, kBob, {"Bob: hi"}, true, false},
        {9, 0xFFFFFFFF, {"hi"}, false, true},
        {3, 0x999, {"hi"}, false, true},
        {6, kBob, {"You see: hi"}, true, false},
        {6, 0xFFFFFFFF, {"hi"}, false, true},
        {7, kBob, {"Bob: hi"}, true, false},
        {13, kBob, {"[Guild][Bob]: hi"}, false, true},
        {14, kIgnored, {"[Alliance][Bob]: hi"}, false, true},
        {0, kIgnored, {}, false, false},
        {6, kIgnored, {}, false, false},
        {1, kBob, {}, false, false},
        {5, kBob, {}, false, false},
        {10, kBob, {}, false, false},
        {12, kBob, {}, false, false},
        {17, kBob, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.type} << " serial " << c.serial);
        // The language is foreign on purpose: translation is not started in this fixture, so the
        // text has to appear at once and unchanged.
        const Shown s = After(testkit::UnicodeSpeechPacket(From(c.serial, c.type), "deu", u"hi"));
        EXPECT_EQ(s.journal, c.journal);
        EXPECT_EQ(s.overBob.size(), c.overBob ? 1u : 0u);
        EXPECT_EQ(s.system.size(), c.system ? 1u : 0u);
        DeleteOverheadTextsOf(bob);
        // The loop ends only because deleting a system text takes it off the head of its list.
        while (GetSystemBarkHead()) {
            delete GetSystemBarkHead();
        }
        // Restarting the journal empties it; otherwise the next case would also find the lines of
        // this one.
        Journal::Shutdown();
        Journal::Init();
    }
}

// The first line of type 15 opens a run and brings the notice ahead of it, and the second joins
// the run without one. The line of type 16 is still shown but ends the run, so the next type 15
// brings the notice again. The guild line leaves no trace while its setting is 1.
TEST_F(SpeechPacketsTest, GuildAndStaffLinesFollowTheirSettingsAndTheRun) {
    testkit::ScopedValue guild(g_IgnoreGuildChat, uint8_t{1});
    Feed(testkit::UnicodeSpeechPacket(From(kBob, 13), "enu", u"guild"));
    Feed(testkit::UnicodeSpeechPacket(From(kBob, 15, "GM"), "enu", u"a"));
    Feed(testkit::UnicodeSpeechPacket(From(kBob, 15, "GM"), "enu", u"b"));
    Feed(testkit::UnicodeSpeechPacket(From(kBob, 16, "GM"), "enu", u"c"));
    EXPECT_FALSE(IsStaffRunActive());
    Feed(testkit::UnicodeSpeechPacket(From(kBob, 15, "GM"), "enu", u"d"));
    EXPECT_TRUE(IsStaffRunActive());
    EXPECT_EQ(JournalTexts(),
              (std::vector<std::string>{"Staff are here", "[GM][GM]: a", "[GM][GM]: b",
                                        "[GM][GM]: c", "Staff are here", "[GM][GM]: d"}));
    // From gives each packet hue 90, yet the line must carry kStaffHue.
    EXPECT_EQ(Journal::GetNewest()->hue, kStaffHue);
}

TEST_F(SpeechPacketsTest, UnicodeTextsStopAtTheirLimitAndThePacketsEnd) {
    Feed(testkit::UnicodeSpeechPacket(From(kBob, 0), "enu", std::u16string(6000, u'x')));
    // The limit applies to the spoken text alone: "Bob: " adds 5 units to the 5000 kept of 6000,
    // which makes 5005.
    EXPECT_EQ(Journal::GetNewest()->wideText.size(), std::string("Bob: ").size() + 5000);

    // The last argument leaves the text without a terminator, so the end of the packet has to end
    // it.
    Feed(testkit::UnicodeSpeechPacket(From(kBob, 0), "enu", u"open end", false));
    EXPECT_EQ(Journal::GetNewest()->wideText, u"Bob: open end");

    SpeechHeader longName = From(kBob, 0, std::string(30, 'N'));
    Feed(testkit::UnicodeSpeechPacket(longName, "enu", u"hi"));
    EXPECT_EQ(Journal::GetNewest()->wideText, u"NNNNNNNNNNNNNNNNNNNNNNNNNNNNN: hi");
}

TEST_F(SpeechPacketsTest, AsciiSpeechIsShownByTypeAndSpeaker) {
    struct Case {
        uint8_t type;
        uint32_t serial;
        std::vector<std::string> journal;
        size_t overBob;
        bool system;
    };
    // Unlike Unicode speech, type 1 is shown here, on the system line but with the speaker's name,
    // and type 10 hangs over the speaker. The ignore list stops type 10 as well as type 0.
    const Case cases[] = {
        {0, kBob, {"Bob: hey"}, 1, false},
        {4, 0x999, {"hey"}, 0, true},
        {1, kBob, {"Bob: hey"}, 0, true},
        {1, 0xFFFFFFFF, {"hey"}, 0, true},
        {6, kBob, {"You see: hey"}, 1, false},
        {6, 0xFFFFFFFF, {"hey"}, 0, true},
        {7, kBob, {"Bob: hey"}, 1, false},
        {10, kBob, {"Bob: hey"}, 1, false},
        {0, kIgnored, {}, 0, false},
        {10, kIgnored, {}, 0, false},
        {5, kBob, {}, 0, false},
        {11, kBob, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.type} << " serial " << c.serial);
        const Shown s = After(testkit::AsciiSpeechPacket(From(c.serial, c.type), "hey"));
        EXPECT_EQ(s.journal, c.journal);
        EXPECT_EQ(s.overBob.size(), c.overBob);
        EXPECT_EQ(s.system.size(), c.system ? 1u : 0u);
        // The ignored speaker's type 10 leaves no text over Bob, so the flag is looked at only
        // where the case expects one.
        if (c.type == 10 && c.overBob) {
            EXPECT_TRUE(bob->overheadText->GetKeepFlag());
        }
        DeleteOverheadTextsOf(bob);
        while (GetSystemBarkHead()) {
            delete GetSystemBarkHead();
        }
        Journal::Shutdown();
        Journal::Init();
    }
}

TEST_F(SpeechPacketsTest, AsciiSpeechIsFilteredAndNeedsANameAndAText) {
    testkit::ScopedValue filter(g_ObscenityFilter, uint8_t{1});
    // The filter word is found inside a longer one: "hotdogs" keeps "hot" and "s", and the three
    // letters between them become three signs.
    ParseFilterWords(testkit::WriteFilterWordFile({u"dog"}, kFilterWordShift));
    Feed(testkit::AsciiSpeechPacket(From(kBob, 0), "hotdogs"));
    // An empty name and an empty text each drop the whole line, which is why the journal ends up
    // with two lines from four packets.
    Feed(testkit::AsciiSpeechPacket(From(kBob, 0, ""), "nameless"));
    Feed(testkit::AsciiSpeechPacket(From(kBob, 0), ""));
    Feed(testkit::AsciiSpeechPacket(From(kBob, 0), "to the end", false));
    EXPECT_EQ(JournalTexts(), (std::vector<std::string>{"Bob: hot#*&s", "Bob: to the end"}));
}

TEST_F(SpeechPacketsTest, LocalizedArgumentsAreLittleEndianAndAffixArgumentsBigEndian) {
    // The tab separates the arguments: "Ann" fills the first slot of the greeting and "Trinsic"
    // the second. Arguments read in the wrong byte order would also lose the tab.
    Feed(testkit::LocalizedMessagePacket(From(kBob, 0), kGreeting, u"Ann\tTrinsic"));
    EXPECT_EQ(Journal::GetNewest()->wideText, u"Bob: Hello Ann of Trinsic");

    struct Case {
        uint8_t flags;
        std::string journal;
        size_t overBob;
    };
    // Bit 1 puts the affix in front instead of behind. Bit 2 drops the name and keeps the text off
    // Bob. Bit 4 alone changes nothing checked here, but 2 and 4 together show no line at all.
    const Case cases[] = {
        {0, "Bob: Hello Ann of Yew!", 1},
        {1, "Bob: !Hello Ann of Yew", 1},
        {2, "Hello Ann of Yew!", 0},
        {3, "!Hello Ann of Yew", 0},
        {4, "Bob: Hello Ann of Yew!", 1},
        {5, "Bob: !Hello Ann of Yew", 1},
        {6, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int{c.flags});
        // Clearing comes before the packet here, because the message fed ahead of the loop has
        // already left a journal line and a text over Bob.
        Journal::Shutdown();
        Journal::Init();
        DeleteOverheadTextsOf(bob);
        const Shown s = After(
            testkit::LocalizedAffixPacket(From(kBob, 0), kGreeting, c.flags, "!", u"Ann\tYew"));
        // An empty journal is compared as an empty string, which is what the case with flags 6
        // expects.
        EXPECT_EQ(s.journal.empty() ? "" : s.journal.back(), c.journal);
        EXPECT_EQ(s.overBob.size(), c.overBob);
    }
}

TEST_F(SpeechPacketsTest, LocalizedTextsAreCutAfter1023Units) {
    const std::u16string long1024(1024, u'z');
    // The template is nothing but its argument, and the speaker 0xFFFFFFFF adds no name, so the
    // size of the line is exactly what was kept of the 1024 units.
    Feed(testkit::LocalizedMessagePacket(From(0xFFFFFFFF, 0), kAsciiSystemSpeechCliloc, long1024));
    EXPECT_EQ(Journal::GetNewest()->wideText.size(), kMaxLocalizedTextUnits);
}

TEST_F(SpeechPacketsTest, GroupNoticesShowOverThePlayerOrTheNewMember) {
    CPlayerMobile* player = harness.MakePlayer();
    const uint32_t self = player->serial;
    struct Case {
        uint32_t first, second;
        const char* overPlayer;
        const char* overBob;
    };
    // A first serial of 0 is a notice for the player, told apart by the second: 0 or 1. With the
    // player first, the second is the new member, and 0x777 has no mobile to carry the text. Any
    // notice whose first serial is another mobile is not shown.
    const Case cases[] = {
        {0, 0, "Illegal group.", nullptr},     {0, 1, "Removed from group.", nullptr},
        {self, kBob, nullptr, "Now grouped."}, {self, 0x777, nullptr, nullptr},
        {kBob, kBob, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        DeleteOverheadTextsOf(player);
        DeleteOverheadTextsOf(bob);
        Feed(testkit::GroupPacket(c.first, c.second));
        EXPECT_EQ(Texts(player->overheadText), c.overPlayer ? std::vector<std::string>{c.overPlayer}
                                                            : std::vector<std::string>{});
        EXPECT_EQ(Texts(bob->overheadText),
                  c.overBob ? std::vector<std::string>{c.overBob} : std::vector<std::string>{});
    }
    DeleteOverheadTextsOf(player);
}

TEST_F(SpeechPacketsTest, CutOffPacketsAreDroppedWithoutEffect) {
    // The last packet says length 3 and has three bytes, so its length agrees with its size and
    // only the absent fields can cause the drop.
    const Bytes packets[] = {
        testkit::CutOff(testkit::UnicodeSpeechPacket(From(kBob, 0), "enu", u"hi"), 1),
        testkit::CutOff(testkit::AsciiSpeechPacket(From(kBob, 0), "hi"), 1),
        testkit::CutOff(testkit::LocalizedMessagePacket(From(kBob, 0), kGreeting, u"a"), 1),
        testkit::CutOff(testkit::LocalizedAffixPacket(From(kBob, 0), kGreeting, 0, "!", u"a"), 1),
        testkit::CutOff(testkit::GroupPacket(0, 0), 1),
        testkit::CutOff(testkit::AsciiSpeechPacket(From(kBob, 0), ""), 40),
        Bytes{0xAE, 0x00, 0x03},
    };
    // A whole group packet of 0, 0 shows its notice over the player. Without a player the cut one
    // would leave nothing in any case, and the check would prove nothing.
    harness.MakePlayer();
    for (const Bytes& p : packets) {
        SCOPED_TRACE(testing::Message() << "id " << int{p[0]} << " size " << p.size());
        Feed(p);
        EXPECT_EQ(Journal::GetCount(), 0u);
        EXPECT_EQ(CountBarks(), 0);
    }
}

class SpeechTranslationTest : public SpeechPacketsTest {
protected:
    // This runs ahead of the base destructors, so translation is stopped while the mobiles and
    // tables it may still answer to exist, also when an assertion leaves the test early.
    ~SpeechTranslationTest() override { Translation::Shutdown(); }
};

TEST_F(SpeechTranslationTest, ForeignSpeechIsShownOnceTranslated) {
    testkit::TranslationPeer peer;
    Translation::Enable();
    // The loopback peer listens on a port of its own choosing, so the port has to be set to it
    // before Init.
    Translation::SetServerPort(peer.Port());
    Translation::SetServerAddress(Translation::kDefaultAddress);
    Translation::SetLanguageCode("enu");
    Translation::Init();
    testkit::ScopedValue automatic(g_TranslationServerAutomatic, uint8_t{1});
    // Peer and client share this thread, so both must be polled in turn; polling one alone would
    // leave the other's bytes waiting.
    auto pump = [&](const std::function<bool()>& done) {
        return testkit::PumpUntil(done, [&] {
            peer.Poll();
            Translation::Poll();
        });
    };

    Feed(testkit::UnicodeSpeechPacket(From(kBob, 0), "deu", u"Hallo"));
    EXPECT_EQ(bob->overheadText, nullptr);
    EXPECT_EQ(Translation::PendingRequestCount(), 1u);
    // The expected request is built only for its size, which tells when the peer has received all
    // of it. Its bytes are not compared.
    const Bytes request = Translation::BuildRequest(1, "deu", "enu", u"Hallo");
    ASSERT_TRUE(pump([&] { return peer.Received().size() >= request.size(); }));

    // The reply carries 1, the same number the request was built with, which ties it to the speech
    // being held back.
    ASSERT_TRUE(peer.Send(testkit::TranslationPeer::Reply(1, u"Hello")));
    ASSERT_TRUE(pump([&] { return bob->overheadText != nullptr; }));
    EXPECT_EQ(Texts(bob->overheadText), (std::vector<std::string>{"Hello"}));
    EXPECT_EQ(bob->overheadText->GetHue(), kBarkHighlightHue);

    // Speech in the own language is shown at once.
    Feed(testkit::UnicodeSpeechPacket(From(kBob, 0), "ENG", u"Hi"));
    // "ENG" counts as the own language although the code set is "enu". The newer text comes first
    // in the list.
    EXPECT_EQ(Texts(bob->overheadText), (std::vector<std::string>{"Hi", "Hello"}));
}

TEST_F(SpeechPacketsTest, ALabelForAnItemInAnOpenBagHangsOverTheBagsWindow) {
    struct BagWindow : CGump {
        bool IsContainerGump() const override { return true; }
    };
    auto* bag = new CContainerItem(0x40000500, 200, 0);
    CItem* apple = Item(0x40000501);
    // The place in the bag is packed into one number, x in the low 16 bits and y above them: x 10,
    // y 20.
    apple->PutIntoContainer(bag, 10 | (20 << 16), 0);
    auto* window = new BagWindow();
    window->owner = bag;
    window->x = 300;
    window->y = 100;
    window->width = window->height = 150;
    // The bag and its window point at each other. The label finds its window by going from the
    // apple to the bag that holds it, and from there to this pointer.
    bag->containerGump = window;
    window->Link(nullptr);

    Feed(testkit::UnicodeSpeechPacket(From(0x40000501, 6, "an apple"), "enu", u"an apple"));
    ASSERT_NE(apple->overheadText, nullptr);
    EXPECT_EQ(apple->overheadText->GetAttachedGump(), window);
    EXPECT_EQ(JournalTexts(), (std::vector<std::string>{"You see: an apple"}));
    window->MoveBy(5, 0, false);  // the label moves with its window
    // The centre of the label stands at the window's x 300 plus the apple's 10 plus the move of 5,
    // so 315, whatever the width of the text.
    EXPECT_EQ(apple->overheadText->x + apple->overheadText->width / 2, 300 + 10 + 5);
    // Deleting the window also deletes the label and clears the apple's pointer to it. The window
    // goes first because it refers to the bag as its owner.
    delete window;
    EXPECT_EQ(apple->overheadText, nullptr);
    Destroy(apple);
    delete bag;
}

}  // namespace
}  // namespace speech_test
