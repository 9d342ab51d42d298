// The mahjong board's view of the journal: the newest lines word-wrapped in a text area that
// follows the journal until the player scrolls (thumb or track) and locks it; the lock button
// released scrolls back to the end. Pressing and dragging the view drags the board.
#pragma once

#include <cstdint>

#include "gfx/draw/rect.h"
#include "gump/core/gump.h"
#include "world/speech/journal.h"
#include "world/speech/journal_scroll.h"

class CButtonGump;
class CThumbGump;

inline constexpr int32_t kMahjongTextX = 170;
inline constexpr int32_t kMahjongTextY = 170;
inline constexpr int32_t kMahjongTextWidth = 336;
inline constexpr int32_t kMahjongTextHeight = 330;

class CMahjongTextGump : public CGump, public CJournalView {
public:
    // Links itself as the board's child, at the end of the journal.
    explicit CMahjongTextGump(CGump* board);
    ~CMahjongTextGump() override;

    bool IsMahjongTextGump() const override { return true; }
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;

    void OnOldestDropped(const CJournalEntry* dropped) override;
    void OnEntryAdded() override;

    // The newest line's last row at the bottom of the text area.
    void ScrollToEnd();
    // The text image drawn again from the first shown line.
    void RedrawLines();
    // The lock button released: back to the end of the journal.
    void OnScrollLock();
    // A press in the scroll track: ten lines towards the press, never past it.
    void PageAt(int32_t px, int32_t py);
    bool IsLocked() const;

    const CJournalScroll& GetScroll() const { return scroll_; }
    // Left, top, right and bottom of the text area (inclusive).
    Rect TextArea() const { return {left_, top_, right_, bottom_}; }
    CThumbGump* Thumb() const { return thumb_; }
    CButtonGump* LockButton() const { return lock_; }
    int32_t WrappedHeight(const CJournalEntry& entry) const;

private:
    void Lock();
    void SyncThumb();

    int32_t left_ = 15, top_ = 15, right_ = 0, bottom_ = 0;
    bool held_ = false;
    bool moved_ = false;
    int32_t clickStage_ = 0;
    uint32_t clickTick_ = 0;
    int32_t pageCounter_ = 0;
    CThumbGump* thumb_ = nullptr;
    CButtonGump* lock_ = nullptr;
    CJournalScroll scroll_;
    CGump* board_ = nullptr;
    int32_t pressX_ = 0, pressY_ = 0;
};
