/*
 * Edits a book's text in place, one key at a time, around a single caret of page, line and column.
 * OnKey sends each key to a movement or an edit. Insert and Backspace finish in Wrap, which pushes
 * text that no longer fits into the next line or page, while Enter and Backspace add and remove
 * whole lines through InsertLine and RemoveLine, which carry lines across page borders. The edits
 * mark the pages they alter as changed. Lines count from 0, and the caret may stand one past the
 * last line of a page.
 */
#include "windows/character/books/book_editor.h"

#include <algorithm>

namespace {

// Even pages lie on the left, and page 1 has no left partner. Up and Down cross only between the
// two pages of one spread, such as 2 and 3.
bool IsLeftPage(uint16_t page) {
    return page >= 2 && page % 2 == 0;
}

}  // namespace

// The capacity is kept between 1 and the size of the line array, so a request for 0 lines gives 1
// and indexes below the capacity stay in bounds.
BookEditor::BookEditor(BookPages& pages, int32_t linesPerPage, const BookTextMetrics& metrics)
    : pages_(pages),
      capacity_(std::clamp<int32_t>(linesPerPage, 1, static_cast<int32_t>(kBookPageLines))),
      metrics_(metrics) {}

// A missing page or a line past the text has length 0, so clamping the column there gives 0.
int32_t BookEditor::LineLength(uint16_t page, int32_t line) const {
    const BookPage* p = pages_.Find(page);
    return p && line < p->lineCount ? static_cast<int32_t>(p->lines[line].size()) : 0;
}

int32_t BookEditor::LastLine(uint16_t page) const {
    const BookPage* p = pages_.Find(page);
    return p && p->lineCount > 0 ? p->lineCount - 1 : 0;
}

void BookEditor::ClampColumn() {
    caret.column = std::clamp(caret.column, 0, LineLength(caret.page, caret.line));
}

// False means the key was not taken. A key that was recognised returns true even when it could
// change nothing, such as Left at the start of a page.
bool BookEditor::OnKey(uint32_t key) {
    if (!pages_.Exists(caret.page)) {
        return false;
    }
    switch (key) {
        case kBookKeyBackspace:
            Backspace();
            break;
        case kBookKeyEnter:
            Enter();
            break;
        case kBookKeyDelete:
            // Delete steps over the next unit and erases backwards: in "ab" with the caret at 0 it
            // moves to 1 and removes the "a". At a line's end the step goes to the next line, so
            // the two are joined; at the end of the page's last line nothing happens.
            if (Right()) {
                Backspace();
            }
            break;
        case kBookKeyLeft:
            Left();
            break;
        case kBookKeyRight:
            Right();
            break;
        case kBookKeyUp:
            Up();
            break;
        case kBookKeyDown:
            Down();
            break;
        case kBookKeyHome:
            caret.column = 0;
            break;
        case kBookKeyEnd:
            caret.column = LineLength(caret.page, caret.line);
            break;
        case kBookKeyPageUp:
            PageUp();
            break;
        case kBookKeyPageDown:
            PageDown();
            break;
        default:
            // Control codes and values from 0xE000 up are refused before the cast, so the cast to
            // 16 bits loses nothing.
            if (key < 0x20 || key >= 0xE000 || !metrics_.HasGlyph(static_cast<char16_t>(key))) {
                return false;
            }
            Insert(static_cast<char16_t>(key));
    }
    return true;
}

void BookEditor::Insert(char16_t unit) {
    BookPage& page = Page(caret.page);
    // With the caret past the text, typing starts a new line directly after the last one. On a
    // full page the unit is dropped.
    if (caret.line >= page.lineCount) {
        if (page.lineCount >= capacity_) {
            return;
        }
        caret.line = page.lineCount++;
        caret.column = 0;
        page.lines[static_cast<size_t>(caret.line)].clear();
    }
    std::u16string& line = page.lines[static_cast<size_t>(caret.line)];
    line.insert(static_cast<size_t>(caret.column), 1, unit);
    ++caret.column;
    page.changed = true;
    Wrap(caret.page, caret.line);
}

void BookEditor::Enter() {
    BookPage& page = Page(caret.page);
    std::u16string tail;
    if (caret.line >= page.lineCount) {
        // The line one past the last becomes a line of its own.
        if (page.lineCount >= capacity_) {
            return;
        }
        page.lines[page.lineCount].clear();
        ++page.lineCount;
        page.changed = true;
        caret.line = page.lineCount;
    } else {
        std::u16string& line = page.lines[static_cast<size_t>(caret.line)];
        tail = line.substr(static_cast<size_t>(caret.column));
        line.resize(static_cast<size_t>(caret.column));
        InsertLine(caret.page, caret.line + 1, std::move(tail));
        ++caret.line;
    }
    caret.column = 0;
    if (caret.line >= capacity_) {
        if (pages_.Exists(caret.page + 1u)) {
            // The line that now holds the caret is the first one on the next page.
            caret = {static_cast<uint16_t>(caret.page + 1), 0, 0};
        } else {
            caret.line = capacity_ - 1;
            caret.column = LineLength(caret.page, caret.line);
        }
    }
}

