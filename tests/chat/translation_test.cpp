/*
 * Tests the translation client, which queues text lines as requests to a local server and hands
 * each translation to the callback given with the line. A test peer plays the server: PumpUntil
 * polls it and the client in turn until a condition holds. Results arrive through Record into
 * g_delivered, while a reply to an id that was not queued goes to the journal. Settings and
 * requests are module state, so the fixture shuts the client down after each test.
 */
#include "chat/translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/loopback_server.h"
#include "testkit/message_box_sink.h"
#include "testkit/translation_peer.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Delivered {
    void* userData;
    int32_t value;
    std::u16string name;
    std::u16string translation;
};
std::vector<Delivered> g_delivered;

void Record(void* userData, int32_t value, std::u16string_view name,
            std::u16string_view translation) {
    // The name and translation come as views, so they are copied to outlast the call.
    g_delivered.push_back({userData, value, std::u16string(name), std::u16string(translation)});
}

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::Init();
        g_delivered.clear();
    }
    void TearDown() override {
        // The client writes stray replies to the journal, so it is stopped while the journal still
        // exists.
        Translation::Shutdown();
        Journal::Shutdown();
        g_delivered.clear();
    }

    // Starts the client against the peer, in English, translating from German.
    void StartAgainst(const testkit::TranslationPeer& peer) {
        // Enable, the port and the address come before Init, which acts on them. The own language
        // is set before the target, because the target is checked against it.
        Translation::Enable();
        Translation::SetServerPort(peer.Port());
        Translation::SetServerAddress(Translation::kDefaultAddress);
        Translation::SetLanguageCode("enu");
        Translation::Init();
        ASSERT_TRUE(Translation::SetTargetLanguage("deu"));
    }

    bool PumpUntil(testkit::TranslationPeer& peer, const std::function<bool()>& done) {
        return testkit::PumpUntil(done, [&] {
            peer.Poll();
            Translation::Poll();
        });
    }

    int32_t a_ = 0, b_ = 0;  // two text panes
};

// The id is written low byte first. Then come two bytes of translation code and two of the code's
// third letter, first for the source language and then for the own one: u for both deu and enu.
// The text follows in little-endian units with a zero at the end.
TEST_F(TranslationTest, RequestMessageBytes) {
    // Without a language list every code has the translation code 101.
    EXPECT_EQ(Translation::BuildRequest(0x01020304, "deu", "enu", u"Hi\u00e9"),
              (Bytes{0x04, 0x03, 0x02, 0x01, 101, 0, 'u',  0, 101, 0,
                     'u',  0,    'H',  0,    'i', 0, 0xE9, 0, 0,   0}));
    // A two-letter code has no third letter and leaves zero there, and an empty text is still one
    // zero unit: 4 + 8 + 2 = 14 bytes.
    EXPECT_EQ(Translation::BuildRequest(7, "fr", "enu", u""),
              (Bytes{7, 0, 0, 0, 101, 0, 0, 0, 101, 0, 'u', 0, 0, 0}));
}

TEST_F(TranslationTest, TargetLanguageMustDifferFromTheOwnInItsFirstTwoLetters) {
    Translation::SetLanguageCode("enu");
    // The comparison ignores case, as ENA shows, and an empty code is refused. A code ends at its
    // first zero, so the x after fra is not part of it.
    const std::pair<const char*, bool> cases[] = {
        {"eng", false}, {"ENA", false}, {"", false}, {"deu", true}, {"fra\0x", true}};
    for (auto [code, accepted] : cases)
        EXPECT_EQ(Translation::SetTargetLanguage(code), accepted) << code;
}

TEST_F(TranslationTest, LinesAreRefusedWhileTheClientCannotSend) {
    EXPECT_EQ(Translation::QueueLine(u"", u"text", Record, &a_, 0), -1);  // not initialised

    Translation::Init();  // not enabled
    EXPECT_EQ(Translation::QueueLine(u"", u"text", Record, &a_, 0), -1);
    Translation::Shutdown();

    {
        testkit::RecordingMessageBoxSink boxes;
        Translation::Enable();
        Translation::SetServerAddress(0x0A000001);
        Translation::SetServerPort(28888);
        Translation::Init();
        Translation::Init();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Translation server must be on this computer");
        EXPECT_EQ(boxes.Boxes()[0].title, "Language Translation Server");
        EXPECT_EQ(Translation::QueueLine(u"", u"text", Record, &a_, 0), -1);
        Translation::Shutdown();
    }

    // A local address with nothing listening: no server.
    platform::SocketHandle closed = platform::ListenTcp(0x7F000001, 0);
    // Port 0 made the system choose a free port; once the socket is closed, nothing listens there.
    const uint16_t port = platform::LocalPort(closed);
    platform::CloseSocket(closed);
    Translation::Enable();
    Translation::SetServerPort(port);
    Translation::Init();
    EXPECT_EQ(Translation::QueueLine(u"", u"text", Record, &a_, 0), -1);
    Translation::Shutdown();

    testkit::TranslationPeer peer;
    StartAgainst(peer);
    EXPECT_EQ(Translation::QueueLine(u"", u"", Record, &a_, 0), -1);
    // The codes dea and deu share their first two letters. The target was accepted earlier, so
    // QueueLine has to compare the languages again when a line is queued.
    Translation::SetLanguageCode("dea");  // now the target is the own language
    EXPECT_EQ(Translation::QueueLine(u"", u"text", Record, &a_, 0), -1);
    EXPECT_EQ(Translation::PendingRequestCount(), 0u);
}

