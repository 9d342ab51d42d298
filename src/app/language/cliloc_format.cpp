/*
 * Turns a string id and its tab-separated arguments into finished text. FormatClilocArgs splits
 * the arguments, InsertClilocArgs walks the text and replaces each ~...~ token, and ClilocText
 * supplies the stored text for the id and for any id that a token or argument refers to. Looked-up
 * text goes in as it is: tokens inside it are not filled in turn.
 */
#include <array>
#include <string>

#include "app/language/cliloc.h"
#include "app/report/report.h"
#include "app/text/wide_text.h"
#include "world/speech/word_filter.h"

namespace {

// Texts whose "#..." arguments are shown as they are instead of being looked up.
constexpr std::array<uint32_t, 20> kLiteralIds = {
    1041473, 1041509, 1041601, 1043305, 1046414, 1050045, 1060802, 1060804, 1060805, 1060806,
    1061112, 1061639, 1062449, 1062452, 1062453, 1062454, 1062481, 1062498, 1070722, 1072305};
// Its arguments are player texts: they go through the word filter.
constexpr uint32_t kFilteredId = 1072305;

bool IsLiteralId(uint32_t id) {
    for (uint32_t v : kLiteralIds) {
        if (v == id)
            return true;
    }
    return false;
}

bool IsNestedId(int64_t n) {
    return n >= kClilocNestedFirst && n <= kClilocNestedLast;
}

bool IsDigit(char16_t u) {
    return u >= u'0' && u <= u'9';
}

// Decimal digits from `i`, held below a bound that no id reaches, so a long run cannot overflow.
int64_t ReadNumber(std::u16string_view s, size_t& i) {
    int64_t v = 0;
    while (i < s.size() && IsDigit(s[i])) {
        // The largest value that still takes a digit is 99999999999, so the result stays under
        // 10^12. Further digits are skipped but still consumed, which leaves `i` after the whole
        // run.
        if (v < 100000000000)
            v = v * 10 + (s[i] - u'0');
        ++i;
    }
    return v;
}

// The id is printed as a signed number, so 0xFFFFFFFF appears as -1.
std::u16string ErrorText(const char* what, int64_t n, uint32_t id) {
    std::string text = std::string("Error (TID): ") + what + " : " + std::to_string(n) + " : " +
                       std::to_string(static_cast<int32_t>(id));
    return AsciiToWide(text);
}

}  // namespace

std::u16string ClilocText(uint32_t id, bool silent) {
    auto text = ClilocTable().Find(id);
    if (text && !text->empty()) {
        std::u16string wide = Utf8ToWide(*text);
        // The limit counts UTF-16 units after conversion, not the bytes held in the table.
        if (wide.size() > kClilocMaxUnits)
            wide.resize(kClilocMaxUnits);
        return wide;
    }
    if (silent)
        return {};
    // An id with an empty record is present in the table, so it gets the Null String text below
    // but is not noted or logged as missing.
    if (!text && ClilocTable().NoteMissing(id))
        ReportMessage("Localized string %u: StringId Not Found", id);
    std::string error =
        text ? "Error (DizaDizaro) : Null String : " : "Error (DizaDizaro) : StringId Not Found : ";
    return AsciiToWide(error + std::to_string(id));
}

CWString& GetClilocString(CWString& out, uint32_t id, bool silent) {
    out = CWString(ClilocText(id, silent));
    return out;
}

std::u16string InsertClilocArgs(std::u16string_view text,
                                std::span<const std::u16string_view> arguments, uint32_t id) {
    const bool literal = IsLiteralId(id);
    std::u16string result;
    result.reserve(text.size() + 32);
    size_t i = 0;
    while (i < text.size()) {
        char16_t c = text[i];
        // A tilde after a backslash opens no token. The backslash was copied on the previous pass,
        // so both characters reach the result.
        if (c != u'~' || (i > 0 && text[i - 1] == u'\\')) {
            result += c;
            ++i;
            continue;
        }
        size_t close = text.find(u'~', i + 1);
        if (close == std::u16string_view::npos) {
            // An unterminated token is no token: the rest stays as it is.
            result.append(text.substr(i));
            break;
        }
        size_t p = i + 1;
        bool nested = p < close && text[p] == u'#';
        if (nested)
            ++p;
        // Cutting the view at `close` keeps the digits inside the token while `p` still counts
        // from the start of the text. In "~1_NAME~" reading stops at '_' with n = 1, and the name
        // is ignored. A token without digits gives 0, which both range checks below refuse.
        int64_t n = ReadNumber(text.substr(0, close), p);
        if (nested) {
            if (!IsNestedId(n))
                return ErrorText("Token Out of Range", n, id);
            result += ClilocText(static_cast<uint32_t>(n));
        } else {
            // Tokens count arguments from 1: with two arguments, ~2~ takes arguments[1] and ~3~
            // replaces the whole result with the error text.
            if (n < 1 || n > static_cast<int64_t>(arguments.size()))
                return ErrorText("Token Out of Range", n, id);
            std::u16string_view argument = arguments[static_cast<size_t>(n - 1)];
            // An argument such as "#1044060" stands for the text of that id, unless the outer text
            // is one that shows its arguments literally. Anything after the digits is dropped.
            if (!literal && !argument.empty() && argument[0] == u'#') {
                size_t q = 1;
                int64_t m = ReadNumber(argument, q);
                if (!IsNestedId(m))
                    return ErrorText("Provided Token Out of Range", m, id);
                result += ClilocText(static_cast<uint32_t>(m));
            } else if (id == kFilteredId) {
                // The filter gets a writable copy because `argument` only views the caller's text.
                // Appending through c_str() stops at the first zero, so a result ended early by
                // the filter is taken at its new length.
                std::u16string filtered(argument);
                FilterWordsW(filtered.data());
                result.append(filtered.c_str());
            } else {
                result.append(argument);
            }
        }
        i = close + 1;
    }
    return result;
}

std::u16string FormatClilocArgs(std::u16string_view text, std::u16string_view arguments,
                                uint32_t id) {
    // Without arguments even the tokens stay in the text, including nested ~#id~ ones, since
    // InsertClilocArgs is not called.
    if (arguments.empty())
        return std::u16string(text);
    std::array<std::u16string_view, kClilocMaxArguments> list;
    size_t count = 0;
    size_t start = 0;
    while (count < list.size()) {
        size_t tab = arguments.find(u'\t', start);
        // The last piece has no tab, and npos as the length takes the rest of the text. An empty
        // piece between two tabs is kept so that later arguments hold their numbers: "a\t\tb"
        // gives three.
        list[count++] =
            arguments.substr(start, tab == std::u16string_view::npos ? tab : tab - start);
        // A tab at the very end adds no empty argument: "a\tb\t" gives two.
        if (tab == std::u16string_view::npos || tab + 1 >= arguments.size())
            break;
        start = tab + 1;
    }
    return InsertClilocArgs(text, std::span(list.data(), count), id);
}

void FormatClilocArgs(CWString& text, std::u16string_view arguments, uint32_t id) {
    if (arguments.empty())
        return;
    text = CWString(FormatClilocArgs(text.View(), arguments, id));
}
