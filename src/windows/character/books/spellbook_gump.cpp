/*
 * Lays out a spellbook as index pages, one for each circle, followed by pages for single spells,
 * and turns clicks on them into page turns, casts and dragged icons. The list of held spells is
 * read afresh from the item on each use, and the page plan works with positions in that list, not
 * with spell numbers. The plan is built from indexPageCount and spellCount, so both must be set
 * before pages are counted or drawn. Drawing and hit testing walk the list separately and must
 * agree on order and row height.
 */
#include "windows/character/books/spellbook_gump.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/gump_text.h"
#include "windows/character/icons/icon_gump.h"
#include "windows/character/icons/icon_kinds.h"
#include "world/actions/spells.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"

namespace {

// Kinds as GetSpellbookKind reports them; they choose the texts, the costs and the spell picture
// size below.
constexpr int32_t kMagery = 1;
constexpr int32_t kChivalry = 3;
constexpr int32_t kBushido = 5;
constexpr int32_t kNinjitsu = 6;

constexpr int32_t kTextFont = 6;
constexpr int32_t kListFont = 9;
constexpr int32_t kInitialsFont = 8;
constexpr int32_t kInk = 0;
constexpr int32_t kListInk = 648;

// The text rectangles of the left and the right page.
constexpr Rect kLeftText{56, 10, 196, 195};
constexpr Rect kRightText{223, 10, 353, 195};
constexpr int32_t kLeftX = 56;
constexpr int32_t kRightX = 223;
constexpr int32_t kListTop = 46;
// Index rows are hit-tested from here, two pixels below kListTop, where the first row is drawn.
constexpr int32_t kIndexHitTop = 48;
constexpr int32_t kIconTop = 40;

// The first of eight consecutive arts, 2225 to 2232, one for each x position in kCircleButtonX;
// the first four lie on the left page and the rest on the right.
constexpr int32_t kCircleButtonArt = 2225;
constexpr int32_t kCircleButtonY = 175;
constexpr std::array<int32_t, 8> kCircleButtonX{58, 93, 130, 164, 227, 260, 297, 332};

// The last-cast marks: a ribbon over the page and a mark beside the spell.
constexpr int32_t kLeftRibbonArt = 2221;
constexpr int32_t kRightRibbonArt = 2222;
constexpr int32_t kLeftMarkArt = 2223;
constexpr int32_t kRightMarkArt = 2224;

struct BookArts {
    int32_t kind;
    int32_t book;
    int32_t minimized;
};
// The first row doubles as the fallback of ArtsOf, so its place in the table matters.
constexpr BookArts kBookArts[] = {
    {1, 2220, 2234},   {2, 11008, 11011}, {3, 11009, 11012},
    {5, 11015, 11017}, {6, 11014, 11016}, {7, 11055, 11053},
};

// A kind without a row, such as 0 for no book, gets the arts of the first row, so the constructor
// has a valid picture to size its frames from.
const BookArts& ArtsOf(int32_t kind) {
    for (const BookArts& arts : kBookArts) {
        if (arts.kind == kind) {
            return arts;
        }
    }
    return kBookArts[0];
}

int32_t KindOf(const CItem* book) {
    return book ? GetSpellbookKind(book->graphic) : 0;
}

// The range check keeps the table lookup in bounds; a circle outside 1 to 8 yields a visible
// placeholder text instead.
const char* CircleName(int32_t circle) {
    static constexpr const char* kNames[] = {"First Circle",   "Second Circle", "Third Circle",
                                             "Fourth Circle",  "Fifth Circle",  "Sixth Circle",
                                             "Seventh Circle", "Eighth Circle"};
    return circle >= 1 && circle <= 8 ? kNames[circle - 1] : "Bad Circle";
}

// The first letter of each word of power, in capitals, one blank between them.
std::string WordInitials(std::string_view words) {
    // "Kal Vas Flam" becomes "K V F". Repeated blanks only set the flag again, so they add
    // nothing, and a first character other than a to z is kept as it is.
    std::string out;
    bool atWordStart = true;
    for (const char c : words) {
        if (c == ' ') {
            atWordStart = true;
        } else if (atWordStart) {
            if (!out.empty()) {
                out += ' ';
            }
            out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            atWordStart = false;
        }
    }
    return out;
}

int32_t TextWidth(int32_t font, std::string_view text) {
    int32_t w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(font, text, w, h, ascent);
    return w;
}

// The size of the spell pictures of a kind of book, as the hit tests use it.
void SpellArtSize(int32_t kind, int32_t& w, int32_t& h) {
    // One picture stands for all those of its kind, so the hit area does not depend on which spell
    // is shown.
    const int32_t art = kind == kBushido ? 21504 : kind == kNinjitsu ? 21248 : 2240;
    GetGumpSize(static_cast<uint32_t>(art), w, h);
}

}  // namespace

