// The word filter: masks the words of the player's filter list in incoming text.
#pragma once

// Masks every word of the filter list in the text, in place.
void FilterWordsW(char16_t* text);
// The same for an 8-bit text, in place.
void FilterWordsA(char* text);
