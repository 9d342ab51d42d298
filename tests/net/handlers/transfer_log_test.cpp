// The character transfer record 0xDB appended to translog.txt: the whole layout against a
// golden file with a pinned clock and time zone, appending, the little-endian transfer id, other
// kinds and cut headers writing nothing, and forged lengths that stop at the packet's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/language/cliloc.h"
#include "app/settings/game_state.h"
#include "net/handlers/transfer_log_packet.h"
#include "platform/user_dirs.h"
#include "testkit/cliloc_writer.h"
#include "testkit/manual_clock.h"
#include "testkit/scoped_env.h"
#include "testkit/scoped_value.h"
#include "testkit/status_flag_packet_writer.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/world_packet_writer.h"

namespace {

using testkit::TransferEntry;
using testkit::TransferItem;
using testkit::TransferRecordFields;

// Hands transfer records directly to HandleTransferLogPacket, which appends to the log file, and
// to FormatTransferRecord, which only builds the text. The file tests read the log back as raw
// bytes, and a file that can't be opened reads as an empty string. The others search the formatted
// text. The fixture pins what the text can vary with, namely clock, time zone, names and message
// table, and redirects the user directories so that no real log is touched.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TransferLog : public ::testing::Test {
protected:
    // Supplies the two messages that Record() refers to by number, each with one placeholder for
    // the entry's text. The table is shared, so the destructor frees it again.
    TransferLog() {
        ClilocTable().LoadBytes(testkit::ClilocWriter()
                                    .Add(1000001, "Moved ~1_ITEM~ to the crate")
                                    .Add(1000002, "Gold: ~1_AMOUNT~")
                                    .Take());
    }
    ~TransferLog() override { ClilocTable().Free(); }

    std::filesystem::path LogPath() const {
        return platform::UserConfigDir() / kTransferLogFileName;
    }

    // Two items, the first with two entries of which the second has number 0 and no text. The
    // empty optionals leave the length fields to the writer, and tests fill them in to forge a
    // length. The è checks text outside ASCII.
    TransferRecordFields Record() const {
        return {187,
                1,
                {{1234, {{1000001, u"a sword"}, {0, u""}}, std::nullopt},
                 {99, {{1000002, u"500 pi\u00e8ces"}}, std::nullopt}},
                std::nullopt};
    }

    // Members are built in this order before the constructor's body runs and undone in reverse
    // after the destructor's body.
    testkit::TempUserDirs userDirs;
    testkit::ScopedEnv timeZone{"TZ", "UTC"};
    testkit::ManualClock clock{0, 1'700'000'000};
    testkit::ScopedValue<std::string> account{g_AccountName, "quill"};
    testkit::ScopedValue<std::string> shard{g_ShardName, "Shard One"};
    testkit::ScopedValue<std::string> character{g_CharacterName, "Ann"};
};

TEST_F(TransferLog, ARecordIsAppendedInTheFixedLayout) {
    const std::string golden = ReadText(std::filesystem::path(QM_NET_GOLDEN_DIR) / "translog.txt");
    // Without this check a missing golden file would read as empty and match a log that was never
    // written.
    ASSERT_FALSE(golden.empty());
    const auto packet = testkit::TransferRecordPacket(Record());
    // The id travels little-endian: 01 00 00 00 is transfer 1.
    EXPECT_EQ((std::vector<uint8_t>(packet.begin() + 11, packet.begin() + 15)),
              (std::vector<uint8_t>{1, 0, 0, 0}));
    HandleTransferLogPacket(packet);
    EXPECT_EQ(ReadText(LogPath()), golden);
    HandleTransferLogPacket(packet);
    // The second record follows the first with nothing between them, and the first is kept.
    EXPECT_EQ(ReadText(LogPath()), golden + golden);
}

TEST_F(TransferLog, AShortRecordWritesTheHeaderAndTheClosingBreaksOnly) {
    TransferRecordFields f = Record();
    // A record length of 16 leaves no room for items, yet formatting still succeeds.
    f.saidRecordLength = 16;
    std::string text;
    ASSERT_TRUE(FormatTransferRecord(testkit::TransferRecordPacket(f), text));
    EXPECT_TRUE(text.ends_with(std::string(80, '-') + "\n\n\n\n")) << text;
    EXPECT_EQ(text.find("Item"), std::string::npos);
}

TEST_F(TransferLog, OtherKindsAndCutHeadersWriteNothing) {
    TransferRecordFields other = Record();
    other.kind = 188;
    HandleTransferLogPacket(testkit::TransferRecordPacket(other));
    HandleTransferLogPacket(testkit::Truncated(testkit::TransferRecordPacket(Record()), 22));
    // One check serves both packets: neither may even create an empty file.
    EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

TEST_F(TransferLog, ForgedLengthsStopAtThePacketsEnd) {
    struct Case {
        const char* name;
        TransferRecordFields fields;
        size_t items, crates;
    };
    TransferRecordFields forgedRecord = Record();
    forgedRecord.saidRecordLength = 0xFFFFFFFF;
    TransferRecordFields forgedEntries = Record();
    // This length claims nearly the whole 32-bit range, where adding 0x20 would wrap round to
    // 0x10. The first item's entries then take up the rest of the packet, so the second item is
    // never reached and one item is expected instead of two.
    forgedEntries.items[0].saidEntriesLength = 0xFFFFFFF0;
    // Three default entries under one item, with both lengths forged. Each prints as a transfer
    // crate, as the number 0 entry in Record() does, hence the count of 3.
    TransferRecordFields crates{
        187, 2, {{1, std::vector<TransferEntry>(3), 0xFFFFFFFF}}, 0xFFFFFFFF};
    const Case cases[] = {
        {"record length", forgedRecord, 2, 1},
        {"entries length", forgedEntries, 1, 1},
        {"crates", crates, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        ASSERT_TRUE(FormatTransferRecord(testkit::TransferRecordPacket(c.fields), text));
        auto count = [&text](const std::string& what) {
            size_t n = 0;
            for (size_t at = text.find(what); at != std::string::npos;
                 at = text.find(what, at + 1)) {
                ++n;
            }
            return n;
        };
        EXPECT_EQ(count("Item "), c.items);
        EXPECT_EQ(count("Transfer Crate"), c.crates);
        // Bounds the output, so a reader that followed the forged length past the packet would
        // fail even if the counts happened to match.
        EXPECT_LT(text.size(), 2000u);
    }
}

}  // namespace
