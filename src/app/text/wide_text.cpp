/*
 * Works on UTF-16 text one unit at a time, so a surrogate pair is handled as two separate units
 * throughout. Small templates and helpers in the unnamed namespace hold the shared loops for
 * comparing, widening, UTF-8 coding and digit parsing, and the public functions choose the
 * folding, widening or base they need. The search is the one part that keeps state between calls:
 * its tables live per thread, and each search must leave the bad-character table as it found it.
 * Most raw forms trust the caller for the size of the destination, while the counted ones differ
 * in whether the count includes the terminator.
 */
#include "app/text/wide_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "world/speech/word_filter.h"

namespace {

struct FoldPair {
    char16_t from;
    char16_t to;
};

// Old code-page letters, folded before the range rules (which then fold their capitals too).
constexpr FoldPair kFoldPairs[] = {
    {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE3}, {0x84, 0xE4},
    {0x85, 0xE0}, {0x87, 0xE7}, {0x88, 0xEA}, {0x89, 0xEB}, {0x8A, 0xE8},
    {0x8B, 0xEF}, {0x8C, 0xEE}, {0x8E, 0xC4}, {0x90, 0xEB}, {0x93, 0xF4},
    {0x94, 0xF6}, {0x96, 0xFB}, {0x97, 0xF9}, {0x99, 0xD6}, {0x9A, 0xDC},
};

// Units that may not end a line, such as opening brackets and currency signs. Both this list and
// the next must stay in ascending order, because InSortedSet searches them by halving.
constexpr char16_t kNoBreakAfter[] = {
    0x22,   0x24,   0x27,   0x28,   0x5B,   0x5C,   0x7B,   0xA3,   0xA5,   0x3008, 0x300A,
    0x300C, 0x300E, 0x3010, 0x3014, 0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5,
};

// Units that may not begin a line, such as closing brackets and sentence marks. The straight
// quotes 0x22 and 0x27 are in both lists, as they can open or close.
constexpr char16_t kNoBreakBefore[] = {
    0x21,   0x22,   0x25,   0x27,   0x29,   0x2C,   0x2E,   0x3A,   0x3B,   0x3F,   0x5D,
    0x7D,   0xA2,   0xB0,   0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009,
    0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x309B, 0x309C, 0x309D, 0x309E, 0x30FB, 0x30FD,
    0x30FE, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D,
    0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF9E, 0xFF9F, 0xFFE0,
};

// The fullwidth forms from 0xFF00 on are outside these ranges, so their entries in the two lists
// count only when the neighbouring unit is inside them.
bool IsCjkUnit(char16_t u) {
    return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7A3) ||
           (u >= 0xF900 && u <= 0xFAFF);
}

template <size_t N>
bool InSortedSet(const char16_t (&set)[N], char16_t u) {
    return std::binary_search(set, set + N, u);
}

char16_t FoldAscii(char16_t u) {
    return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + 0x20) : u;
}

char16_t ZeroExtend(char c) {
    return static_cast<unsigned char>(c);
}

// Goes through signed char because the signedness of plain char depends on the platform: 0x80
// becomes -128 and then 0xFF80.
char16_t SignExtend(char c) {
    return static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c)));
}

// The shared comparison loop; callers without a limit pass SIZE_MAX. A shorter text sorts first
// because its terminator is compared like any unit: "ab" against "abc" ends with 0 < 'c' and gives
// -1. Fold must map 0 to 0, or the loop would run past the end.
template <char16_t (*Fold)(char16_t)>
int CompareUnits(const char16_t* a, const char16_t* b, size_t n) {
    a = a ? a : u"";
    b = b ? b : u"";
    for (size_t i = 0; i < n; ++i) {
        char16_t x = Fold(a[i]);
        char16_t y = Fold(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        if (x == 0) {
            break;
        }
    }
    return 0;
}

char16_t Identity(char16_t u) {
    return u;
}

// Writes up to n + 1 units, since the terminator comes on top of the n counted ones.
template <char16_t (*Widen)(char)>
void WidenInto(char16_t* destination, const char* text, size_t n) {
    size_t i = 0;
    for (; i < n && text[i] != 0; ++i) {
        destination[i] = Widen(text[i]);
    }
    destination[i] = 0;
}

constexpr char16_t kReplacementUnit = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Decodes one unit at source[pos] and moves pos past what it used. A form that breaks off early
// uses only its valid part, so the byte that broke it is decoded on its own next.
char16_t DecodeUtf8Unit(std::string_view source, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(source[i]); };
    // The caller must make sure that pos is inside the source. At least this byte is used on every
    // call, so decoding loops always advance.
    const unsigned char lead = byte(pos++);
    if (lead < 0x80) {
        return lead;
    }
    size_t extra;
    uint32_t value;
    uint32_t minimum;
    if (lead >= 0xC0 && lead < 0xE0) {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3;  // beyond 16 bits: consumed whole, shown as one replacement unit
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from 0xF5 on, is replaced by itself.
        return kReplacementUnit;
    }
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
    // In E2 41 the second byte is no continuation, so the result is U+FFFD and 0x41 is left for
    // the next call.
    for (size_t i = 0; i < extra; ++i) {
        if (pos >= source.size() || !IsContinuation(byte(pos))) {
            return kReplacementUnit;
        }
        value = (value << 6) | (byte(pos++) & 0x3F);
    }
    // The minimum refuses overlong forms, so C0 80 does not turn into a zero unit that would end
    // the text early. Surrogates 0xD800-0xDFFF pass, which lets the pairs written by
    // EncodeUtf8Unit be read back.
    if (value < minimum || value > 0xFFFF) {
        return kReplacementUnit;
    }
    return static_cast<char16_t>(value);
}

