// The reader of the generic gump layout language: commands in braces, each a keyword (A-Z read
// as a-z) and its arguments, which are signed decimal numbers, words split at spaces or, for
// localized texts, pieces split at '@'. Text outside braces is skipped and a missing closing
// brace runs the command to the end of the layout.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A command longer than this is cut to it, as the command buffer holds no more.
inline constexpr size_t kMaxLayoutCommand = 1023;

struct GumpLayoutCommand {
    std::string keyword;
    std::string_view arguments;  // after the space that ends the keyword
};

class GumpLayoutReader {
public:
    explicit GumpLayoutReader(std::string_view layout) : layout_(layout) {}
    // The next command; false when the layout holds no more.
    bool Next(GumpLayoutCommand& command);

private:
    std::string_view layout_;
    size_t pos_ = 0;
};

// Fills out with the numbers at the start of the text, separated by white space; reading stops
// at the first thing that is not a number and the numbers not read are 0. Values saturate.
void ReadLayoutNumbers(std::string_view text, std::span<int32_t> out);
// The leading number of a word (0 for none).
int32_t LayoutNumber(std::string_view word);
// The words between single spaces; empty words are dropped.
std::vector<std::string_view> SplitLayoutWords(std::string_view text, char separator = ' ');