void BookEditor::Backspace() {
    BookPage& page = Page(caret.page);
    if (caret.line >= page.lineCount) {
        // Past the text: the caret steps back to the end of the text before it.
        if (caret.line > 0) {
            caret.line = std::max(0, page.lineCount - 1);
            caret.column = LineLength(caret.page, caret.line);
        }
        return;
    }
    std::u16string& line = page.lines[static_cast<size_t>(caret.line)];
    if (caret.column > 0) {
        line.erase(static_cast<size_t>(caret.column - 1), 1);
        --caret.column;
        page.changed = true;
        return;
    }
    BookCaret previous;
    if (caret.line > 0) {
        previous = {caret.page, caret.line - 1, 0};
    } else if (caret.page > 1) {
        BookPage& before = Page(static_cast<uint16_t>(caret.page - 1));
        // An empty page before this one gets an empty line, so that the join has a line to append
        // to.
        if (before.lineCount == 0) {
            before.lines[0].clear();
            before.lineCount = 1;
        }
        previous = {static_cast<uint16_t>(caret.page - 1), before.lineCount - 1, 0};
    } else {
        return;
    }
    // The text is taken out first, because RemoveLine overwrites this slot with the line after it.
    std::u16string moved = std::move(line);
    RemoveLine(caret.page, caret.line);
    BookPage& target = Page(previous.page);
    std::u16string& joined = target.lines[static_cast<size_t>(previous.line)];
    // The caret lands on the seam: joining "abc" and "de" puts it at column 3. Wrap may then carry
    // it on if the joined line is too long.
    previous.column = static_cast<int32_t>(joined.size());
    joined += moved;
    target.changed = true;
    caret = previous;
    Wrap(previous.page, previous.line);
}

bool BookEditor::Right() {
    if (caret.column < LineLength(caret.page, caret.line)) {
        ++caret.column;
    } else if (caret.line + 1 < Page(caret.page).lineCount) {
        ++caret.line;
        caret.column = 0;
    } else {
        // Right does not cross to another page, and this result keeps Delete from erasing the unit
        // before the caret.
        return false;
    }
    return true;
}

void BookEditor::Left() {
    if (caret.column > 0) {
        --caret.column;
    } else if (caret.line > 0) {
        --caret.line;
        caret.column = LineLength(caret.page, caret.line);
    }
}

void BookEditor::Up() {
    if (caret.line > 0) {
        --caret.line;
    } else if (!IsLeftPage(caret.page) && caret.page >= 3) {
        caret.page = static_cast<uint16_t>(caret.page - 1);
        caret.line = LastLine(caret.page);
    }
    ClampColumn();
}

void BookEditor::Down() {
    if (caret.line + 1 < Page(caret.page).lineCount) {
        ++caret.line;
    } else if (IsLeftPage(caret.page) && pages_.Exists(caret.page + 1u)) {
        caret.page = static_cast<uint16_t>(caret.page + 1);
        caret.line = 0;
    }
    ClampColumn();
}

void BookEditor::PageUp() {
    // The first press goes to the top line of the page; only a press made there turns to the
    // previous page. PageDown mirrors this with the last line.
    if (caret.line != 0) {
        caret.line = 0;
    } else if (caret.page > 1) {
        caret.page = static_cast<uint16_t>(caret.page - 1);
    }
    ClampColumn();
}

void BookEditor::PageDown() {
    if (caret.line != LastLine(caret.page)) {
        caret.line = LastLine(caret.page);
    } else if (pages_.Exists(caret.page + 1u)) {
        caret.page = static_cast<uint16_t>(caret.page + 1);
        caret.line = 0;
    }
    ClampColumn();
}

// Gives the number of units that stay on the line, or -1 when nothing has to move.
int32_t BookEditor::KeptUnits(std::u16string_view line) const {
    const auto size = static_cast<int32_t>(line.size());
    if (size <= static_cast<int32_t>(kBookLineChars) &&
        metrics_.WidthOfPrefix(size, line) <= kBookWrapWidth) {
        return -1;
    }
    const int32_t at = metrics_.FindLineBreak(line, kBookWrapWidth);
    // Without a break position the line is cut at the unit limit. A space right after the break
    // stays behind, so the next line does not begin with it: a break at 10 with a space at 11
    // keeps 12 units.
    int32_t kept = at < 0 ? static_cast<int32_t>(kBookLineChars) : at + 1;
    if (kept < size && line[static_cast<size_t>(kept)] == u' ') {
        ++kept;
    }
    // At least one unit stays, so a line never passes on everything it holds. A line whose only
    // excess was that trailing space keeps its full size and returns -1.
    kept = std::clamp(kept, 1, static_cast<int32_t>(kBookLineChars));
    return kept < size ? kept : -1;
}

