// CThumbGump: the draggable thumb of a scroll bar. It moves along one axis between its limits
// (in the parent's coordinates) and tells the parent the position while dragged and when let go.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

struct CJournalEntry;

// What a journal view tells its thumb: its text column, the journal's lines, the first line it
// shows and how many pixels of that line are scrolled away.
struct JournalColumn {
    int32_t left = 0;
    int32_t right = 0;
    const CJournalEntry* lines = nullptr;
    const CJournalEntry* firstShown = nullptr;
    int32_t pixelOffset = 0;
};

// The part of `total` that a thumb at `position` of its `range` stands for: position x total /
// range, worked out wide; 0 when the range is empty.
int64_t ThumbShare(int32_t position, int32_t range, int64_t total);

class CThumbGump : public CGump {
public:
    // Vertical: from y down to trackEnd less the art's height; horizontal: from x right to
    // trackEnd less its width. The parent is recorded; the owner links the thumb.
    CThumbGump(int32_t x, int32_t y, bool vertical, int32_t trackEnd, CGump* parent, int32_t art);

    // Places the thumb at value / range of its track (at the start for range 0). Nothing is
    // reported.
    void SetPosition(int32_t value, int32_t range);
    // Places the thumb of a journal view by the wrapped heights (ASCII font 0, column width) of
    // the lines before the view's first line, plus its pixel offset, out of all the lines.
    void SyncToTextList(const JournalColumn& view);

    bool IsThumbGump() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonDown(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;

    // Position and range along the axis, as the parent is told them.
    int32_t Position() const;
    int32_t Range() const;

    int32_t vertical = 0;
    int32_t hover = 0;
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    uint16_t hoverArt = 0;
    int32_t dragging = 0;
};
