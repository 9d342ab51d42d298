// Stand-ins for the world model's services that are not built yet.
#include <cctype>
#include <cstring>

#include "world/name_search.h"
#include "world/word_filter.h"

// No filter list is loaded yet, so there is nothing to mask.
void FilterWordsW(char16_t*) {}
void FilterWordsA(char*) {}

// A plain scan with the same answers as the skip-table search.
int32_t FindSubstringNoCase(const char* needle, const char* text) {
    const size_t m = std::strlen(needle);
    const size_t n = std::strlen(text);
    for (size_t j = 0; j + m <= n; ++j) {
        size_t i = 0;
        while (i < m && std::tolower(static_cast<unsigned char>(needle[i])) ==
                            std::tolower(static_cast<unsigned char>(text[j + i]))) {
            ++i;
        }
        if (i == m) {
            return static_cast<int32_t>(j);
        }
    }
    return -1;
}

#include "world/terrain_view.h"

uint8_t CurrentFacet = 0;

#include "world/world_lists.h"

// No world objects exist yet, so both lists stay empty.
void RebuildLightAndAnimatedLists() {}
