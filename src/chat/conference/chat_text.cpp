/*
 * Turns the localized chat table into display text and splits typed lines into an action code and
 * the text to send. MatchChatCommand fetches its words through ChatString on each call, so both
 * depend on the same cached table, which is found on first use and forgotten by ResetChatStrings.
 * Results are returned as owned strings, so they stay valid after a reset.
 */
#include "chat/conference/chat_text.h"

#include <array>

#include "app/language/language.h"
#include "app/language/string_table.h"
#include "app/text/wide_text.h"

namespace {

// The flag is kept apart from the pointer so that a failed lookup is remembered too: a missing
// table is not searched for again until ResetChatStrings.
struct ChatTable {
    bool looked = false;
    const CStringTable* table = nullptr;
};
ChatTable g_table;

struct CommandWord {
    int32_t entry;
    char16_t code;
};

// The typed-line commands in the order they are tried.
constexpr std::array<CommandWord, 28> kCommandWords = {{
    {65, u'b'}, {66, u'c'}, {67, u'd'}, {68, u'e'}, {69, u'f'}, {70, u'g'}, {71, u'h'},
    {72, u'i'}, {73, u'j'}, {74, u'k'}, {75, u'l'}, {76, u'm'}, {77, u'n'}, {78, u'o'},
    {79, u'p'}, {80, u'q'}, {81, u'r'}, {82, u's'}, {83, u't'}, {84, u'u'}, {85, u'v'},
    {86, u'w'}, {87, u'x'}, {88, u'y'}, {89, u'z'}, {92, u'z'}, {93, u'z'}, {90, u'A'},
}};

bool StartsWithNoCase(std::u16string_view line, std::u16string_view word) {
    if (line.size() < word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (WCharFoldCase(line[i]) != WCharFoldCase(word[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::u16string ChatString(int32_t entry) {
    if (!g_table.looked) {
        g_table.looked = true;
        g_table.table = GetStringTable("chat", GetLanguageCode(), "chat", false, false, false);
    }
    // The sign is tested before the cast, since a negative entry would turn into a huge unsigned
    // index.
    if (!g_table.table || entry < 0 || static_cast<uint32_t>(entry) >= g_table.table->GetCount()) {
        return {};
    }
    const CWString* text = g_table.table->GetString(static_cast<uint32_t>(entry));
    return text ? std::u16string(text->View()) : std::u16string();
}

void ResetChatStrings() {
    g_table = {};
}

ChatLine FormatChatLine(std::u16string_view format, std::u16string_view first,
                        std::u16string_view second) {
    ChatLine line;
    for (size_t i = 0; i < format.size(); ++i) {
        // With "%1: %2", "Al" and "hi" the line becomes "Al: hi" and the name range is [0, 2).
        if (format[i] != u'%' || i + 1 == format.size()) {
            line.text.push_back(format[i]);
            continue;
        }
        ++i;
        if (format[i] == u'1') {
            line.nameStart = static_cast<int32_t>(line.text.size());
            line.text += first;
            line.nameEnd = static_cast<int32_t>(line.text.size());
        } else {
            line.text += second;
        }
    }
    return line;
}

std::u16string FormatJoinLine(std::u16string_view format, std::u16string_view name) {
    std::u16string text;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'1') {
            text += name;
            ++i;
        } else {
            text.push_back(format[i]);
        }
    }
    return text;
}

ChatCommand MatchChatCommand(std::u16string_view line) {
    // The first match wins, so where one word begins with another the table order decides which
    // code is sent.
    for (const CommandWord& command : kCommandWords) {
        const std::u16string word = ChatString(command.entry);
        // A one-unit word would leave an empty prefix, which every line starts with.
        if (word.size() < 2) {
            continue;
        }
        // A table word "/ab*" is compared as "/ab", so the line "/AB  x" matches and leaves " x":
        // just one space is dropped.
        const std::u16string_view compared = std::u16string_view(word).substr(0, word.size() - 1);
        if (!StartsWithNoCase(line, compared)) {
            continue;
        }
        std::u16string_view rest = line.substr(compared.size());
        if (!rest.empty() && rest.front() == u' ') {
            rest.remove_prefix(1);
        }
        return {command.code, std::u16string(rest)};
    }
    return {u'a', std::u16string(line)};
}
