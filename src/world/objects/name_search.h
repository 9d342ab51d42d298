// Small look-ups for names: a case-insensitive substring search over 8-bit text.
#pragma once

#include <cstdint>

// Index of the first occurrence of the needle in the text, comparing bytes through tolower; -1
// when there is none (also when the needle is longer than the text).
int32_t FindSubstringNoCase(const char* needle, const char* text);