// The order matters: the section and spell counts feed Plan, TurnToSpellPage needs indexPageCount,
// and the layout needs the page chosen before it. LayoutPages called here is this class's own
// version, since the base part is already built.
CSpellbookGump::CSpellbookGump(int32_t px, int32_t py, CItem* book)
    : CPagedBookGump(px, py, book, ArtsOf(KindOf(book)).book, ArtsOf(KindOf(book)).minimized) {
    debugName = "spellbook gump";
    if (book && book->IsContainer()) {
        static_cast<CContainerItem*>(book)->containerGump = this;
    }
    indexPageCount = GetSpellbookSectionCount(KindOf(book));
    spellCount = static_cast<int32_t>(HeldSpells().size());
    pageCount = Plan().PageCount();
    TurnToSpellPage();
    LayoutPages();
}

int32_t CSpellbookGump::GetBookKind() const {
    return KindOf(owner);
}

// Keeps the book's own order, which index rows and the page plan both rely on. Without a book, or
// with an item that is not a spellbook, the list is empty.
std::vector<int32_t> CSpellbookGump::HeldSpells() const {
    std::vector<int32_t> held;
    if (!owner || !owner->IsSpellbook()) {
        return held;
    }
    const auto* book = static_cast<const CSpellbookItem*>(owner);
    const int32_t count = book->GetSpellCount();
    for (int32_t i = 0; i < count; ++i) {
        held.push_back(book->GetSpellAt(i));
    }
    return held;
}

// The counts are renewed before drawing because the plan's positions index the held list directly.
// If the book has shrunk below the page on view, it falls back to page 1; the max keeps page 1
// valid for a book with no pages.
void CSpellbookGump::RenderPages() {
    spellCount = static_cast<int32_t>(HeldSpells().size());
    pageCount = Plan().PageCount();
    if (currentPage > std::max(pageCount, 1)) {
        currentPage = 1;
    }
    LayoutPages();
}

// Only sets currentPage; the caller has to lay out the pages afterwards.
void CSpellbookGump::TurnToSpellPage() {
    const int32_t last = GetLastCastSpell();
    const std::vector<int32_t> held = HeldSpells();
    // A spell of another school in the book has a circle past this book's index: the book
    // then stays where it is.
    if (last > 0 && std::find(held.begin(), held.end(), last) != held.end() &&
        GetSpellCircle(last) <= indexPageCount) {
        // Index page n lists circle n, so the circle serves as the page number. A spell of circle
        // 4 gives page 4, which the step below turns into left page 3 with circle 4 on the right.
        currentPage = GetSpellCircle(last);
    }
    if (currentPage % 2 == 0) {
        --currentPage;
    }
}