size_t Utf8FormLength(char16_t u) {
    return u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
}

// Writes one to three bytes, as many as Utf8FormLength tells, without a terminator; returns the
// position after them.
char* EncodeUtf8Unit(char16_t u, char* out) {
    if (u < 0x80) {
        *out++ = static_cast<char>(u);
    } else if (u < 0x800) {
        *out++ = static_cast<char>(0xC0 | (u >> 6));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (u >> 12));
        *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

// Boyer-Moore tables of one thread. The bad-character table is filled once with "not in the
// needle" and only the needle's own entries are set and reset around each search.
struct NoCaseSearch {
    // Not 0, because 0 is the real distance of the needle's last unit.
    static constexpr int32_t kAbsent = -1;
    // One entry for every char16_t value, so any unit can index it unchecked. Other entries hold
    // the distance from a unit's last occurrence to the end of the needle.
    std::vector<int32_t> badChar = std::vector<int32_t>(65536, kAbsent);
    std::vector<char16_t> needle;
    std::vector<int32_t> suffix;
    std::vector<int32_t> goodSuffix;  // by mismatch position in the needle

    int32_t Find(std::u16string_view rawNeedle, std::u16string_view text);

private:
    void BuildGoodSuffix(int32_t m);
};

// For each mismatch position i (the units after it matched), the shift to the next place where
// that matched suffix occurs with a different unit before it, or to where a suffix of the matched
// part is a prefix of the needle (the strong good-suffix rule).
void NoCaseSearch::BuildGoodSuffix(int32_t m) {
    // Needs m >= 1 and the folded needle. suffix[i] is the length of the longest piece ending at i
    // that also ends the needle; for "abab" it becomes 0, 2, 0, 4.
    const char16_t* x = needle.data();
    suffix.assign(m, 0);
    goodSuffix.assign(m, m);
    suffix[m - 1] = m;
    int32_t f = m - 1;
    int32_t g = m - 1;
    for (int32_t i = m - 2; i >= 0; --i) {
        // Units g + 1 to f are known to equal the end of the needle, so a value that stays inside
        // that stretch is copied from its mirror position; otherwise the comparison goes on from
        // g. This keeps the work linear in m.
        if (i > g && suffix[i + m - 1 - f] < i - g) {
            suffix[i] = suffix[i + m - 1 - f];
        } else {
            g = std::min(g, i);
            f = i;
            while (g >= 0 && x[g] == x[g + m - 1 - f]) {
                --g;
            }
            suffix[i] = f - g;
        }
    }
    // First the weaker case: a prefix that is also a suffix allows a shift that lines the two up.
    // For "abab" the prefix "ab" turns 4, 4, 4, 4 into 2, 2, 4, 4.
    int32_t j = 0;
    for (int32_t i = m - 1; i >= 0; --i) {
        if (suffix[i] == i + 1) {
            for (; j < m - 1 - i; ++j) {
                if (goodSuffix[j] == m) {
                    goodSuffix[j] = m - 1 - i;
                }
            }
        }
    }
    // Runs after the prefix pass because its shifts are never longer and must win. Ascending i
    // leaves the rightmost occurrence, the smallest shift, in place: "abab" ends as 2, 2, 4, 1.
    for (int32_t i = 0; i <= m - 2; ++i) {
        goodSuffix[m - 1 - suffix[i]] = m - 1 - i;
    }
}

int32_t NoCaseSearch::Find(std::u16string_view rawNeedle, std::u16string_view text) {
    const auto m = static_cast<int32_t>(rawNeedle.size());
    const auto n = static_cast<int64_t>(text.size());
    if (m == 0) {
        return 0;
    }
    if (m > n) {
        return -1;
    }
    needle.resize(m);
    std::transform(rawNeedle.begin(), rawNeedle.end(), needle.begin(), WCharFoldCase);
    // Ascending order lets a repeated unit keep its last occurrence, the smallest distance; a
    // larger one could skip a match.
    for (int32_t i = 0; i < m; ++i) {
        badChar[needle[i]] = m - 1 - i;
    }
    BuildGoodSuffix(m);

    int32_t found = -1;
    // j is the text index under the needle's last unit, and comparison runs backwards from it. For
    // "abab" in "abcabab", j goes 3, 4, 6 and the match starts at 6 - 3 = 3.
    for (int64_t j = m - 1; j < n;) {
        int32_t i = m - 1;  // needle position being compared; j - (m - 1 - i) in the text
        char16_t c = 0;
        while (i >= 0 && (c = WCharFoldCase(text[j - (m - 1 - i)])) == needle[i]) {
            --i;
        }
        if (i < 0) {
            found = static_cast<int32_t>(j - (m - 1));
            break;
        }
        // The bad-character distance is measured from the needle's end, so the units already
        // matched are taken off. That can give 0 or less; the good-suffix shift is at least 1 and
        // keeps the search moving.
        const int32_t matched = m - 1 - i;
        const int32_t bad = badChar[c] == kAbsent ? m : badChar[c];
        j += std::max<int64_t>(bad - matched, goodSuffix[i]);
    }
    // Restores the all-absent state the next search relies on, without refilling 65536 entries.
    // The early returns above happen before any entry is set.
    for (char16_t u : needle) {
        badChar[u] = kAbsent;
    }
    return found;
}

template <int Base>
int32_t ParseSignedDigits(const char16_t* s) {
    if (!s) {
        return 0;
    }
    // Unsigned, so that overflow wraps with a defined result.
    uint32_t value = 0;
    bool negative = false;
    for (;; ++s) {
        const char16_t u = *s;
        uint32_t digit;
        // Signs count anywhere before the scan ends, not only in front: "1-2" gives -12.
        if (u == u'-') {
            negative = !negative;
            continue;
        }
        if (u == u'+') {
            continue;
        }
        if (u >= u'0' && u <= u'9') {
            digit = u - u'0';
        } else if (Base == 16 && u >= u'a' && u <= u'f') {
            digit = u - u'a' + 10;
        } else if (Base == 16 && u >= u'A' && u <= u'F') {
            digit = u - u'A' + 10;
        } else {
            break;
        }
        value = value * Base + digit;
    }
    return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace

char16_t WCharFoldCase(char16_t u) {
    // Runs before the range rules so that a pair giving a capital is folded on: 0x80 becomes 0xC7
    // here and 0xE7 below.
    if (u >= 0x80 && u <= 0x9A) {
        for (const FoldPair& p : kFoldPairs) {
            if (p.from == u) {
                u = p.to;
                break;
            }
        }
    }
    if ((u >= 0x41 && u <= 0x5A) || (u >= 0xC0 && u <= 0xDD)) {
        return static_cast<char16_t>(u + 0x20);
    }
    // Even units move to the odd one after them and odd units stay: 0x100 and 0x101 both give
    // 0x101.
    if (u >= 0x100 && u <= 0x176) {
        return static_cast<char16_t>(u | 1);
    }
    // Here the small letters are the even units, so odd ones move up: 0x179 and 0x17A both give
    // 0x17A.
    if (u >= 0x179 && u <= 0x17D) {
        return static_cast<char16_t>((u + 1) & ~1);
    }
    return u;
}

char16_t WCharToUpperAscii(char16_t u) {
    return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - 0x20) : u;
}

uint8_t WCharLowByte(char16_t u) {
    return static_cast<uint8_t>(u & 0xFF);
}

bool IsSpaceChar(char16_t u) {
    return u == 0x20;
}

bool IsDigitChar(char16_t u) {
    return u >= u'0' && u <= u'9';
}

bool CanBreakLineBetween(char16_t before, char16_t after) {
    if (before == 0x20) {
        return true;
    }
    if (!IsCjkUnit(before) && !IsCjkUnit(after)) {
        return false;
    }
    // Reached only when the other unit is CJK: the start or end of the text beside it counts as a
    // place to break.
    if (before == 0 || after == 0) {
        return true;
    }
    return !InSortedSet(kNoBreakAfter, before) && !InSortedSet(kNoBreakBefore, after);
}

size_t WStrLen(const char16_t* s) {
    if (!s) {
        return 0;
    }
    return std::char_traits<char16_t>::length(s);
}

int WStrCmp(const char16_t* a, const char16_t* b) {
    return CompareUnits<Identity>(a, b, SIZE_MAX);
}

int WStrICmp(const char16_t* a, const char16_t* b) {
    return CompareUnits<FoldAscii>(a, b, SIZE_MAX);
}

int WStrNICmp(const char16_t* a, const char16_t* b, size_t n) {
    return CompareUnits<FoldAscii>(a, b, n);
}

char16_t* WStrCpy(char16_t* destination, const char16_t* source) {
    // The extra unit is the terminator. The two ranges must not overlap.
    std::char_traits<char16_t>::copy(destination, source, WStrLen(source) + 1);
    return destination;
}

char16_t* WStrNCpy(char16_t* destination, const char16_t* source, size_t n) {
    if (!destination || !source) {
        return destination;
    }
    size_t i = 0;
    for (; i < n && source[i] != 0; ++i) {
        destination[i] = source[i];
    }
    destination[i] = 0;
    return destination;
}

std::unique_ptr<char16_t[]> WStrDup(const char16_t* s) {
    if (!s) {
        return nullptr;
    }
    const size_t units = WStrLen(s) + 1;
    auto copy = std::make_unique<char16_t[]>(units);
    std::char_traits<char16_t>::copy(copy.get(), s, units);
    return copy;
}

char16_t* WStrCat(char16_t* destination, const char16_t* source) {
    WStrCpy(destination + WStrLen(destination), source);
    return destination;
}

char16_t* WStrNCat(char16_t* destination, const char16_t* source, size_t capacity) {
    if (!destination || capacity == 0) {
        return destination;
    }
    size_t used = 0;
    // Stops at the last unit even if no terminator was found, so an unterminated destination is
    // cut there instead of being read past its capacity.
    while (used < capacity - 1 && destination[used] != 0) {
        ++used;
    }
    for (; source && *source != 0 && used < capacity - 1; ++source) {
        destination[used++] = *source;
    }
    destination[used] = 0;
    return destination;
}

char16_t* WStrCatAscii(char16_t* destination, const char* text) {
    WidenInto<SignExtend>(destination + WStrLen(destination), text, SIZE_MAX);
    return destination;
}

void AsciiToWide(char16_t* destination, const char* text) {
    WidenInto<ZeroExtend>(destination, text, SIZE_MAX);
}

void AsciiToWideN(char16_t* destination, const char* text, size_t n) {
    if (destination && text) {
        WidenInto<ZeroExtend>(destination, text, n);
    }
}

void CopyAsciiToWide(char16_t* destination, const char* text) {
    WidenInto<SignExtend>(destination, text, SIZE_MAX);
}

// Undoes both widenings, since 0x0080 and 0xFF80 have the same low byte.
void WideToAscii(char* destination, const char16_t* s) {
    for (; *s != 0; ++s) {
        *destination++ = static_cast<char>(WCharLowByte(*s));
    }
    *destination = 0;
}

void WideToAsciiDropping(char* destination, const char16_t* s) {
    for (; *s != 0; ++s) {
        if (*s < 0x80) {
            *destination++ = static_cast<char>(*s);
        }
    }
    *destination = 0;
}

char16_t* Utf8ToWide(char16_t* destination, const char* source, size_t n) {
    if (n == 0 || !destination) {
        return destination;
    }
    destination[0] = 0;
    if (!source) {
        return destination;
    }
    const std::string_view bytes(source);
    size_t pos = 0;
    size_t i = 0;
    // May fill all n units; the last is then overwritten below, so at most n - 1 units of text
    // remain. With n = 3, "abcd" ends as "ab".
    for (; i < n && pos < bytes.size(); ++i) {
        destination[i] = DecodeUtf8Unit(bytes, pos);
    }
    if (i < n) {
        destination[i] = 0;  // the step that copies the source's terminator
    }
    destination[n - 1] = 0;
    return destination;
}

size_t WideToUtf8(char* destination, const char16_t* source, size_t n) {
    // The count includes the terminator but not the spare byte, so a buffer for the whole text
    // needs one byte more than this result.
    if (n == 0) {
        size_t count = 1;
        for (const char16_t* p = source ? source : u""; *p != 0; ++p) {
            count += Utf8FormLength(*p);
        }
        return count;
    }
    if (!destination) {
        return 0;
    }
    destination[0] = 0;
    if (!source) {
        return 0;
    }
    char* out = destination;
    for (; *source != 0; ++source) {
        const size_t written = static_cast<size_t>(out - destination);
        // n < 2 is tested first because n - 2 would wrap. With n = 5, "abcd" stops after three
        // bytes, as a fourth would exceed 3, and the result is 4.
        if (n < 2 || written + Utf8FormLength(*source) > n - 2) {
            break;
        }
        out = EncodeUtf8Unit(*source, out);
    }
    *out++ = 0;
    return static_cast<size_t>(out - destination);
}

int32_t WStrFindNoCase(std::u16string_view needle, std::u16string_view text) {
    // Built at a thread's first search and kept for its lifetime; no lock is needed.
    thread_local NoCaseSearch search;
    return search.Find(needle, text);
}

int32_t WStrFindNoCase(const char16_t* needle, const char16_t* text) {
    return WStrFindNoCase(std::u16string_view(needle ? needle : u""),
                          std::u16string_view(text ? text : u""));
}

int32_t WStrToInt(const char16_t* s) {
    return ParseSignedDigits<10>(s);
}

// No "0x" prefix is understood: the 'x' ends the scan, so "0x10" gives 0. "FFFFFFFF" wraps to -1.
int32_t WStrHexToInt(const char16_t* s) {
    return ParseSignedDigits<16>(s);
}

char16_t* IntToWStr(int32_t value, char16_t* destination, int base) {
    char16_t* out = destination;
    if (base >= 2 && base <= 36) {
        uint32_t magnitude = static_cast<uint32_t>(value);
        if (value < 0) {
            *out++ = u'-';
            // Negating as unsigned also works for the most negative value, whose magnitude
            // 2147483648 does not fit an int32_t.
            magnitude = 0u - magnitude;
        }
        // Finds the place of the leading digit so that digits can be written front to back: 305 in
        // base 10 gives place 100, then 3, 0, 5. It is 64 bits wide because place * base can pass
        // 32 bits, and starting at 1 makes zero print as "0".
        uint64_t place = 1;
        while (place * base <= magnitude) {
            place *= base;
        }
        for (; place > 0; place /= base) {
            const auto digit = static_cast<uint32_t>(magnitude / place);
            *out++ = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10);
            magnitude -= static_cast<uint32_t>(digit * place);
        }
    }
    *out = 0;
    return destination;
}

