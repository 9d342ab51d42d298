// The page plan of a spellbook: its index pages first, one a circle, then one page for each
// spell it holds, in the order of its list; the first spell page is always a left page.
#pragma once

#include <cstdint>

struct SpellbookPlan {
    int32_t indexPages = 0;
    int32_t spellCount = 0;

    int32_t FirstSpellPage() const { return indexPages + 1 + (indexPages % 2); }
    int32_t PageCount() const { return spellCount + indexPages + (indexPages % 2); }
    int32_t PageOfSpell(int32_t position) const { return FirstSpellPage() + position; }
    // The list position of the spell on a page; -1 on the index pages and past the last spell.
    int32_t SpellOnPage(int32_t page) const {
        const int32_t position = page - FirstSpellPage();
        return position >= 0 && position < spellCount ? position : -1;
    }
};