void CSpellbookGump::LayoutPages() {
    // Without pixels there is nothing to draw into, and BeginPages would hand out an empty buffer.
    if (!frames[0].HasPixels()) {
        return;
    }
    const PixelBuffer dst = BeginPages();
    if (GetBookKind() == kMagery) {
        for (size_t i = 0; i < kCircleButtonX.size(); ++i) {
            DrawGump(PixelOp::CopyPixelsTransparent,
                     static_cast<uint32_t>(kCircleButtonArt + static_cast<int32_t>(i)),
                     kCircleButtonX[i], kCircleButtonY, dst);
        }
    }
    const std::vector<int32_t> held = HeldSpells();
    if (currentPage <= indexPageCount) {
        DrawIndexPage(held, currentPage, false);
        // An odd number of index pages leaves the right page of the last index spread blank, so
        // spell pages never share a spread with an index page.
        if (currentPage + 1 <= indexPageCount) {
            DrawIndexPage(held, currentPage + 1, true);
        }
        return;
    }
    const SpellbookPlan plan = Plan();
    // A negative position means the page carries no spell, as can happen on the right of the last
    // spread.
    const int32_t left = plan.SpellOnPage(currentPage);
    if (left >= 0) {
        DrawSpellPage(held[static_cast<size_t>(left)], false);
    }
    const int32_t right = plan.SpellOnPage(currentPage + 1);
    if (right >= 0) {
        DrawSpellPage(held[static_cast<size_t>(right)], true);
    }
}

// Headings are clipped to the whole frame, but spell names to the page's text rectangle, so that a
// long name is shortened with an ellipsis instead of running into the other page.
void CSpellbookGump::DrawIndexPage(const std::vector<int32_t>& held, int32_t circle, bool right) {
    GumpFrame& frame = frames[0];
    uint16_t* pixels = frame.pixels.data();
    const int32_t pitch = frame.pitch;
    const Rect whole{0, 0, frame.width, frame.height};
    const Rect text = WithinPages(right ? kRightText : kLeftText);
    const int32_t px = right ? kRightX : kLeftX;
    const int32_t kind = GetBookKind();
    DrawAsciiText(right ? 267 : 100, 10, kTextFont, kInk, "INDEX", pixels, pitch, whole);
    if (kind == kMagery) {
        DrawAsciiText(px, 30, kTextFont, kInk, CircleName(circle), pixels, pitch, whole);
    }
    // IndexEntryAt uses the same height to turn a point back into a row; the minimum of 1 keeps
    // rows advancing here and its division valid there.
    const int32_t lineHeight = std::max(AsciiLineHeight(kListFont), 1);
    const int32_t last = GetLastCastSpell();
    const PixelBuffer dst{pixels, pitch, frame.height};
    int32_t lineY = kListTop;
    // Rows are packed: a spell of another circle takes no line, so row n is the nth held spell of
    // this circle. IndexEntryAt counts in the same way and has to change along with this loop.
    for (const int32_t spell : held) {
        if (GetSpellCircle(spell) != circle) {
            continue;
        }
        DrawAsciiTextEllipsis(px, lineY, kListFont, kListInk, GetSpellName(spell), pixels, pitch,
                              text);
        if (spell == last && !right) {
            DrawGump(PixelOp::CopyPixelsTransparent, kLeftRibbonArt, 184, 2, dst);
            DrawGump(PixelOp::CopyPixelsTransparent, kLeftMarkArt, 184, lineY + 6, dst);
        } else if (spell == last) {
            DrawGump(PixelOp::CopyPixelsTransparent, kRightMarkArt, 203, lineY + 6, dst);
            if (!held.empty() && last >= held.front() && last <= held.back()) {
                DrawGump(PixelOp::CopyPixelsTransparent, kRightRibbonArt, 203, 3, dst);
            }
        }
        lineY += lineHeight;
    }
    // The points belong to the player, not to a circle, so they appear once, on the left page.
    // Without a player the line shows 0.
    if (kind == kChivalry && !right) {
        DrawAsciiText(kLeftX, 170, kTextFont, kInk, "Tithing Points", pixels, pitch, whole);
        char available[40];
        std::snprintf(available, sizeof available, "Available: %u",
                      g_Player ? g_Player->extendedStatus : 0u);
        DrawAsciiText(kLeftX, 172 + lineHeight, kTextFont, kInk, available, pixels, pitch, whole);
    }
}

