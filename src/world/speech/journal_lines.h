// How a journal view measures and draws its lines: each entry word-wrapped to the text area's
// width, UTF-16 entries in the speech font in colour 30 of their hue, 8-bit entries in the
// journal's ASCII font and their hue.
#pragma once

#include <cstdint>

#include "gfx/draw/rect.h"

struct CJournalEntry;
struct GumpFrame;

// The entry's wrapped height at `wrap` pixels.
int32_t JournalEntryWrappedHeight(const CJournalEntry& entry, int32_t wrap);
// Draws the entries from `first` (with `offset` of its rows above the area) into the frame
// inside the inclusive area (left, top, right, bottom), stopping past the area's bottom.
void DrawJournalLines(GumpFrame& frame, const CJournalEntry* first, int32_t offset,
                      const Rect& area);
