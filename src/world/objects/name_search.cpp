#include "world/objects/name_search.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

// The C locale's lower-case mapping.
unsigned char Lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// The good-suffix shifts of a (lower-cased) pattern: for each position, how far the pattern may
// move when the bytes after it matched and the byte at it did not. Sized by the pattern, so any
// length works.
std::vector<size_t> GoodSuffixShifts(const std::vector<unsigned char>& p) {
    const size_t m = p.size();
    std::vector<size_t> shift(m + 1, 0);
    std::vector<size_t> border(m + 1, 0);
    size_t i = m, j = m + 1;
    border[i] = j;
    while (i > 0) {
        while (j <= m && p[i - 1] != p[j - 1]) {
            if (shift[j] == 0) {
                shift[j] = j - i;
            }
            j = border[j];
        }
        --i;
        --j;
        border[i] = j;
    }
    j = border[0];
    for (i = 0; i <= m; ++i) {
        if (shift[i] == 0) {
            shift[i] = j;
        }
        if (i == j) {
            j = border[j];
        }
    }
    return shift;
}

}  // namespace

int32_t FindSubstringNoCase(std::string_view pattern, std::string_view text) {
    const size_t m = pattern.size();
    const size_t n = text.size();
    if (m > n) {
        return -1;
    }
    if (m == 0) {
        return 0;
    }
    std::vector<unsigned char> p(m);
    for (size_t i = 0; i < m; ++i) {
        p[i] = Lower(pattern[i]);
    }
    // Bad character: the last position of each byte in the pattern.
    std::array<std::ptrdiff_t, 256> last;
    last.fill(-1);
    for (size_t i = 0; i < m; ++i) {
        last[p[i]] = static_cast<std::ptrdiff_t>(i);
    }
    const std::vector<size_t> goodSuffix = GoodSuffixShifts(p);
    size_t s = 0;
    while (s <= n - m) {
        std::ptrdiff_t j = static_cast<std::ptrdiff_t>(m) - 1;
        while (j >= 0 && p[static_cast<size_t>(j)] == Lower(text[s + static_cast<size_t>(j)])) {
            --j;
        }
        if (j < 0) {
            return static_cast<int32_t>(s);
        }
        const std::ptrdiff_t badChar = j - last[Lower(text[s + static_cast<size_t>(j)])];
        const auto good = static_cast<std::ptrdiff_t>(goodSuffix[static_cast<size_t>(j) + 1]);
        s += static_cast<size_t>(badChar > good ? badChar : good);
    }
    return -1;
}
