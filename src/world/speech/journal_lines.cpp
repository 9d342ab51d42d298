/*
 * Stacks journal entries downwards in a frame, wrapping the text to the area's width. Drawing
 * starts above the area by the scroll offset and moves down by the measured height of the entry
 * just drawn, so measuring and drawing must agree on font and wrap width.
 */
#include "world/speech/journal_lines.h"

#include "app/settings/settings.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/unicode_font_scope.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

int32_t JournalEntryWrappedHeight(const CJournalEntry& entry, int32_t wrap) {
    int32_t widest = 0, total = 0;
    if (entry.isWide) {
        // The scope selects the same font as the drawing below; another font here would make lines
        // overlap or leave gaps.
        UnicodeFontScope scope(g_BarkFontNumber);
        int32_t third = 0;
        UnicodeFont::MeasureWrapped(entry.wideText, wrap, widest, total, third);
    } else {
        int ascent = 0;
        MeasureAsciiTextWrapped(Journal::kEntryFont, entry.text, wrap, widest, total, ascent, 0);
    }
    return total;
}

void DrawJournalLines(GumpFrame& frame, const CJournalEntry* first, int32_t offset,
                      const Rect& area) {
    if (!frame.HasPixels()) {
        return;
    }
    // The area includes its last column and row, the clip does not: columns 10 to 109 give a clip
    // right of 110 and a wrap of 100.
    const Rect clip{area.left, area.top, area.right + 1, area.bottom + 1};
    const int32_t wrap = area.right - area.left + 1;
    int32_t lineY = area.top - offset;
    for (const CJournalEntry* e = first; e && lineY <= area.bottom; e = e->next) {
        if (e->isWide) {
            UnicodeFontScope scope(g_BarkFontNumber);
            // The lookup index is one less than the hue, so hue 1 asks for index 0.
            const uint16_t colour = GetHueEntry(static_cast<int32_t>(e->hue) - 1).colours[30];
            UnicodeFont::DrawWrapped(frame.pixels.data(), wrap, frame.pitch, e->wideText, area.left,
                                     lineY, colour, clip, false);
        } else {
            DrawAsciiTextWrapped(area.left, lineY, Journal::kEntryFont, e->hue, e->text, wrap,
                                 frame.pixels.data(), frame.pitch, clip, 0, 0, false);
        }
        lineY += JournalEntryWrappedHeight(*e, wrap);
    }
}
