// Where a journal view stands: its first shown entry and how many pixel rows of that entry's
// wrapped block lie above the text area; and the ways the view scrolls through the entries.
// Heights come from the view (each entry wrapped to its text width in the font it is drawn in).
#pragma once

#include <cstdint>
#include <functional>

struct CJournalEntry;

class CJournalScroll {
public:
    using HeightOf = std::function<int32_t(const CJournalEntry&)>;

    // Pixels one scroll step moves, and entries one click in the scroll track moves.
    static constexpr int32_t kStepPixels = 6;
    static constexpr int32_t kPageEntries = 10;

    explicit CJournalScroll(HeightOf heightOf) : heightOf_(std::move(heightOf)) {}

    const CJournalEntry* First() const { return first_; }
    int32_t Offset() const { return offset_; }
    // From the oldest entry's first line.
    void ShowFrom(const CJournalEntry* first, int32_t offset = 0);
    // The journal is about to drop `dropped`: a view starting there starts at its next entry.
    void OnOldestDropped(const CJournalEntry* dropped);

    void ScrollDown();
    void ScrollUp();
    // The newest entry's last line at the bottom of a text area `room` pixels high.
    void ScrollToEnd(const CJournalEntry* newest, int32_t room);
    // The same for a view whose text area spans the rows top to bottom (inclusive): every view
    // of the journal keeps its newest line four rows above the area's bottom.
    void ScrollAreaToEnd(const CJournalEntry* newest, int32_t top, int32_t bottom) {
        ScrollToEnd(newest, bottom - top - 4);
    }
    // A thumb at `position` of `range` over the entries from `oldest` to `newest`.
    void ScrollToPosition(const CJournalEntry* oldest, const CJournalEntry* newest,
                          int32_t position, int32_t range);
    // A click in the scroll track: ten entries towards the oldest or the newest.
    void PageTowardsOldest();
    void PageTowardsNewest();

private:
    int32_t Height(const CJournalEntry& entry) const;

    HeightOf heightOf_;
    const CJournalEntry* first_ = nullptr;
    int32_t offset_ = 0;
};
