// Text copied into a fixed character field of a record: cut to leave room for the terminating
// zero, and the rest of the field zeroed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

template <size_t N>
void CopyIntoField(char (&field)[N], std::string_view text) {
    static_assert(N > 0);
    const size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}
