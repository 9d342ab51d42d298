// Stand-ins for the world model's services that are not built yet.
#include "world/word_filter.h"

// No filter list is loaded yet, so there is nothing to mask.
void FilterWordsW(char16_t*) {}
void FilterWordsA(char*) {}
