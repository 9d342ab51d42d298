// The reader of the layout language: commands, keywords, numbers and words.
#include "gump/generic/gump_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Commands(std::string_view layout) {
    std::vector<std::string> out;
    GumpLayoutReader reader(layout);
    GumpLayoutCommand c;
    while (reader.Next(c)) {
        out.push_back(c.keyword + "|" + std::string(c.arguments));
    }
    return out;
}

TEST(GumpLayoutReader, SplitsCommands) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Commands(""), V{});
    EXPECT_EQ(Commands("no braces"), V{});
    EXPECT_EQ(Commands("{a 1}{b}"), (V{"a|1", "b|"}));
    // White space before the keyword goes; one space ends the keyword; trailing space goes.
    EXPECT_EQ(Commands("{ \t\r\nKeyWord  x y \t}"), (V{"keyword| x y"}));
    // A '{' inside a command is ordinary; text between commands is skipped.
    EXPECT_EQ(Commands("x{a{b}c}d{e"), (V{"a{b|", "e|"}));
    EXPECT_EQ(Commands("{}"), (V{"|"}));
    const std::string longCommand = "{k " + std::string(3000, '7') + "}{next}";
    const V cut = Commands(longCommand);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].size(), kMaxLayoutCommand);  // 1023 characters, the space shown as '|'
    EXPECT_EQ(cut[1], "next|");
}

TEST(GumpLayoutReader, Numbers) {
    struct Case {
        const char* text;
        std::array<int32_t, 5> values;
    } cases[] = {
        {"10 -20 +3 x 5", {10, -20, 3, 0, 0}},
        {" \t7\n8", {7, 8, 0, 0, 0}},
        {"1,2", {1, 0, 0, 0, 0}},
        {"- 5", {0, 0, 0, 0, 0}},
        {"99999999999 -99999999999", {INT32_MAX, INT32_MIN, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<int32_t, 5> got{};
        got.fill(-1);
        ReadLayoutNumbers(c.text, got);
        EXPECT_EQ(got, c.values) << c.text;
    }
    EXPECT_EQ(LayoutNumber("1234,33"), 1234);
}

TEST(GumpLayoutReader, Words) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(SplitLayoutWords("a  b c "), (V{"a", "b", "c"}));
    EXPECT_EQ(SplitLayoutWords("0 1 @x@@y z@", '@'), (V{"0 1 ", "x", "y z"}));
    EXPECT_EQ(SplitLayoutWords(""), V{});
}

}  // namespace