void CSpellbookGump::DrawSpellPage(int32_t spell, bool right) {
    // Spell numbers start at 1, so anything lower draws nothing.
    if (spell < 1) {
        return;
    }
    GumpFrame& frame = frames[0];
    uint16_t* pixels = frame.pixels.data();
    const int32_t pitch = frame.pitch;
    const PixelBuffer dst{pixels, pitch, frame.height};
    const Rect clip = WithinPages(right ? kRightText : kLeftText);
    const Rect whole{0, 0, frame.width, frame.height};
    const int32_t kind = GetBookKind();
    const int32_t px = right ? kRightX : kLeftX;
    // The right page's texts sit where the left page's do, moved across.
    const int32_t across = px - kLeftX;

    if (spell == GetLastCastSpell()) {
        if (right) {
            DrawGump(PixelOp::CopyPixelsTransparent, kRightRibbonArt, 200, 3, dst);
            DrawGump(PixelOp::CopyPixelsTransparent, kRightMarkArt, 203, kIconTop, dst);
        } else {
            DrawGump(PixelOp::CopyPixelsTransparent, kLeftRibbonArt, 184, 2, dst);
            DrawGump(PixelOp::CopyPixelsTransparent, kLeftMarkArt, 184, kIconTop, dst);
        }
    }
    const int32_t icon = GetSpellIconId(spell);
    int32_t iconW = 0, iconH = 0;
    // The real size of this icon places the texts beside and below it, unlike the hit tests, which
    // use one fixed picture for the kind.
    GetGumpSize(static_cast<uint32_t>(icon), iconW, iconH);
    DrawIconArt(frame, icon, px, kIconTop, GetSpellIconState(spell) != 0);

    const std::string_view name = GetSpellName(spell);
    // Centres a title on its page but keeps it clear of the page corner. On the right, a width of
    // 40 starts at 223 + 44 = 267; a width of 100 would start at 237, is pulled back to 221 to end
    // at the corner, and is then held at the page edge, 223.
    auto titleX = [&](std::string_view title) {
        const int32_t w = TextWidth(kListFont, title);
        if (right) {
            return std::max(kRightX, std::min(kRightX + (129 - w) / 2, kTurnForwardCornerX - w));
        }
        return std::max(kLeftX + (139 - w) / 2, GumpArtWidth(kTurnBackCornerArt) + 50);
    };
    // Magery pages carry the circle as title, with the name and the initials of the words beside
    // the icon. The other kinds use the name as title and write the words out in full.
    if (kind == kMagery) {
        const char* circle = CircleName(GetSpellCircle(spell));
        DrawAsciiText(titleX(circle), 10, kTextFont, kInk, circle, pixels, pitch, whole);
        const int32_t nameHeight =
            DrawAsciiTextWrapped(iconW + 62 + across, 34, kTextFont, kInk, name,
                                 (right ? 127 : 137) - iconW - 4, pixels, pitch, clip, 0, 0, false);
        // Starts below the height the wrapped name took, so a name of two lines pushes the
        // initials down instead of being overwritten.
        DrawAsciiText(iconW + 62 + across, nameHeight + 38, kInitialsFont, kListInk,
                      WordInitials(GetSpellWords(spell)), pixels, pitch, clip);
    } else {
        // A left title may run from its start up to x 195, so one starting at 100 wraps at 95
        // pixels; a right title starts at the page edge with a fixed width of 109.
        const int32_t nameX = right ? kRightX : titleX(name);
        DrawAsciiTextWrapped(nameX, 6, kTextFont, kInk, name, right ? 109 : 195 - nameX, pixels,
                             pitch, clip, 0, 0, false);
        DrawAsciiTextWrapped(iconW + 62 + across, 38, kTextFont, kListInk, GetSpellWords(spell),
                             (right ? 352 : 195) - (iconW + 62 + across), pixels, pitch, clip, 0, 0,
                             false);
    }
    auto costLine = [&](int32_t lineY, const char* label, int32_t value) {
        char text[48];
        std::snprintf(text, sizeof text, "%s  %d", label, value);
        DrawAsciiText(px, lineY, kTextFont, kInk, text, pixels, pitch, whole);
    };
    if (kind == kChivalry) {
        costLine(164, "Tithing Cost:", GetSpellTithingCost(spell));
    }
    // The cost lines are 14 pixels apart, at 164, 178 and 192, and the first is used by chivalry
    // alone.
    if (kind != kMagery) {
        costLine(178, "Mana Cost:", GetSpellManaCost(spell));
        costLine(192, "Min. Skill:", GetSpellMinSkill(spell));
    }
    // Reagents for magery, necromancy and any book of no school of its own.
    if (kind == kChivalry || kind == kBushido || kind == kNinjitsu || kind == 7) {
        return;
    }
    // The block hangs from the icon's height: with an icon 44 high the rule is at 88, the caption
    // at 92 and the first reagent at 108.
    DrawArtRow(kDottedRuleArt, px, px + 130, iconH + 44);
    DrawAsciiText(px, iconH + 48, kTextFont, kInk, "Reagents:", pixels, pitch, whole);
    std::string_view reagents = GetSpellReagents(spell);
    // Takes one line off the front in each round. With no newline left, substr returns the whole
    // rest and the view is then emptied, which ends the loop. "A\n B" gives "A" and, 14 pixels
    // lower, "B" without its leading blank; an empty line in between would still use up a row.
    for (int32_t k = 0; !reagents.empty(); ++k) {
        const size_t end = reagents.find('\n');
        std::string_view line = reagents.substr(0, end);
        if (!line.empty() && line.front() == ' ') {
            line.remove_prefix(1);
        }
        DrawAsciiText(px, iconH + 64 + 14 * k, kListFont, kListInk, line, pixels, pitch, clip);
        reagents = end == std::string_view::npos ? std::string_view() : reagents.substr(end + 1);
    }
}