void BookEditor::Wrap(uint16_t pageNumber, int32_t lineIndex) {
    // Each pass settles one line and continues with the line that received the overflow, until one
    // fits.
    for (;;) {
        BookPage& page = Page(pageNumber);
        std::u16string& line = page.lines[static_cast<size_t>(lineIndex)];
        const int32_t kept = KeptUnits(line);
        if (kept < 0) {
            return;
        }
        std::u16string rest = line.substr(static_cast<size_t>(kept));
        line.resize(static_cast<size_t>(kept));
        page.changed = true;
        // A caret exactly at the cut stays at the end of this line. Beyond it the caret goes with
        // the text: with 12 units kept, column 15 becomes column 3 of the next line.
        const bool caretMoves =
            caret.page == pageNumber && caret.line == lineIndex && caret.column > kept;
        const int32_t caretOffset = caret.column - kept;

        uint16_t nextPage = pageNumber;
        int32_t nextLine = lineIndex + 1;
        // The overflow is put in front of the following line's text. A new line is made only after
        // the page's last line, and only when that page is full does the text go in front of the
        // next page's first line.
        if (nextLine < page.lineCount) {
            page.lines[static_cast<size_t>(nextLine)].insert(0, rest);
        } else if (page.lineCount < capacity_) {
            page.lines[static_cast<size_t>(nextLine)] = std::move(rest);
            page.lineCount = static_cast<uint16_t>(nextLine + 1);
        } else if (pages_.Exists(pageNumber + 1u)) {
            nextPage = static_cast<uint16_t>(pageNumber + 1);
            nextLine = 0;
            BookPage& next = Page(nextPage);
            if (next.lineCount == 0) {
                next.lines[0].clear();
                next.lineCount = 1;
            }
            next.lines[0].insert(0, rest);
            next.changed = true;
        } else {
            // Past the last page: the overflow is dropped and the caret stays at the end.
            if (caretMoves) {
                caret.column = kept;
            }
            return;
        }
        if (caretMoves) {
            caret = {nextPage, nextLine, caretOffset};
        }
        pageNumber = nextPage;
        lineIndex = nextLine;
    }
}

void BookEditor::InsertLine(uint16_t pageNumber, int32_t at, std::u16string text) {
    for (;;) {
        if (at >= capacity_) {
            if (!pages_.Exists(pageNumber + 1u)) {
                return;
            }
            pageNumber = static_cast<uint16_t>(pageNumber + 1);
            at = 0;
        }
        BookPage& page = Page(pageNumber);
        page.changed = true;
        std::u16string pushed;
        const bool full = page.lineCount >= capacity_;
        if (full) {
            pushed = std::move(page.lines[static_cast<size_t>(capacity_ - 1)]);
        } else {
            ++page.lineCount;
        }
        // The shift runs from the end, so each line is moved before its slot is overwritten.
        for (int32_t i = page.lineCount - 1; i > at; --i) {
            page.lines[static_cast<size_t>(i)] = std::move(page.lines[static_cast<size_t>(i - 1)]);
        }
        page.lines[static_cast<size_t>(at)] = std::move(text);
        if (!full || !pages_.Exists(pageNumber + 1u)) {
            return;
        }
        text = std::move(pushed);
        pageNumber = static_cast<uint16_t>(pageNumber + 1);
        at = 0;
    }
}

// Closes the gap and refills the page with the first line of the next, then repeats there, until
// the next page is missing or empty. Removing a line from a page of 8 followed by one of 5 leaves
// 8 and 4. The line index must name an existing line, since the count is lowered unchecked.
void BookEditor::RemoveLine(uint16_t pageNumber, int32_t lineIndex) {
    for (;;) {
        BookPage& page = Page(pageNumber);
        for (int32_t i = lineIndex; i + 1 < page.lineCount; ++i) {
            page.lines[static_cast<size_t>(i)] = std::move(page.lines[static_cast<size_t>(i + 1)]);
        }
        --page.lineCount;
        page.lines[page.lineCount].clear();
        page.changed = true;
        const BookPage* next = pages_.Find(pageNumber + 1u);
        if (!next || next->lineCount == 0) {
            return;
        }
        const auto nextNumber = static_cast<uint16_t>(pageNumber + 1);
        // A copy is enough here, because the next pass removes the original.
        page.lines[page.lineCount] = Page(nextNumber).lines[0];
        ++page.lineCount;
        pageNumber = nextNumber;
        lineIndex = 0;
    }
}
