// The client's small 0xBF requests and the help-queue text command byte for byte, the two
// requests that need a game connection, and the pointer arrow's angle in every direction.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/help_queue_command.h"
#include "net/handlers/pointer_angle.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Gives each test a fresh connection and makes it the current one, which is where the request
// functions under test queue their bytes. The connection is released through ShutdownConnections,
// so the fixture's pointer does not own it.
class GeneralInfoRequests : public ::testing::Test {
protected:
    void SetUp() override {
        connection = NewGameConnection();
        SetCurrentConnection(connection);
    }
    void TearDown() override { ShutdownConnections(); }

    // Reads the fixture's own connection and not the current one, so it still works after a test
    // has set the current connection to null.
    Bytes Sent() const {
        const auto queue = connection->SendQueue();
        return Bytes(queue.begin(), queue.end());
    }

    CGameConnection* connection = nullptr;
};

TEST_F(GeneralInfoRequests, RequestsByteForByte) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each has its
        // arguments written in.
        void (*send)();
        Bytes bytes;
    };
    const Case cases[] = {
        {"pointer arrow", [] { SendPointerArrowClick(1); }, {0xBF, 0x00, 0x06, 0x00, 0x07, 0x01}},
        {"status bar closed",
         [] { SendStatusBarClosed(0x00000200); },
         {0xBF, 0x00, 0x09, 0x00, 0x0C, 0x00, 0x00, 0x02, 0x00}},
        {"disarm", [] { SendWrestleDisarmRequest(); }, {0xBF, 0x00, 0x05, 0x00, 0x09}},
        {"stun", [] { SendWrestleStunRequest(); }, {0xBF, 0x00, 0x05, 0x00, 0x0A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue keeps growing over the cases, so each case compares just the bytes after this
        // mark.
        const size_t mark = Sent().size();
        c.send();
        const Bytes sent = Sent();
        EXPECT_EQ(Bytes(sent.begin() + static_cast<std::ptrdiff_t>(mark), sent.end()), c.bytes);
    }
}

TEST_F(GeneralInfoRequests, WithoutAConnectionNothingIsSent) {
    // The connection itself stays alive. Only the current pointer is null, and the functions must
    // return without using it.
    SetCurrentConnection(nullptr);
    SendPointerArrowClick(1);
    SendStatusBarClosed(5);
    SendWrestleStunRequest();
    EXPECT_TRUE(Sent().empty());
}

TEST(HelpQueueCommand, TheTextsTravelLittleEndianWithTheirByteLengths) {
    std::vector<uint8_t> buffer(256);
    const PacketWriter w =
        BuildHelpQueueCommandPacket(buffer, "go", "Ann", u"A\u0101", std::u16string_view());
    ASSERT_TRUE(w.Ok());
    // The lengths are big-endian but the text is little-endian. "Ann" counts 3 bytes with no
    // terminator. The first text counts 6: two characters of 2 bytes and a 2-byte terminator. An
    // empty text still counts 2 for its terminator. The command has no length and ends with a
    // zero. Altogether that is 24 bytes, or 0x18.
    const Bytes expected = {0x12, 0x00, 0x18, 0xF7,                          // id, length, type
                            'g',  'o',  0x00,                                // command
                            0x00, 0x03, 'A',  'n',  'n',                     // name
                            0x00, 0x06, 'A',  0x00, 0x01, 0x01, 0x00, 0x00,  // first text
                            0x00, 0x02, 0x00, 0x00};                         // second text
    const auto packet = w.Packet();
    EXPECT_EQ(Bytes(packet.begin(), packet.end()), expected);
}

// A full turn is 256 steps: 0 points towards negative y, 64 towards positive x, 128 towards
// positive y and 192 towards negative x.
TEST(PointerAngle, EveryQuadrantWrapsIntoOneTurn) {
    struct Case {
        int32_t x2, y2, angle;
    };
    // The point (-10, -1) lies about 5.7 degrees past 192, which is 4 steps, hence 196. Two equal
    // points have no direction and give 64.
    for (const Case& c : {Case{10, 0, 64}, Case{0, 10, 128}, Case{-10, 0, 192}, Case{0, -10, 0},
                          Case{10, 10, 96}, Case{-10, 10, 160}, Case{-10, -10, 224},
                          Case{10, -10, 32}, Case{-10, -1, 196}, Case{0, 0, 64}}) {
        SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
        const int32_t angle = AngleBetweenPoints(0, 0, c.x2, c.y2);
        EXPECT_EQ(angle, c.angle);
        EXPECT_GE(angle, 0);
        EXPECT_LE(angle, 255);
    }
    // The same offset as (10, 0) from a start other than the origin, so the angle depends on the
    // difference of the points.
    EXPECT_EQ(AngleBetweenPoints(100, 100, 110, 100), 64);
}

}  // namespace
