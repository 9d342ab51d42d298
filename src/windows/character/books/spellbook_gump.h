// CSpellbookGump: the pages of a spellbook item: index pages listing the spells it holds by
// circle, then one page a spell with its icon, name, words and reagents or costs. A double click
// on a spell casts it and lays the book down small; a spell dragged off a page becomes its icon.
#pragma once

#include <cstdint>
#include <vector>

#include "windows/character/books/paged_book_gump.h"
#include "windows/character/books/spellbook_plan.h"

class CSpellbookGump : public CPagedBookGump {
public:
    // Registers itself as the book's container window; x = -1 centres it.
    CSpellbookGump(int32_t x, int32_t y, CItem* book);
    bool IsSpellbookGump() const override { return true; }
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;

    void LayoutPages() override;
    void OnSingleClick(int32_t px, int32_t py) override;

    // The book's spells counted again and the pages on view drawn anew.
    void RenderPages();
    // To the index spread of the last cast spell's circle when the book holds it.
    void TurnToSpellPage();
    // The kind of book the window shows (1 magery ... 7; 0 without a book).
    int32_t GetBookKind() const;
    // The spell under a point: on a spell spread the one whose icon is there; on an index
    // spread the entry's spell, unless for a press. -1 for none.
    int32_t SpellAt(int32_t px, int32_t py, bool press) const;

    int32_t spellCount = 0;
    int32_t indexPageCount = 0;
    int32_t pressedSpell = -1;

protected:
    void PressItemAt(int32_t px, int32_t py) override;
    bool HasPressed() const override { return pressedSpell >= 0; }
    void DragOutPressed(int32_t screenX, int32_t screenY) override;
    void ClearPressed() override { pressedSpell = -1; }
    void OnDoubleClickInside(int32_t px, int32_t py) override;

private:
    SpellbookPlan Plan() const { return {indexPageCount, spellCount}; }
    std::vector<int32_t> HeldSpells() const;
    // The list position of the index entry under a point, or -1.
    int32_t IndexEntryAt(int32_t px, int32_t py) const;
    int32_t CircleButtonAt(int32_t px, int32_t py) const;
    void DrawIndexPage(const std::vector<int32_t>& held, int32_t circle, bool right);
    void DrawSpellPage(int32_t spell, bool right);
};
