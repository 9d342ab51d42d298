/*
 * Turns spoken lines into packets and checks the results: trimming, keyword lookup, exact bytes,
 * the spam throttle and the route through a real connection. The fixture loads a small keyword
 * table and installs Capture as the packet sender, so whatever the speech code sends lands in
 * g_sent for comparison. A line held back by the throttle leaves a notice in the journal and waits
 * until the test calls DecaySpeechBudget with a later tick and then FlushSpeechQueue, in that
 * order. The last test removes Capture and reads the bytes at a loopback server instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/shell/game_tick.h"
#include "gfx/text/ascii_font.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/font_writer.h"
#include "testkit/loopback_server.h"
#include "testkit/scoped_value.h"
#include "testkit/speech_files_writer.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"
#include "world/speech/speech.h"
#include "world/speech/speech_keywords.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> g_sent;
// A span does not own its bytes, so they are copied before the sender's buffer can change.
// Returning true reports the packet as sent.
bool Capture(std::span<const uint8_t> packet) {
    g_sent.emplace_back(packet.begin(), packet.end());
    return true;
}

// The header of a 0xAD packet up to its text: id, length, type, hue, font and "enu".
Bytes Header(uint16_t length, uint8_t type, uint16_t hue) {
    return {0xAD,
            static_cast<uint8_t>(length >> 8),
            static_cast<uint8_t>(length),
            type,
            static_cast<uint8_t>(hue >> 8),
            static_cast<uint8_t>(hue),
            0,
            3,
            'e',
            'n',
            'u',
            0};
}

// The first part is taken by value, so it can be extended without touching the caller's bytes.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class SpeechSend : public ::testing::Test {
protected:
    void SetUp() override {
        g_sent.clear();
        ResetGameTick();
        Journal::Init();
        SetSpeechPacketSender(Capture);
        // 0x100 needs the whole text to be "bank", while 0x123 finds it as a word anywhere, so one
        // text can match both.
        ParseSpeechKeywords(testkit::WriteSpeechMul({
            {0x123, "*bank*"},
            {0x045, "*guards"},
            {0x6AB, "vendor buy*"},
            {0x123, "*at*"},   // the same number through a second record
            {0x7FF, "*a*b*"},  // more than two stars never match
            {0x100, "bank"},
        }));
    }
    // The sender, queue, keywords and journal outlive a test, so they are put back here. Fonts are
    // not: a test that calls LoadFonts frees them itself.
    void TearDown() override {
        SetSpeechPacketSender(nullptr);
        ClearSpeechQueue();
        ClearSpeechKeywords();
        ResetGameTick();
        Journal::Shutdown();
        g_sent.clear();
    }

    void LoadFonts() {
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        slots[3] = slots[9] = testkit::ReadableFont();
        ASSERT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
    }

    static std::vector<std::string> Notices() {
        std::vector<std::string> out;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next)
            out.push_back(e->text);
        return out;
    }
};

TEST_F(SpeechSend, GoldenBytesOfEveryForm) {
    struct Case {
        const char* what;
        std::u16string text;
        uint8_t type;
        Bytes expected;
    };
    // A plain packet is the 12-byte header, two bytes per unit and a two-byte zero: " Hi" gives 12
    // + 6 + 2 = 20. The keyword form adds 0xC0 to the type, then packs the count and each number
    // in 12 bits: 3, 0x045, 0x123 and 0x6AB become 00 30 45 12 36 AB. Its text ends in one zero
    // byte, so that case is 12 + 6 + 26 + 1 = 45 long.
    const Case cases[] = {
        {"plain, trailing spaces cut, leading kept", u" Hi  ", 0,
         Join(Header(20, 0, 52), {0, ' ', 0, 'H', 0, 'i', 0, 0})},
        {"whisper, a unit above 0xFF", u"\u4e16", 8, Join(Header(16, 8, 52), {0x4E, 0x16, 0, 0})},
        {"guild without keywords", u"ok", 13, Join(Header(18, 13, 52), {0, 'o', 0, 'k', 0, 0})},
        {"alliance without keywords", u"ok", 14, Join(Header(18, 14, 52), {0, 'o', 0, 'k', 0, 0})},
        {"emote: stars and the emote colours, no keywords", u"at bank ", 2,
         Join(Header(32, 2, 995),
              {0, '*', 0, 'a', 0, 't', 0, ' ', 0, 'b', 0, 'a', 0, 'n', 0, 'k', 0, '*', 0, 0})},
        {"keywords: numbers once and ascending, the text as UTF-8", u"Vendor BUY at Bank, guards",
         9,
         Join(Join(Header(45, 0xC9, 52), {0x00, 0x30, 0x45, 0x12, 0x36, 0xAB}),
              Join(Bytes(std::begin("Vendor BUY at Bank, guards"),
                         std::end("Vendor BUY at Bank, guards") - 1),
                   {0}))},
        {"exact and word keyword", u"BANK", 15,
         Join(Header(22, 0xCF, 52), {0x00, 0x21, 0x00, 0x12, 0x30, 'B', 'A', 'N', 'K', 0})},
        {"keyword text with a two-byte unit", u"bank \u00e9", 0,
         Join(Header(23, 0xC0, 52), {0x00, 0x11, 0x23, 'b', 'a', 'n', 'k', ' ', 0xC3, 0xA9, 0})},
    };
    for (const Case& c : cases) {
        g_sent.clear();
        EXPECT_TRUE(SendSpeechRequest(c.text, c.type));
        ASSERT_EQ(g_sent.size(), 1u) << c.what;
        EXPECT_EQ(g_sent[0], c.expected) << c.what;
    }
}

TEST_F(SpeechSend, KeywordMatchingRules) {
    // With a star at both ends the phrase must stand as a word: "the bank." passes, "banker" and
    // "xbank" do not. A trailing star alone asks only how the text starts, so "vendor buyer"
    // passes.
    const std::pair<const char*, std::vector<uint16_t>> cases[] = {
        {"bank", {0x100, 0x123}},  {"banker", {}},       {"the bank.", {0x123}},
        {"(bank)", {0x123}},       {"xbank", {}},        {"call the guards", {0x045}},
        {"vendor buyer", {0x6AB}}, {"a vendor buy", {}}, {"ab", {}},
    };
    for (const auto& [text, numbers] : cases)
        EXPECT_EQ(FindSpeechKeywords(text), numbers) << text;

    // Parsing replaces the table: "anything at all" contains the word of the earlier "*at*"
    // record, yet only 7 comes back. A lone star matches even empty text.
    ParseSpeechKeywords(testkit::WriteSpeechMul({{7, "*"}}));
    EXPECT_EQ(FindSpeechKeywords("anything at all"), (std::vector<uint16_t>{7}));
    EXPECT_EQ(FindSpeechKeywords(""), (std::vector<uint16_t>{7}));
}

TEST_F(SpeechSend, SpeechMulRecordsStopAtACutRecord) {
    // Numbers keep their low 12 bits, so 0xF123 reads as 0x123. The third record lacks its last
    // two bytes and is dropped, while the two before it stay.
    Bytes bytes = testkit::WriteSpeechMul({{0xF123, "first"}, {2, std::string(300, 'k')}});
    const Bytes cut = testkit::WriteSpeechMul({{3, "cut short"}});
    bytes.insert(bytes.end(), cut.begin(), cut.end() - 2);
    ParseSpeechKeywords(bytes);
    ASSERT_EQ(GetSpeechKeywords().size(), 2u);
    EXPECT_EQ(GetSpeechKeywords()[0].number, 0x123);
    EXPECT_EQ(GetSpeechKeywords()[1].text.size(), 300u);

    // The count takes 12 bits as well, and an odd number of 12-bit values is padded with four zero
    // bits. The order given is kept; packing does not sort.
    EXPECT_EQ(PackSpeechKeywords(std::vector<uint16_t>{}), (Bytes{0x00, 0x00}));
    EXPECT_EQ(PackSpeechKeywords(std::vector<uint16_t>{0xABC, 0x001}),
              (Bytes{0x00, 0x2A, 0xBC, 0x00, 0x10}));
}

TEST_F(SpeechSend, ThrottleQueuesDrainsAndFlushesUnderTheTickClock) {
    LoadFonts();
    testkit::ScopedValue<int32_t> limit(g_SpamLimit, 30);
    const std::u16string forty(40, u'a');

    DecaySpeechBudget(0, SpamLimitInEffect());
    // The budget is tested before the line is added to it, so 40 characters pass at budget 0
    // although the limit is 30. The next line meets a budget of 40 and is queued.
    SaySpeech(forty, 0);
    SayAsciiChecked(std::string(40, 'b'), 0);
    EXPECT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(GetSpeechBudget(), 40);
    ASSERT_EQ(GetSpeechQueueLength(), 1u);

    // Each 76 ms step drains 2.28 characters; the queued line goes once the budget is below 30.
    for (uint32_t step = 1; step <= 4; ++step) {
        DecaySpeechBudget(step * 76, SpamLimitInEffect());
        FlushSpeechQueue();
    }
    // Fractions carry over between steps: 4 * 2.28 = 9.12 takes 9 off 40. Dropping the fraction at
    // each step would take only 8 and leave 32.
    EXPECT_EQ(GetSpeechBudget(), 31);
    EXPECT_EQ(g_sent.size(), 1u);
    // The fifth step brings the drain to 11.4 and the budget to 29, so the queued line goes out
    // and adds its 40 characters: 69.
    DecaySpeechBudget(5 * 76, SpamLimitInEffect());
    FlushSpeechQueue();
    ASSERT_EQ(g_sent.size(), 2u);
    // Index 13 is the low byte of the first unit: the header fills 0 to 11 and the high byte is at
    // 12.
    EXPECT_EQ(g_sent[1][3 + 9 + 1], 'b');
    EXPECT_EQ(GetSpeechQueueLength(), 0u);
    EXPECT_EQ(GetSpeechBudget(), 69);

    // Budget 69 and 40 characters queued: (69 - 30 + 40) / 30 = 2 seconds.
    SaySpeech(forty, 0);
    SaySpeech(u"x", 0);
    EXPECT_EQ(Notices(), (std::vector<std::string>{
                             "[Spam detected, speech queued for 0 seconds]",
                             "[Spam detected, speech queued for 1 seconds]",
                             "[Spam detected, speech queued for 2 seconds]",
                         }));
    // A change of shard drops what was queued.
    CGameConnection* other = NewGameConnection();
    SetCurrentConnection(other);
    EXPECT_EQ(GetSpeechQueueLength(), 0u);
    ShutdownConnections();
    FreeAsciiFonts();
}

TEST_F(SpeechSend, ALimitBelowOneCountsAsOneAndLongGapsDoNotOverflow) {
    LoadFonts();
    testkit::ScopedValue<int32_t> limit(g_SpamLimit, 0);
    EXPECT_EQ(SpamLimitInEffect(), 1);
    // With a limit of 1 and an empty queue, the wait is (45 - 1 + 0) / 1 = 44 seconds.
    AddSpeechBudget(45);
    SaySpeech(u"held", 0);
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"[Spam detected, speech queued for 44 seconds]"}));
    EXPECT_TRUE(g_sent.empty());
    // This tick is above the signed 32-bit range. The drain stops at an empty budget, so only the
    // four characters of "held" are counted afterwards.
    DecaySpeechBudget(0xF0000000u, SpamLimitInEffect());
    FlushSpeechQueue();
    EXPECT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(GetSpeechBudget(), 4);
    FreeAsciiFonts();
}

TEST_F(SpeechSend, SayAsciiGoesOutThroughTheCurrentConnection) {
    // Without a test sender, packets go to the current connection, which therefore has to be set
    // and connected before SayAscii.
    SetSpeechPacketSender(nullptr);
    testkit::LoopbackServer::Options options;
    options.expectSeed = false;
    testkit::LoopbackServer server(options);
    testkit::ScopedValue<ServerAddress> edit(g_EditServer, ServerAddress{0x7F000001, 2593});
    auto entry = std::make_unique<CShardEntry>();
    entry->connection = NewGameConnection();
    CShardEntry* shard = AppendShardEntry(std::move(entry));
    SetCurrentConnection(shard->connection);
    ASSERT_TRUE(shard->connection->Connect(server.kAddress, server.Port()));

    AddSpeechBudget(1000);  // SayAscii is not throttled
    SayAscii("Hi ", 0);
    const Bytes expected = Join(Header(18, 0, 52), {0, 'H', 0, 'i', 0, 0});
    // Both ends are polled in each round, since one side moves the bytes out and the other
    // collects them.
    EXPECT_TRUE(testkit::PumpUntil(
        [&] { return server.ClientCount() == 1 && server.Wire(0).size() >= expected.size(); },
        [&] {
            PollConnections();
            server.Poll();
        }));
    EXPECT_EQ(server.Wire(0), expected);
    ShutdownConnections();
}

}  // namespace
