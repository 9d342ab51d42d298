/*
 * Exercises the exchange of configuration files with the server, in both directions. Changed files
 * leave as compressed 0xD0 packets, received packets are expanded into the user directory, and a
 * stored checksum per file decides whether it counts as changed. The fixture replaces the packet
 * sender with a list, turns server files on and marks the client as in the world, since nothing is
 * sent otherwise; a manual clock steps through the check period. The final test removes the list
 * and follows the same packets over a loopback connection.
 */
#include "app/settings/server_config_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "app/settings/char_data.h"
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gump/core/gump_system.h"
#include "net/login/in_world.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/stream_keys.h"
#include "testkit/byte_writer.h"
#include "testkit/loopback_server.h"
#include "testkit/manual_clock.h"
#include "tests/app/settings/settings_fixture.h"
#include "tests/net/transport/net_fixture.h"

namespace {

// The buffer starts at zlib's worst-case size; compress() then writes the real length into size,
// and the resize cuts off the unused tail.
std::vector<uint8_t> Compress(std::string_view text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

// The length field is big-endian and counts the whole packet, its four header bytes included: an
// empty file gives 4. It has 16 bits, so the data may hold at most 65531 bytes.
std::vector<uint8_t> ConfigFilePacket(uint8_t type, std::span<const uint8_t> data) {
    testkit::ByteWriter w;
    w.U8(0xD0).U16BE(static_cast<uint16_t>(4 + data.size())).U8(type).Bytes(data);
    return w.Take();
}

class ServerConfigFilesTest : public SettingsTest {
protected:
    // The base set-up comes first because it resets the packet sender and the server-file switch,
    // which would undo the lines below.
    void SetUp() override {
        SettingsTest::SetUp();
        // The logout confirmation opens the main menu: the gump system takes it down after.
        InitGumpSystem();
        // The span is only a view of the packet, so its bytes are copied before the call returns.
        SetConfigPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        CServerConfigFiles::SetUseServerFiles(true);
        InWorldFlag = 1;
    }
    // The base tear-down also removes the sender, whose lambda points at this fixture object.
    void TearDown() override {
        InWorldFlag = 0;
        ShutdownGumpSystem();
        SettingsTest::TearDown();
    }
    // The types of the 0xD0 packets sent so far, then forgets them.
    std::vector<int> SentTypes() {
        std::vector<int> types;
        for (auto& p : sent) {
            // Only 0xD0 packets may be in the list here; tests that expect the 0xD1 logout notice
            // look at sent directly.
            EXPECT_EQ(p[0], 0xD0);
            EXPECT_EQ(size_t(p[1] << 8 | p[2]), p.size());
            types.push_back(p[3]);
        }
        sent.clear();
        return types;
    }

    testkit::ManualClock clock{1000};
    std::vector<std::vector<uint8_t>> sent;
};

TEST_F(ServerConfigFilesTest, ChecksRunOncePerPeriodUnlessForced) {
    CServerConfigFiles::CheckForChanges(false);  // the period has not passed: nothing
    EXPECT_TRUE(SentTypes().empty());
    // One millisecond past the period. The first call after it only marks the check as due, and
    // the files are compared on the call after that.
    clock.Advance(kServerFileCheckPeriodMs + 1);
    CServerConfigFiles::CheckForChanges(false);  // marks the check due
    EXPECT_TRUE(SentTypes().empty());
    WriteUser("Desktop/common/macros.txt", "macro");
    CServerConfigFiles::CheckForChanges(false);
    EXPECT_EQ(SentTypes(), std::vector<int>{11});

    WriteUser("Desktop/common/macros.txt", "changed");
    clock.Advance(1000);
    CServerConfigFiles::CheckForChanges(false);  // within the period
    EXPECT_TRUE(SentTypes().empty());
    // Forcing skips both the wait and the marking step, so the change goes out in this one call.
    CServerConfigFiles::CheckForChanges(true);
    EXPECT_EQ(SentTypes(), std::vector<int>{11});

    // Being in the world is required even for a forced check: the file differs again, yet nothing
    // leaves.
    InWorldFlag = 0;
    WriteUser("Desktop/common/macros.txt", "outside");
    CServerConfigFiles::CheckForChanges(true);
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(ServerConfigFilesTest, ReceivedFilesAreWrittenAndNotSentBack) {
    // Writing the file also records its checksum, which is why the forced check below does not see
    // qm.cfg as changed.
    HandleConfigFilePacket(ConfigFilePacket(3, Compress("AlwaysRun=on\r\n")));
    EXPECT_EQ(ReadUser("Desktop/common/qm.cfg"), "AlwaysRun=on\r\n");
    HandleConfigFilePacket(ConfigFilePacket(9, {}));  // empty: stored with checksum 1
    EXPECT_EQ(ReadUser("Desktop/common/desktop.qms"), "");
    CServerConfigFiles::CheckForChanges(true);
    // The empty file counts as 0 at the check, so it goes back (empty); qm.cfg does not.
    EXPECT_EQ(SentTypes(), std::vector<int>{9});
}

TEST_F(ServerConfigFilesTest, RefusedBlocksLeaveTheFileAlone) {
    WriteUser("Desktop/common/chardata.mul", "old");
    auto damaged = Compress("new contents");
    // Half a zlib stream cannot be expanded, so the old contents must survive.
    damaged.resize(damaged.size() / 2);
    HandleConfigFilePacket(ConfigFilePacket(5, damaged));
    HandleConfigFilePacket(ConfigFilePacket(4, Compress("type 4 is not kept")));
    HandleConfigFilePacket(ConfigFilePacket(200, Compress("no such type")));
    // One byte over the limit once expanded. A run of one letter compresses so well that the
    // packet itself still fits its 16-bit length.
    std::string huge(kServerFileMaxExpanded + 1, 'x');
    HandleConfigFilePacket(ConfigFilePacket(5, Compress(huge)));
    EXPECT_EQ(ReadUser("Desktop/common/chardata.mul"), "old");
    EXPECT_FALSE(UserFileExists("Desktop/common/IGRerror.txt"));

    // A large file the client itself sent (well above 8192 bytes expanded) comes back whole.
    std::string desktop(100000, 'd');
    HandleConfigFilePacket(ConfigFilePacket(9, Compress(desktop)));
    EXPECT_EQ(ReadUser("Desktop/common/desktop.qms"), desktop);

    // With server files off even a well-formed block of a known type is ignored.
    CServerConfigFiles::SetUseServerFiles(false);
    HandleConfigFilePacket(ConfigFilePacket(5, Compress("not now")));
    EXPECT_EQ(ReadUser("Desktop/common/chardata.mul"), "old");
}

TEST_F(ServerConfigFilesTest, UploadEchoesAndLogoutClearsIt) {
    CServerConfigFiles::SetUploadEnabled(true);
    // With upload enabled the received file is sent back at once, without a call to
    // CheckForChanges. Type 1 lies in the user directory itself, not under Desktop/common.
    HandleConfigFilePacket(ConfigFilePacket(1, Compress("scene")));
    ASSERT_EQ(SentTypes(), std::vector<int>{1});
    EXPECT_EQ(ReadUser("qmbscene.lst"), "scene");

    CServerConfigFiles::SendLogoutNotice();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{0xD1, 1}));
    sent.clear();
    // Set by hand so that the zero expected below can only come from the logout handler.
    CServerConfigFiles::Get().checkDue = 1;
    const uint8_t confirm[] = {0xD1, 1};
    HandleLogoutOkPacket(confirm);
    EXPECT_FALSE(CServerConfigFiles::IsUploadEnabled());
    EXPECT_EQ(CServerConfigFiles::Get().checkDue, 0);
    EXPECT_EQ(CServerConfigFiles::Get().lastCheckTime, 0u);
}

TEST_F(ServerConfigFilesTest, LargeFilesAreNotSent) {
    // Pseudo-random bytes hardly compress, so the 20000 bytes stay large in packet form. The fixed
    // seed gives the same bytes on each run, and the unsigned arithmetic wraps in a defined way.
    std::string noise;
    uint32_t x = 1;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245 + 12345;
        noise += static_cast<char>(x >> 24);
    }
    WriteUser("Desktop/common/skillgrp.mul", noise);
    CServerConfigFiles::CheckForChanges(true);
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_NE(CServerConfigFiles::Get().checksums[7], 0u);  // not retried until it changes
    // The logout notice also depends on this switch: with server files off it is not sent.
    CServerConfigFiles::SetUseServerFiles(false);
    CServerConfigFiles::SendLogoutNotice();
    EXPECT_TRUE(sent.empty());
}