// Returns a position in the held list, not a spell number. The limits match the text rectangles,
// whose right and bottom edges are exclusive: x 56 to 195 or 223 to 352, y 10 to 194.
int32_t CSpellbookGump::IndexEntryAt(int32_t px, int32_t py) const {
    if (currentPage <= 0 || currentPage > indexPageCount || py <= 9 || py > 194) {
        return -1;
    }
    int32_t circle = 0;
    if (px >= kLeftX && px <= 195) {
        circle = currentPage;
    } else if (px >= kRightX && px <= 352 && currentPage + 1 <= indexPageCount) {
        circle = currentPage + 1;
    } else {
        return -1;
    }
    const int32_t lineHeight = std::max(AsciiLineHeight(kListFont), 1);
    const int32_t line = (py - kIndexHitTop) / lineHeight;
    if (line < 0) {
        return -1;
    }
    const std::vector<int32_t> held = HeldSpells();
    int32_t seen = 0;
    for (size_t i = 0; i < held.size(); ++i) {
        // The count goes up only for spells of this circle, because && skips the increment when
        // the first test fails.
        if (GetSpellCircle(held[i]) == circle && seen++ == line) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t CSpellbookGump::SpellAt(int32_t px, int32_t py, bool press) const {
    const std::vector<int32_t> held = HeldSpells();
    if (currentPage <= indexPageCount) {
        // A press on an index entry finds nothing, so dragging there moves the window; a double
        // click passes press as false and does get the entry's spell.
        const int32_t entry = press ? -1 : IndexEntryAt(px, py);
        return entry >= 0 ? held[static_cast<size_t>(entry)] : -1;
    }
    int32_t w = 0, h = 0;
    SpellArtSize(GetBookKind(), w, h);
    if (py < kIconTop || py > h + kIconTop) {
        return -1;
    }
    const SpellbookPlan plan = Plan();
    int32_t position = -1;
    if (px > kLeftX - 1 && px <= w + kLeftX) {
        position = plan.SpellOnPage(currentPage);
    } else if (px > kRightX - 1 && px <= w + kRightX) {
        position = plan.SpellOnPage(currentPage + 1);
    }
    // The plan uses the stored spellCount while the list was read just now, so the position is
    // checked against the list before use.
    return position >= 0 && static_cast<size_t>(position) < held.size()
               ? held[static_cast<size_t>(position)]
               : -1;
}

// Buttons count from 1 so that 0 can mean none. Other kinds leave at once because LayoutPages
// draws these buttons for magery alone.
int32_t CSpellbookGump::CircleButtonAt(int32_t px, int32_t py) const {
    if (GetBookKind() != kMagery) {
        return 0;
    }
    for (size_t i = 0; i < kCircleButtonX.size(); ++i) {
        int32_t w = 0, h = 0;
        GetGumpSize(static_cast<uint32_t>(kCircleButtonArt + static_cast<int32_t>(i)), w, h);
        if (py >= kCircleButtonY && py < kCircleButtonY + h && px >= kCircleButtonX[i] &&
            px < kCircleButtonX[i] + w) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return 0;
}

// The circle buttons are tried first, then the corners, then the index entries, so a point that
// falls in two of these areas goes to the earlier one.
void CSpellbookGump::OnSingleClick(int32_t px, int32_t py) {
    if (const int32_t circle = CircleButtonAt(px, py)) {
        // The circle is also its index page, and TurnToPage makes it odd: button 6 opens the
        // spread of pages 5 and 6.
        TurnToPage(circle);
    } else if (InTurnBackCorner(px, py) || InTurnForwardCorner(px, py)) {
        CPagedBookGump::OnSingleClick(px, py);
    } else if (const int32_t entry = IndexEntryAt(px, py); entry >= 0) {
        // PageOfSpell is given the list position that IndexEntryAt returns, not the spell's
        // number.
        TurnToPage(Plan().PageOfSpell(entry));
    }
}

// Also works on index entries. Their single click waits in OnHover for the double-click time, so
// the page does not turn before the cast.
void CSpellbookGump::OnDoubleClickInside(int32_t px, int32_t py) {
    const int32_t spell = SpellAt(px, py, false);
    if (spell < 0) {
        return;
    }
    SendCastSpell(spell, 0, true);
    MinimizeBook();
    // Draws frame 0 only, so the hidden open spread is refreshed while the small picture is on
    // view.
    LayoutPages();
}

void CSpellbookGump::PressItemAt(int32_t px, int32_t py) {
    pressedSpell = SpellAt(px, py, true);
}

// Relies on pressedSpell still being set; the base class clears it only after this call.
void CSpellbookGump::DragOutPressed(int32_t screenX, int32_t screenY) {
    DragOutBookIcon(IconKind::Spell, pressedSpell, screenX, screenY);
}

// Spell tips appear only on the spell pages of an open book. Passing press as true limits them to
// the icons, and a spell whose text is not found gives an empty tip instead of the base one.
CWString CSpellbookGump::GetToolTipString(int32_t screenX, int32_t screenY) {
    int32_t px = screenX, py = screenY;
    ScreenToLocal(px, py);
    if (currentPage > indexPageCount && !minimized) {
        if (const int32_t spell = SpellAt(px, py, true); spell >= 0) {
            return GetGumpText(GetSpellInfoClilocId(spell)).value_or(CWString());
        }
    }
    // The base version gets the untouched screen point, because the conversion above worked on
    // copies.
    return CGump::GetToolTipString(screenX, screenY);
}
