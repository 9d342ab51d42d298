// The journal window: the journal's lines word-wrapped in a scrolling text area, with a thumb,
// scroll buttons, a follow toggle (frame 0 follows the newest lines, frame 1 holds the place), a
// minimise button and a resize button that changes the height. Several may be open; each is a
// view of the journal and keeps its first shown line valid when the oldest line goes.
#pragma once

#include "gfx/draw/rect.h"
#include "gump/core/gump.h"
#include "world/speech/journal.h"
#include "world/speech/journal_scroll.h"

class CButtonGump;
class CThumbGump;

inline constexpr int32_t kJournalInitialHeight = 300;
inline constexpr int32_t kJournalMinHeight = 220;

class CTextGump : public CGump, public CJournalView {
public:
    CTextGump(int32_t x, int32_t y);
    ~CTextGump() override;

    bool IsTextGump() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseWheel(int32_t px, int32_t py, int32_t notches) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;

    void OnOldestDropped(const CJournalEntry* dropped) override;
    void OnEntryAdded() override;

    // The newest line's last row at the bottom of the text area.
    void ScrollToEnd();
    void ScrollUp();
    void ScrollDown();
    // Redraws the background and the lines from the first shown one.
    void DrawLines();
    // Follows the newest lines again (the toggle back at frame 0).
    void Follow();
    bool IsFollowing() const;
    const CJournalScroll& GetScroll() const { return scroll_; }
    // Left, top, right and bottom of the text area (inclusive).
    Rect TextArea() const { return {left_, top_, right_, bottom_}; }
    // The wrapped height of an entry at the text area's width, in the font it is drawn in.
    int32_t WrappedHeight(const CJournalEntry& entry) const;

private:
    void Layout();
    void Hold();
    void SyncThumb();
    void TrackClick(int32_t px, int32_t py);

    int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    CJournalScroll scroll_;
    CThumbGump* thumb_ = nullptr;
    CButtonGump* follow_ = nullptr;
    int32_t pressX_ = 0, pressY_ = 0;
    bool pressed_ = false;
    bool trackPress_ = false;
    int32_t repeatCounter_ = 0;
    int32_t clickState_ = 0;
    uint32_t clickTick_ = 0;
    bool dragging_ = false;
};
