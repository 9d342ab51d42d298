/*
 * Checks a text file of key=value lines through what callers read back and through the raw file
 * contents. Strings of any bytes must survive a round trip on one line each, numbers are read
 * strictly, and damaged lines do not cost the good ones. Several store objects on the same file
 * show that values go through the file and not just through one object's memory.
 */
#include "platform/key_value_store.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

using platform::KeyValueStore;
using namespace std::string_literals;

TEST(KeyValueStore, AnyKeyAndValueSurviveOneLineEach) {
    testkit::TempDir dir;
    // The s suffix keeps the leading zero byte, which would otherwise end the string at once. That
    // value also holds the four literal characters \x41, which must not come back as the letter A.
    const std::pair<std::string, std::string> entries[] = {
        {"InstCDPath", "C:\\Games\\QM\\"},
        {"nourl", "http://host/path?a=b=c"},
        {"odd=key", "x"},
        {"multi\nline key", "first\nsecond\r\n"},
        {"bytes", "\0\x01\x7F\xC3\xA9\\x41"s},
        {"empty", ""},
    };
    KeyValueStore writer(dir.Path() / "values.cfg");
    for (const auto& [key, value] : entries)
        ASSERT_TRUE(writer.SetString(key, value)) << key;

    KeyValueStore reader(dir.Path() / "values.cfg");
    for (const auto& [key, value] : entries)
        EXPECT_EQ(reader.GetString(key), value) << key;
    std::string text = dir.ReadText("values.cfg");
    // Six entries must give six line ends, although one key and one value contain line breaks of
    // their own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ssize(entries));
    // The equals sign inside the key must not be taken for the separator, which would leave a key
    // named "odd".
    EXPECT_FALSE(reader.GetString("odd"));
}

TEST(KeyValueStore, UInt32ValuesReadOnlyWhenTheTextIsInRange) {
    testkit::TempDir dir;
    KeyValueStore store(dir.Path() / "values.cfg");
    ASSERT_TRUE(store.SetUInt32("LastHarvestTime", 4294967295u));
    ASSERT_TRUE(store.SetUInt32("HarvestStage", 0));
    EXPECT_EQ(store.GetUInt32("LastHarvestTime"), 4294967295u);
    EXPECT_EQ(store.GetUInt32("HarvestStage"), 0u);
    EXPECT_EQ(store.GetString("HarvestStage"), "0");
    EXPECT_FALSE(store.GetUInt32("Missing"));
    // The second text is one above the largest 32-bit value. The others show that signs, spaces,
    // prefixes and trailing characters are refused, not skipped.
    for (const char* bad : {"-1", "4294967296", "12x", "", " 7", "+7", "0x10"}) {
        ASSERT_TRUE(store.SetString("Bad", bad));
        EXPECT_FALSE(store.GetUInt32("Bad")) << bad;
    }
}

TEST(KeyValueStore, DamagedLinesAreSkippedAndTheRestKept) {
    testkit::TempDir dir;
    dir.WriteText("values.cfg",
                  "InstCDPath=/opt/qm/\n"
                  "a line without the sign\n"
                  "=no key\n"
                  "bad\\qescape=1\n"
                  "HarvestStage=22\r\n"
                  "noid=cut\\x4\n"
                  "\n"
                  "LastHarvestTime=1700000000\n"
                  "HarvestStage=23\n"
                  "tail=no newline");
    KeyValueStore store(dir.Path() / "values.cfg");
    EXPECT_EQ(store.GetString("InstCDPath"), "/opt/qm/");
    // When a key occurs twice the later line wins, so 23 replaces 22.
    EXPECT_EQ(store.GetUInt32("HarvestStage"), 23u);
    EXPECT_EQ(store.GetUInt32("LastHarvestTime"), 1700000000u);
    EXPECT_EQ(store.GetString("tail"), "no newline");
    EXPECT_FALSE(store.GetString("noid"));
    EXPECT_FALSE(store.GetString(""));

    // The next write keeps every good entry and leaves a clean file.
    ASSERT_TRUE(store.SetString("noid", "cafe"));
    // HarvestStage stays at the place of its first line but carries the value of its last. A new
    // key goes to the end.
    EXPECT_EQ(dir.ReadText("values.cfg"),
              "InstCDPath=/opt/qm/\nHarvestStage=23\nLastHarvestTime=1700000000\n"
              "tail=no newline\nnoid=cafe\n");
}

TEST(KeyValueStore, MissingFilesRemovalsAndFailedWrites) {
    testkit::TempUserDirs dirs;
    KeyValueStore user = KeyValueStore::User();
    EXPECT_EQ(user.File(), dirs.ConfigHome() / "quillmoor" / "values.cfg");
    EXPECT_FALSE(user.GetString("InstCDPath"));
    // Removing a key that is not there counts as success, even with no file yet.
    EXPECT_TRUE(user.Remove("InstCDPath"));
    EXPECT_FALSE(user.SetString("", "refused"));

    ASSERT_TRUE(user.SetString("InstCDPath", "/opt/qm/"));
    ASSERT_TRUE(user.SetUInt32("HarvestStage", 21));
    // The removal goes through a second object, and the first must notice it on its next read.
    ASSERT_TRUE(KeyValueStore::User().Remove("InstCDPath"));
    EXPECT_FALSE(user.GetString("InstCDPath"));
    EXPECT_EQ(user.GetUInt32("HarvestStage"), 21u);

    KeyValueStore nowhere(dirs.ConfigHome() / "no" / "such" / "values.cfg");
    EXPECT_FALSE(nowhere.SetString("key", "value"));
}
