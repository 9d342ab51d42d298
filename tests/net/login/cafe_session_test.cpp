// Internet-cafe sessions: the 0xCE packet, the report line's encoding, and a session's reports
// through the recording library (start retried, end report always sent).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/settings/game_state.h"
#include "net/login/cafe_session.h"
#include "platform/cafe_ping.h"
#include "platform/key_value_store.h"
#include "testkit/temp_user_dirs.h"

namespace {

// Builds a 0xCE packet: 3 header bytes, 77, 1, the id padded to 16 bytes, the context "c=x" padded
// to 36, the service id 9, then two host texts. The tests find 77 and 9 again in the recorded
// calls. Without the final zero the second text has no end inside the packet.
std::vector<uint8_t> SessionPacket(std::string_view igrId, bool terminated) {
    std::vector<uint8_t> p = {0xCE, 0, 0};
    // Most significant byte first, so 77 goes out as 00 00 00 4D.
    auto put32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            p.push_back(static_cast<uint8_t>(v >> s));
    };
    put32(77);
    put32(1);
    for (size_t i = 0; i < 16; ++i)
        p.push_back(i < igrId.size() ? static_cast<uint8_t>(igrId[i]) : 0);
    for (size_t i = 0; i < 36; ++i)
        p.push_back(i < 3 ? static_cast<uint8_t>("c=x"[i]) : 0);
    put32(9);
    for (char c : std::string_view("host-a"))
        p.push_back(static_cast<uint8_t>(c));
    p.push_back(0);
    for (char c : std::string_view("host-b"))
        p.push_back(static_cast<uint8_t>(c));
    if (terminated)
        p.push_back(0);
    // The length is filled in last because it depends on the terminator: 81 bytes with it, 80
    // without.
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(p.size());
    return p;
}

// Polls every 5 ms for up to 10 seconds, since the sessions report from their own threads. The
// condition is evaluated once more at the end, so it must still hold then and must bear being
// called again.
template <typename Done>
bool WaitFor(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

class CafeSession : public ::testing::Test {
protected:
    void TearDown() override {
        // Sessions stop first, because a running one could still call the answer function or
        // record a ping after the two lines below. The account name is cleared because the retry
        // test expects the name "default", which an empty one gives.
        ShutdownIGRSessions();
        platform::SetCafePingAnswer(nullptr);
        platform::ClearRecordedCafePings();
        g_AccountName.clear();
    }
    // Handling a packet stores the session id in the user's key-value store, so each test gets
    // temporary user directories.
    testkit::TempUserDirs dirs;
};

// The cases whose sessions run on their own threads (the ThreadSanitizer run picks them).
class CafeSessionThreaded : public CafeSession {};

TEST_F(CafeSession, ReportLineEncodesWhatWouldChangeItsFields) {
    CIGRSession s;
    s.userName = "a&b=c";
    s.igrId = "id\x01%";
    s.contextId = "ctx";
    s.serviceId = 9;
    EXPECT_EQ(FormatIGRReport("IGRHEARTBEAT", s),
              "command=IGRHEARTBEAT&username=a%26b%3Dc&igrID=id%01%25&contextID=ctx&serviceID=9");
    // An overlong line is cut to 2047 characters, whatever the field that fills it.
    s.userName = std::string(5000, 'u');
    EXPECT_EQ(FormatIGRReport("IGRSTARTGAME", s).size(), 2047u);
}

TEST_F(CafeSessionThreaded, PacketStartsASessionThatRetriesItsStartAndAlwaysEnds) {
    // Start reports see 2, 1 and 0 in turn, so two fail and the third succeeds; other reports
    // succeed at once and leave the counter alone.
    int failures = 2;
    platform::SetCafePingAnswer([&](const platform::CafePingCall& call) {
        return call.message.rfind("command=IGRSTARTGAME", 0) != 0 || failures-- <= 0;
    });
    HandleIGRSessionPacket(SessionPacket("cafe-7", false));
    EXPECT_TRUE(IsIGRMode());
    EXPECT_EQ(GetIGRId(), "cafe-7");
    EXPECT_EQ(platform::KeyValueStore::User().GetString("noid"), "cafe-7");
    // Waits for all three start attempts before the session is ended, or the end could come in the
    // middle of the retries.
    ASSERT_TRUE(WaitFor([] { return platform::RecordedCafePings().size() >= 3; }));
    WaitIGRSessionsEnded();
    ASSERT_TRUE(WaitFor([] { return GetIGRSessionCount() == 0; }));
    const auto calls = platform::RecordedCafePings();
    // Two failed starts, the successful one and the end report make four; further reports may come
    // between, hence the lower bound and the look at the last call.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].firstAddress, "host-a");
    // The second text has no terminator inside the packet, so it is empty.
    EXPECT_EQ(calls[0].secondAddress, "");
    EXPECT_EQ(calls[0].serviceValue, 77u);
    EXPECT_EQ(calls[0].message,
              "command=IGRSTARTGAME&username=default&igrID=cafe-7&contextID=c%3Dx&serviceID=9");
    EXPECT_EQ(calls.back().message.rfind("command=IGRENDGAME", 0), 0u);
}

// No answer function is set here, so the start never succeeds, yet the last call must still be the
// end report. The bound of 3 leaves room for two starts and that report.
TEST_F(CafeSessionThreaded, NeverSucceedingStartStillSendsTheEndReport) {
    g_AccountName = "bob";
    HandleIGRSessionPacket(SessionPacket("cafe-8", true));
    ASSERT_TRUE(WaitFor([] { return !platform::RecordedCafePings().empty(); }));
    EndAllIGRSessions();
    ASSERT_TRUE(WaitFor([] { return GetIGRSessionCount() == 0; }));
    const auto calls = platform::RecordedCafePings();
    EXPECT_EQ(calls.front().secondAddress, "host-b");
    EXPECT_NE(calls.front().message.find("username=bob"), std::string::npos);
    EXPECT_EQ(calls.back().message.rfind("command=IGRENDGAME", 0), 0u);
    // The pause after a failed start keeps the library from being called in a loop.
    EXPECT_LE(calls.size(), 3u);
}

// Both packets carry the same id, so it is the arrival of a new packet, not a changed id, that
// ends the first session.
TEST_F(CafeSessionThreaded, ANewSessionEndsTheEarlierOne) {
    HandleIGRSessionPacket(SessionPacket("cafe-9", true));
    HandleIGRSessionPacket(SessionPacket("cafe-9", true));
    ASSERT_TRUE(WaitFor([] {
        const auto calls = platform::RecordedCafePings();
        return std::any_of(calls.begin(), calls.end(), [](const auto& c) {
            return c.message.rfind("command=IGRENDGAME", 0) == 0;
        });
    }));
    EXPECT_EQ(GetIGRSessionCount(), 1u);
}

}  // namespace
