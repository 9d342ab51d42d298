/*
 * Pins down the text rules beneath the settings files: cutting text into lines, a line into key
 * and value, and a value into a flag, number, mode or fixed-size row, then recognising keys,
 * folder names and server addresses. The table-driven tests run each row through the functions
 * under test and print the input on failure, so a broken row names itself. No fixture is shared;
 * the last test swaps in a host resolver and has to put it back.
 */
#include "app/settings/config_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app/settings/config_keys.h"
#include "app/settings/path_name.h"
#include "app/settings/server_address.h"
#include "app/settings/settings.h"

namespace {

TEST(ConfigText, SplitsLinesAtEitherLineEnd) {
    using V = std::vector<std::string_view>;
    // "\r\n" and "\n\r" each count as one line end, as does either character alone, so no empty
    // lines appear between the five letters.
    EXPECT_EQ(SplitLines("a\r\nb\n\rc\rd\ne"), (V{"a", "b", "c", "d", "e"}));
    // The same character twice is two ends, hence the empty line after "a". The last end closes
    // its line without opening another, so "b\r\r" adds one empty line, not two.
    EXPECT_EQ(SplitLines("a\n\nb\r\r"), (V{"a", "", "b", ""}));
    EXPECT_EQ(SplitLines(""), V{});
}

TEST(ConfigText, KeyAndValueOfALine) {
    struct Case {
        std::string_view line, key, applied, readBack;
    };
    // The key stops at the first '=' or space. The applied value skips leading tabs, keeps spaces
    // and ends at a tab; the read-back value skips leading blanks and stops at the next one.
    const Case cases[] = {
        {"Sound=on", "Sound", "on", "on"},
        {"Sound on", "Sound", "on", "on"},
        {"Sound = On", "Sound", "= On", "="},  // the value starts after the space
        {"ItemPropsMode=Always Up", "ItemPropsMode", "Always Up", "Always"},
        {"Key=\t\tvalue\tcomment", "Key", "value", "value"},
        {"Key=  padded", "Key", "  padded", "padded"},
        {"Key=", "Key", "", ""},
    };
    for (const Case& c : cases) {
        ConfigLine l = SplitConfigLine(c.line);
        EXPECT_TRUE(l.hasKey) << c.line;
        EXPECT_EQ(l.key, c.key) << c.line;
        EXPECT_EQ(AppliedValue(l.after), c.applied) << c.line;
        EXPECT_EQ(ReadBackValue(l.after), c.readBack) << c.line;
    }
    EXPECT_EQ(SplitConfigLine("; a comment").key, ";");
    // A key needs a separator after it: "Key=" has one and an empty value, a bare word does not.
    EXPECT_FALSE(SplitConfigLine("lonely").hasKey);
}

TEST(ConfigText, ValueForms) {
    struct Case {
        std::string_view value;
        bool on, truth, falsity;
    };
    // The three forms are not opposites: "7" is true but no on form, and "maybe" and "" are
    // neither true nor false.
    const Case cases[] = {
        {"on", true, true, false},  {"YES", true, true, false}, {"true", false, true, false},
        {"7", false, true, false},  {"0", false, false, true},  {"off", false, false, true},
        {"No", false, false, true}, {"1", false, true, false},  {"maybe", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOnForm(c.value), c.on) << c.value;
        EXPECT_EQ(IsTrueForm(c.value), c.truth) << c.value;
        EXPECT_EQ(IsFalseForm(c.value), c.falsity) << c.value;
    }
}

TEST(ConfigText, NumbersReadLikeTheCLibrary) {
    EXPECT_EQ(ParseConfigInt("  42abc"), 42);
    EXPECT_EQ(ParseConfigInt("-17"), -17);
    EXPECT_EQ(ParseConfigInt("+5"), 5);
    EXPECT_EQ(ParseConfigInt("x5"), 0);
    // Numbers out of range stop at the int limits instead of wrapping.
    EXPECT_EQ(ParseConfigInt("99999999999999"), 2147483647);
    EXPECT_EQ(ParseConfigInt("-99999999999999"), -2147483647 - 1);
}

TEST(ConfigText, ItemPropsModesAndTextSettings) {
    struct Case {
        std::string_view text;
        int mode;
    } cases[] = {{"At Icon", 0},      {"always up", 1}, {"FOLLOW MOUSE and more", 2},
                 {"Single Click", 3}, {"Single", -1},   {"", -1}};
    // The text must begin with a whole mode name in any case; more may follow, but "Single" is too
    // short and gives -1.
    for (const Case& c : cases) {
        EXPECT_EQ(ItemPropsModeFromText(c.text), c.mode) << c.text;
    }
    char row[kSettingTextSize];
    // An overlong text is cut to leave room for the terminator, which the string_view below relies
    // on to find the end.
    CopySettingText(row, std::string(kSettingTextSize + 100, 'x'));
    EXPECT_EQ(std::string_view(row).size(), kSettingTextSize - 1);
    CopySettingText(row, "800x600");
    EXPECT_STREQ(row, "800x600");
}

TEST(ConfigKeys, KeysAreFoundIgnoringCaseInTableOrder) {
    EXPECT_EQ(FindConfigKind("sound"), ConfigKind::Sound);
    EXPECT_EQ(FindConfigKind("USE565"), ConfigKind::Use565);
    EXPECT_EQ(FindConfigKind("END"), ConfigKind::End);
    EXPECT_EQ(FindConfigKind("Sou"), std::nullopt);  // whole keys only
    EXPECT_EQ(ConfigKeyName(ConfigKind::AutoLogIn), "autoLogIn");
    EXPECT_EQ(ConfigKeyName(ConfigKind::CurrentStatusGump), "CurrentStatusGump");
    EXPECT_EQ(FindConfigKind("helppageserver"), ConfigKind::HelpPageServer);
    // Adding or removing a key changes this count.
    EXPECT_EQ(kConfigKindCount, 165);
}

TEST(PathName, SanitizedNamesStayOneFolder) {
    struct Case {
        std::string_view name, safe;
    };
    // A name with replaced characters also gains a final underscore: "a/b" gives "a_b_". Leading
    // dots and separators fall away, and a name with nothing left becomes "_", so the folder name
    // is not empty.
    const Case cases[] = {
        {"Alice", "Alice"},      {"Bob ", "Bob_"}, {"a/b", "a_b_"}, {"Ann.Lee", "Ann_Lee_"},
        {"../../x", "x_"},       {"..", "_"},      {"", "_"},       {"a\\b:c", "a_b_c_"},
        {"Mr <T> ", "Mr _T_ _"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitizePathName(c.name), c.safe) << c.name;
}

TEST(ServerAddress, AddressAndPortForm) {
    struct Case {
        std::string_view text;
        bool ok;
    };
    // The port needs four or five digits after a comma, with nothing behind it.
    const Case cases[] = {
        {"127.0.0.1,2593", true},  {"10.20.30.40,12345", true}, {"1.2.3.4,123", false},
        {"1.2.3.4,123456", false}, {"1.2.3,2593", false},       {"1.2.3.4:2593", false},
        {"1.2.3.4,2593 ", false},  {"1234.2.3.4,2593", false},  {"login.example,2593", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAddressAndPort(c.text), c.ok) << c.text;
    ServerAddress a = ReadAddressAndPort("192.168.1.20,2593");
    EXPECT_EQ(a.address, 0xC0A80114u);
    EXPECT_EQ(a.port, 2593);
}

TEST(ServerAddress, HostNamesTakeTheirAddressesInTurn) {
    SetHostResolver([](const std::string& host) {
        return host == "multi" ? std::vector<uint32_t>{1, 2, 3} : std::vector<uint32_t>{};
    });
    // Each call takes the host's next address whatever port is given, so these calls depend on
    // their order: 1, 2, 3, then 1 again.
    EXPECT_EQ(ParseServerAddress("multi,2593").address, 1u);
    EXPECT_EQ(ParseServerAddress("multi").address, 2u);
    EXPECT_EQ(ParseServerAddress("multi,7").address, 3u);
    ServerAddress wrapped = ParseServerAddress("multi,7");
    EXPECT_EQ(wrapped.address, 1u);
    EXPECT_EQ(wrapped.port, 7);
    // A host without addresses gives address 0 but keeps its port.
    ServerAddress unknown = ParseServerAddress("nowhere,2593");
    EXPECT_EQ(unknown.address, 0u);
    EXPECT_EQ(unknown.port, 2593);
    SetHostResolver(nullptr);
}

}  // namespace