void FilterWideText(char16_t* s) {
    const size_t length = WStrLen(s);
    // Same length as s, so index i means the same character in both; units from 0x80 on stay
    // spaces.
    std::string narrow(length, ' ');
    for (size_t i = 0; i < length; ++i) {
        if (s[i] < 0x80) {
            narrow[i] = static_cast<char>(s[i]);
        }
    }
    const std::string before = narrow;
    FilterWordsA(narrow.data());
    for (size_t i = 0; i < length; ++i) {
        // Only differences are written back, and never over a unit from 0x80 on, whose space is
        // just a placeholder.
        if (s[i] < 0x80 && narrow[i] != before[i]) {
            s[i] = SignExtend(narrow[i]);
        }
    }
    FilterWordsW(s);
}

std::u16string AsciiToWide(std::string_view text) {
    // Sized by the view, so zero bytes inside the text are kept, unlike in the pointer form.
    std::u16string wide(text.size(), 0);
    std::transform(text.begin(), text.end(), wide.begin(), ZeroExtend);
    return wide;
}

std::string WideToAscii(std::u16string_view s) {
    std::string narrow(s.size(), 0);
    std::transform(s.begin(), s.end(), narrow.begin(),
                   [](char16_t u) { return static_cast<char>(WCharLowByte(u)); });
    return narrow;
}

std::u16string Utf8ToWide(std::string_view source) {
    std::u16string wide;
    // Enough for every input, since each unit uses at least one byte.
    wide.reserve(source.size());
    for (size_t pos = 0; pos < source.size();) {
        wide.push_back(DecodeUtf8Unit(source, pos));
    }
    return wide;
}

std::string WideToUtf8(std::u16string_view s) {
    std::string utf8;
    utf8.reserve(s.size() * 3);
    // The longest form of a single unit is three bytes.
    char form[3];
    for (char16_t u : s) {
        utf8.append(form, EncodeUtf8Unit(u, form));
    }
    return utf8;
}
