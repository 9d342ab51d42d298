// The conference chat's wording: entries of the localized "chat" table, the system and member
// line formats, and the commands recognised at the start of a typed line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The "chat" table entry of the user language; empty when the table or the entry is missing.
std::u16string ChatString(int32_t entry);
// Forgets the table found so far (it is looked up again on the next use).
void ResetChatStrings();

// A line built from a format: "%1" becomes the first text and "%" followed by any other unit the
// second; the first text's unit range [nameStart, nameEnd) is the last "%1" inserted (-1, -1
// when none). A "%" as the format's last unit stays as it is.
struct ChatLine {
    std::u16string text;
    int32_t nameStart = -1;
    int32_t nameEnd = -1;
};
ChatLine FormatChatLine(std::u16string_view format, std::u16string_view first,
                        std::u16string_view second);
// The joined-conference line: only "%1" is replaced by the name; other "%" sequences stay.
std::u16string FormatJoinLine(std::u16string_view format, std::u16string_view name);

// A typed line as it is sent: the action code (a letter) and the text after the command word.
struct ChatCommand {
    char16_t code = u'a';
    std::u16string text;
};
// The first command word (any case, compared over all but its last unit) the line starts with
// gives its code and the rest of the line less one leading space; else "a" and the whole line.
// Words with nothing to compare (missing, empty or one unit) never match.
ChatCommand MatchChatCommand(std::u16string_view line);