// With no capture installed the packets go out on the game connection.
TEST_F(ServerConfigFilesTest, PacketsGoOutOnTheGameConnection) {
    // Without a sender the packets take the current connection, so one has to be set and connected
    // before the check.
    SetConfigPacketSender(nullptr);
    testkit::LoopbackServer::Options options;
    options.keys = nettest::MirrorOf(GetStreamKeys());
    testkit::LoopbackServer server(options);
    auto shard = std::make_unique<CShardEntry>();
    shard->connection = NewGameConnection();
    // The entry's ownership moves into the list, leaving shard null, so the connection is fetched
    // through the returned entry.
    CGameConnection* connection = AppendShardEntry(std::move(shard))->connection;
    SetCurrentConnection(connection);
    ASSERT_TRUE(connection->Connect(server.kAddress, server.Port()));

    WriteUser("Desktop/common/macros.txt", "macro");
    CServerConfigFiles::CheckForChanges(true);
    CServerConfigFiles::SendLogoutNotice();
    std::vector<std::vector<uint8_t>> arrived;
    // Both ends are polled in turn in this one thread until two packets are in. The inner loop
    // drains what has arrived and asks for client 0 only while a client is connected.
    bool done = testkit::PumpUntil([&] { return arrived.size() == 2; },
                                   [&] {
                                       PollConnections();
                                       server.Poll();
                                       while (server.ClientCount() > 0)
                                           if (auto p = server.NextPacket(0))
                                               arrived.push_back(*p);
                                           else
                                               break;
                                   });
    // Comes before the assertion, which would leave the test early and skip the shutdown.
    ShutdownConnections();
    ASSERT_TRUE(done);
    testkit::ByteWriter config;
    config.U8(0xD0).U16BE(0).U8(11);
    std::vector<uint8_t> expected = config.Take();
    auto body = Compress("macro");
    expected.insert(expected.end(), body.begin(), body.end());
    // The length was written as 0 until the body was known. Patching the low byte is enough
    // because this packet is far shorter than 256 bytes.
    expected[2] = static_cast<uint8_t>(expected.size());
    EXPECT_EQ(arrived[0], expected);
    EXPECT_EQ(arrived[1], (std::vector<uint8_t>{0xD1, 1}));
}

}  // namespace
