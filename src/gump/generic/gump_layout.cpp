/*
 * Cuts a layout string into commands, one per call, and turns their argument text into numbers or
 * words. Next keeps a position in the layout and hands out a copied, lower-cased keyword with a
 * view of the arguments, so the layout's characters must outlive the command. The other functions
 * hold no state and work on such a view.
 */
#include "gump/generic/gump_layout.h"

#include <algorithm>
#include <climits>

namespace {

bool IsLayoutSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A signed decimal number at pos, saturating; false (pos unchanged) when there is none.
bool ReadNumber(std::string_view text, size_t& pos, int32_t& value) {
    size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) {
        negative = text[p] == '-';
        ++p;
    }
    // A sign with no digit after it is no number, and pos still stands before the sign.
    if (p >= text.size() || !IsDigit(text[p])) {
        return false;
    }
    int64_t v = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p) {
        // Stopping at 2147483648 after each digit keeps v * 10 within 64 bits however long the
        // number is, and still lets -2147483648 be read exactly.
        v = std::min<int64_t>(v * 10 + (text[p] - '0'), int64_t{INT32_MAX} + 1);
    }
    v = negative ? -v : std::min<int64_t>(v, INT32_MAX);
    value = static_cast<int32_t>(v);
    pos = p;
    return true;
}

}  // namespace

bool GumpLayoutReader::Next(GumpLayoutCommand& command) {
    if (pos_ >= layout_.size()) {
        return false;
    }
    size_t open = layout_.find('{', pos_);
    if (open == std::string_view::npos) {
        pos_ = layout_.size();
        return false;
    }
    size_t start = open + 1;
    while (start < layout_.size() && IsLayoutSpace(layout_[start])) {
        ++start;
    }
    size_t close = layout_.find('}', start);
    size_t end = close == std::string_view::npos ? layout_.size() : close;
    // The position goes past the whole command before the text is cut to its limit, so the cut-off
    // rest is never read as a command.
    pos_ = close == std::string_view::npos ? layout_.size() : close + 1;
    std::string_view text = layout_.substr(start, std::min(end - start, kMaxLayoutCommand));
    while (!text.empty() && IsLayoutSpace(text.back())) {
        text.remove_suffix(1);
    }
    size_t first = text.find_first_not_of(' ');
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    // "{ Text 10 20 }" gives the keyword "text" and the arguments "10 20"; "{}" gives an empty
    // keyword and still returns true.
    size_t space = text.find(' ');
    command.keyword.assign(text.substr(0, space));
    for (char& c : command.keyword) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    command.arguments =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    return true;
}

void ReadLayoutNumbers(std::string_view text, std::span<int32_t> out) {
    std::fill(out.begin(), out.end(), 0);
    size_t pos = 0;
    for (int32_t& value : out) {
        while (pos < text.size() && IsLayoutSpace(text[pos])) {
            ++pos;
        }
        // No white space is needed before a sign: "10-5" reads as 10 and -5.
        if (!ReadNumber(text, pos, value)) {
            return;
        }
    }
}

int32_t LayoutNumber(std::string_view word) {
    int32_t value = 0;
    ReadLayoutNumbers(word, std::span<int32_t>(&value, 1));
    return value;
}

std::vector<std::string_view> SplitLayoutWords(std::string_view text, char separator) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t next = text.find(separator, pos);
        size_t end = next == std::string_view::npos ? text.size() : next;
        if (end > pos) {
            words.push_back(text.substr(pos, end - pos));
        }
        if (next == std::string_view::npos) {
            break;
        }
        pos = next + 1;
    }
    return words;
}
