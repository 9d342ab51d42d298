/*
 * Keeps a scroll position as an entry plus a pixel offset into it, and moves it along the
 * journal's linked entries. Heights are asked for again on every move, so no total is stored. The
 * entry pointers are borrowed, which is why the position has to hear of a dropped entry while that
 * entry can still be read.
 */
#include "world/speech/journal_scroll.h"

#include <algorithm>

#include "gump/controls/thumb_gump.h"
#include "world/speech/journal_entry.h"

int32_t CJournalScroll::Height(const CJournalEntry& entry) const {
    // A negative height counts as 0, so sums over entries never shrink.
    return std::max(0, heightOf_(entry));
}

void CJournalScroll::ShowFrom(const CJournalEntry* first, int32_t offset) {
    first_ = first;
    offset_ = first ? offset : 0;
}

void CJournalScroll::OnOldestDropped(const CJournalEntry* dropped) {
    if (first_ == dropped) {
        // The next pointer is read from the dropped entry, so this has to run before it is freed;
        // the offset restarts at 0.
        ShowFrom(dropped->next);
    }
}

void CJournalScroll::ScrollDown() {
    if (!first_) {
        return;
    }
    offset_ += kStepPixels;
    const int32_t height = Height(*first_);
    if (offset_ >= height) {
        if (first_->next) {
            // The surplus carries over: offset 12 plus 6 in an entry 14 high becomes offset 4 in
            // the next one.
            offset_ -= height;
            first_ = first_->next;
        } else {
            // At the newest entry the view stops with its last pixel row still showing.
            offset_ = std::max(0, height - 1);
        }
    }
}

void CJournalScroll::ScrollUp() {
    if (!first_) {
        return;
    }
    offset_ -= kStepPixels;
    if (offset_ < 0) {
        if (first_->prev) {
            first_ = first_->prev;
            // Going up from offset 2 gives -4, which in a previous entry 14 high becomes offset
            // 10.
            offset_ += Height(*first_);
        } else {
            offset_ = 0;
        }
    }
}

void CJournalScroll::ScrollToEnd(const CJournalEntry* newest, int32_t room) {
    first_ = newest;
    offset_ = 0;
    if (!newest) {
        return;
    }
    int64_t total = Height(*newest);
    while (total < room && first_->prev) {
        first_ = first_->prev;
        total += Height(*first_);
    }
    // With 112 pixels gathered for a room of 100, the top 12 rows are hidden; a journal shorter
    // than the room starts at its oldest entry.
    offset_ = total > room ? static_cast<int32_t>(total - room) : 0;
}

void CJournalScroll::ScrollToPosition(const CJournalEntry* oldest, const CJournalEntry* newest,
                                      int32_t position, int32_t range) {
    if (!oldest || !newest) {
        ShowFrom(nullptr);
        return;
    }
    if (position <= 1 || range <= 0) {
        ShowFrom(oldest);
        return;
    }
    if (position >= range) {
        ShowFrom(newest, std::max(0, Height(*newest) - 1));
        return;
    }
    int64_t total = 0;
    for (const CJournalEntry* e = oldest; e; e = e->next) {
        total += Height(*e);
    }
    int64_t target = ThumbShare(position, range, total);
    for (const CJournalEntry* e = oldest; e; e = e->next) {
        const int32_t height = Height(*e);
        // The target row is used up entry by entry; the last entry takes whatever is left, capped
        // at its last row.
        if (target < height || !e->next) {
            ShowFrom(e, static_cast<int32_t>(std::min<int64_t>(target, std::max(0, height - 1))));
            return;
        }
        target -= height;
    }
}

void CJournalScroll::PageTowardsOldest() {
    for (int32_t i = 0; first_ && i < kPageEntries && first_->prev; ++i) {
        first_ = first_->prev;
    }
    offset_ = 0;
}

void CJournalScroll::PageTowardsNewest() {
    for (int32_t i = 0; first_ && i < kPageEntries; ++i) {
        if (!first_->next) {
            offset_ = std::max(0, Height(*first_) - 1);
            return;
        }
        first_ = first_->next;
    }
    offset_ = 0;
}
