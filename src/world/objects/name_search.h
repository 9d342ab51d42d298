// Small look-ups for names: a case-insensitive substring search over 8-bit text (the reserved
// words of character names), and the figurine item graphic of a creature body (a mobile shown
// as an item).
#pragma once

#include <cstdint>
#include <string_view>

// Index of the first occurrence of the pattern in the text, comparing bytes lower-cased by the
// C locale's rule (A-Z only, whatever the process locale); -1 when there is none, also when the
// pattern is longer than the text. An empty pattern is found at 0.
int32_t FindSubstringNoCase(std::string_view pattern, std::string_view text);

// The figurine graphic of bodies 1..808 that have one; 0 for every other body.
int32_t GetFigurineGraphic(uint32_t body);