TEST_F(TranslationTest, RepliesSplitAndMergedReachTheirRequests) {
    testkit::TranslationPeer peer;
    StartAgainst(peer);
    const int32_t first = Translation::QueueLine(u"Bob", u"Hallo", Record, &a_, 7);
    const int32_t second = Translation::QueueLine(u"", u"Welt", Record, &b_, 8);
    const int32_t third = Translation::QueueLine(u"Ann", u"Ja", Record, &a_, 9);
    ASSERT_GE(first, 1);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);

    Bytes expected = Translation::BuildRequest(first, "deu", "enu", u"Hallo");
    for (auto [id, text] : {std::pair{second, u"Welt"}, std::pair{third, u"Ja"}}) {
        const Bytes request = Translation::BuildRequest(id, "deu", "enu", text);
        expected.insert(expected.end(), request.begin(), request.end());
    }
    ASSERT_TRUE(PumpUntil(peer, [&] { return peer.Received().size() >= expected.size(); }));
    EXPECT_EQ(peer.Received(), expected);

    // The second and the first reply in one piece, then the third cut inside its header and
    // inside its text.
    Bytes merged = testkit::TranslationPeer::Reply(second, u"World");
    const Bytes one = testkit::TranslationPeer::Reply(first, u"Hello");
    merged.insert(merged.end(), one.begin(), one.end());
    const Bytes three = testkit::TranslationPeer::Reply(third, u"Yes");
    merged.insert(merged.end(), three.begin(), three.begin() + 6);
    ASSERT_TRUE(peer.Send(merged));
    ASSERT_TRUE(PumpUntil(peer, [] { return g_delivered.size() == 2; }));
    // The client has to keep the six bytes it already holds until these arrive.
    ASSERT_TRUE(peer.Send(std::span(three).subspan(6, 9)));
    ASSERT_TRUE(peer.Send(std::span(three).subspan(15)));
    ASSERT_TRUE(PumpUntil(peer, [] { return g_delivered.size() == 3; }));

    EXPECT_EQ(g_delivered[0].userData, &b_);
    EXPECT_EQ(g_delivered[0].value, 8);
    EXPECT_EQ(g_delivered[0].name, u"");
    EXPECT_EQ(g_delivered[0].translation, u"World");
    EXPECT_EQ(g_delivered[1].name, u"Bob");
    EXPECT_EQ(g_delivered[1].translation, u"Hello");
    EXPECT_EQ(g_delivered[2].value, 9);
    EXPECT_EQ(g_delivered[2].translation, u"Yes");
    EXPECT_EQ(Translation::PendingRequestCount(), 0u);
    EXPECT_EQ(Journal::GetCount(), 0u);
}

TEST_F(TranslationTest, ACancelledWindowGetsNothingAndAStrayReplyIsShown) {
    testkit::TranslationPeer peer;
    StartAgainst(peer);
    const int32_t gone = Translation::QueueLine(u"", u"Hallo", Record, &a_, 1);
    const int32_t kept = Translation::QueueLine(u"", u"Welt", Record, &b_, 2);
    // Cancelling goes by the user pointer, so b_ keeps its request. The reply to the cancelled id
    // still comes and must be dropped without reaching the journal, unlike the one whose id was
    // not given out.
    Translation::CancelRequests(&a_);

    Bytes replies = testkit::TranslationPeer::Reply(gone, u"Hello");
    const Bytes stray = testkit::TranslationPeer::Reply(0x7FFFFFF0, u"Stray");
    const Bytes last = testkit::TranslationPeer::Reply(kept, u"World");
    replies.insert(replies.end(), stray.begin(), stray.end());
    replies.insert(replies.end(), last.begin(), last.end());
    // Bytes at the peer show that it has a client to reply to.
    ASSERT_TRUE(PumpUntil(peer, [&] { return peer.Received().size() > 0; }));
    ASSERT_TRUE(peer.Send(replies));
    // The kept reply is last in the buffer, so its delivery means the two before it have been
    // handled.
    ASSERT_TRUE(PumpUntil(peer, [] { return g_delivered.size() == 1; }));

    EXPECT_EQ(g_delivered[0].userData, &b_);
    EXPECT_EQ(Translation::PendingRequestCount(), 0u);
    ASSERT_EQ(Journal::GetCount(), 1u);
    EXPECT_EQ(Journal::GetNewest()->wideText, u"Stray");
    EXPECT_EQ(Journal::GetNewest()->hue, 946);
}

}  // namespace
