/*
 * Turns keys and mouse events into changes of text or number, then repaints one buffer that Draw
 * only copies out. An edit runs from OnKey through the filters to an insert or a Backspace, which
 * moves the caret, repaints and tells the parent through Notify. The shared state is caret and
 * firstShown, both counted in characters of the shown text; ClampToText restores 0 <= firstShown
 * <= caret <= length, and the measuring and drawing code depends on that. Everything that depends
 * on the kind of font goes through Traits.
 */
#include "gump/controls/text_field.h"

#include <algorithm>

#include "app/shell/main_window.h"
#include "app/text/name_rules.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/text_field_traits.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kDropDownArrowArt = 2437;
constexpr int32_t kSmallDropDownArrowArt = 5009;

bool IsDigit(uint32_t c) {
    return c >= '0' && c <= '9';
}

bool IsAlphanumeric(uint32_t c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

template <class Traits>
TextFieldControl<Traits>::TextFieldControl(int32_t px, int32_t py, int32_t art,
                                           int32_t disabledBackground, uint8_t fieldMode,
                                           int32_t most, uint16_t fieldFont, uint16_t fieldHue,
                                           bool canEdit, bool dropDown, int32_t barWidth) {
    Init(px, py, fieldMode, most, fieldFont, fieldHue, canEdit, dropDown);
    artId = art;
    disabledArt = disabledBackground;
    GetGumpSize(static_cast<uint32_t>(art), width, height);
    height += 1;
    // Zero keeps the width of the art. This has to come before AllocateFrame, which takes the
    // final size.
    if (barWidth != 0) {
        width = barWidth;
        stretchedBackground = 1;
    }
    AllocateFrame(0, width, height);
}

template <class Traits>
TextFieldControl<Traits>::TextFieldControl(int32_t px, int32_t py, Size size, uint8_t fieldMode,
                                           int32_t most, uint16_t fieldFont, uint16_t fieldHue,
                                           bool canEdit, bool dropDown, bool stretched) {
    Init(px, py, fieldMode, most, fieldFont, fieldHue, canEdit, dropDown);
    artId = 0;
    noBackgroundArt = 1;
    stretchedBackground = stretched ? 1 : 0;
    width = size.width;
    height = size.height;
    AllocateFrame(0, width, height);
}

template <class Traits>
void TextFieldControl<Traits>::Init(int32_t px, int32_t py, uint8_t fieldMode, int32_t most,
                                    uint16_t fieldFont, uint16_t fieldHue, bool canEdit,
                                    bool dropDown) {
    x = minimizedX = px;
    y = minimizedY = py;
    mode = fieldMode;
    maximum = most;
    font = fieldFont;
    hue = fieldHue;
    editable = canEdit ? 1 : 0;
    dropDownLook = dropDown ? 1 : 0;
    // Number mode starts out showing "0", so the caret begins behind that one digit.
    caret = mode == kFieldNumber ? 1 : 0;
    frames.resize(1);
}

template <class Traits>
TextFieldControl<Traits>::~TextFieldControl() = default;

// The bound on n keeps the scan inside the array even if the owner filled it without a terminator.
template <class Traits>
int32_t TextFieldControl<Traits>::Length() const {
    int32_t n = 0;
    while (n < kCapacity && text[n] != 0) {
        ++n;
    }
    return n;
}

template <class Traits>
typename TextFieldControl<Traits>::View TextFieldControl<Traits>::Text() const {
    return View(text, static_cast<size_t>(Length()));
}

template <class Traits>
typename TextFieldControl<Traits>::String TextFieldControl<Traits>::ShownText() const {
    return mode == kFieldNumber ? Traits::FormatNumber(number) : String(Text());
}

// Longer input is cut without notice. The rest of the array is zeroed, so nothing of an earlier,
// longer text remains behind the new end. The parent is not notified and nothing is repainted
// here.
template <class Traits>
void TextFieldControl<Traits>::SetText(View value) {
    const size_t n = std::min(value.size(), static_cast<size_t>(kCapacity));
    std::copy_n(value.begin(), n, text);
    std::fill(text + n, text + kCapacity + 1, Char{0});
    ClampToText();
}

// Works on the shown text, so in number mode the limit is the count of digits. With 3 characters,
// caret 7 and firstShown 5, caret becomes 3 and firstShown 2; an empty text brings both to 0. The
// last step keeps the caret from lying left of the first shown character.
template <class Traits>
void TextFieldControl<Traits>::ClampToText() {
    text[kCapacity] = 0;
    const int32_t length = static_cast<int32_t>(ShownText().size());
    caret = std::clamp(caret, 0, length);
    firstShown = std::clamp(firstShown, 0, std::max(length - 1, 0));
    firstShown = std::min(firstShown, caret);
}

// Scrolls right just far enough to bring the caret into view; ScrollBack handles the other
// direction. Fixed-width fields do not scroll, since InsertCharacter refuses what does not fit.
template <class Traits>
void TextFieldControl<Traits>::ScrollToCaret() {
    if (fixedWidth) {
        return;
    }
    const String shown = ShownText();
    const int32_t length = static_cast<int32_t>(shown.size());
    const View rest = View(shown).substr(static_cast<size_t>(std::min(firstShown, length)));
    const int32_t fit = Traits::CharsThatFit(font, rest, width - 12);
    if (caret < firstShown + fit) {
        return;
    }
    // The excess is the width of the characters between the last one that fits and the caret, and
    // leading characters are dropped until it is used up. With firstShown 0, 10 characters
    // fitting, caret 12 and each character 6 wide, the excess is 12 and firstShown ends at 2. The
    // length - 1 limit leaves at least one character shown.
    const int32_t from = firstShown + fit;
    int32_t excess =
        Traits::PrefixWidth(font, caret - from, View(shown).substr(static_cast<size_t>(from)));
    while (excess > 0 && firstShown < length - 1) {
        excess -= Traits::CharWidth(font, shown[static_cast<size_t>(firstShown)]);
        ++firstShown;
    }
}

template <class Traits>
void TextFieldControl<Traits>::Draw(const Rect& clip) {
    DrawControlBuffer(*this, clip);
}

template <class Traits>
bool TextFieldControl<Traits>::HitTest(int32_t px, int32_t py) {
    return HitTestControlBuffer(*this, px, py);
}

// Turns a click into a caret index by counting the characters that fit left of it, starting at
// firstShown, and adding firstShown back.
template <class Traits>
void TextFieldControl<Traits>::PlaceCaretAt(int32_t px, int32_t py) {
    ClampToText();
    // Digits are added and removed only at the end, so a click anywhere puts the caret there.
    if (mode == kFieldNumber) {
        caret = static_cast<int32_t>(ShownText().size());
        return;
    }
    const View all = Text();
    const size_t from = static_cast<size_t>(std::min<int32_t>(firstShown, Length()));
    // Measures the asterisks that are on screen, since the real characters can have other widths.
    if (password) {
        const String mask(all.size() - from, Char('*'));
        caret = Traits::CharsThatFit(font, mask, px - 1) + firstShown;
    } else if (multiLine) {
        caret = Traits::IndexInBox(font, all.substr(from), width - 6, px - 1, py) + firstShown;
    } else {
        caret = Traits::CharsThatFit(font, all.substr(from), px - 1) + firstShown;
    }
}

template <class Traits>
void TextFieldControl<Traits>::OnLButtonDown(int32_t px, int32_t py) {
    if (parent) {
        parent->BringToFront(false);
        parent->OnChildClicked(this);
    }
    // The focus is set before Redraw because Redraw draws a caret only for the gump that has the
    // focus. An editable drop-down field therefore takes the focus on a click, and only one that
    // can't be edited asks the parent to open its list.
    if (editable && !disabled) {
        KillKeyboardFocus();
        SetKeyboardFocus(this);
        PlaceCaretAt(px, py);
        Redraw();
    } else if (mode == kFieldDropDown && !disabled && parent) {
        parent->OnDropDown(this);
    }
    dragAnchorX = px;
    dragAnchorY = py;
    clicks.Press();
}

template <class Traits>
void TextFieldControl<Traits>::OnHover() {
    clicks.UpdateTimer();
}

// Each path gives up the mouse capture. A long press also clears the click state, so that its
// release can't count towards a double click.
template <class Traits>
void TextFieldControl<Traits>::OnLButtonUp(int32_t, int32_t) {
    clicks.held = 0;
    if (clicks.longPress) {
        clicks.longPress = 0;
        clicks.clickState = 0;
        SetCapturedGump(nullptr);
        return;
    }
    if (clicks.IsDoubleClick()) {
        clicks.clickState = 0;
        OnDoubleClickRelease();
    }
    SetCapturedGump(nullptr);
}

template <class Traits>
void TextFieldControl<Traits>::OnDoubleClickRelease() {
    if (parent) {
        parent->OnChildReleased(this);
    }
}

template <class Traits>
void TextFieldControl<Traits>::OnRButtonUp(int32_t px, int32_t py) {
    ReleaseAndForwardRButtonUp(*this, px, py);
}

template <class Traits>
void TextFieldControl<Traits>::OnMouseMove(int32_t, int32_t) {
    ResetMouseCursor(0);
    if (!hover) {
        hover = 1;
        if (RedrawsOnHover()) {
            Redraw();
        }
    }
}

template <class Traits>
void TextFieldControl<Traits>::OnMouseLeave() {
    if (hover) {
        hover = 0;
        if (RedrawsOnHover()) {
            Redraw();
        }
    }
    // A click begun before the pointer left must not pair with one made after it returns.
    clicks.clickState = 0;
}

template <class Traits>
void TextFieldControl<Traits>::OnFocusLost() {
    // Only a field with the focused art is switched back; fields with other backgrounds keep
    // theirs. The change comes before Redraw so that the repaint picks it up.
    if (artId == kFocusedFieldArt) {
        artId = kUnfocusedFieldArt;
    }
    Redraw();
}

template <class Traits>
void TextFieldControl<Traits>::Notify() {
    if (parent) {
        parent->OnChildChanged(this);
    }
}

// Jumps back 8 characters at a time, so text to the left of the caret comes into view with it:
// caret 19 with firstShown 20 gives 12. If the caret lies further left still, the clamp in the
// following repaint moves firstShown down to it.
template <class Traits>
void TextFieldControl<Traits>::ScrollBack() {
    if (caret < firstShown) {
        firstShown = std::max(firstShown - 8, 0);
    }
}

template <class Traits>
void TextFieldControl<Traits>::Backspace() {
    if (mode == kFieldNumber) {
        if (number == 0) {
            return;
        }
        // Drops the last decimal digit, as 1234 becomes 123 and the caret goes from 4 to 3. The
        // caret stops at 1 because zero is still shown as "0".
        number = static_cast<int32_t>(static_cast<uint32_t>(number) / 10);
        if (caret > 1) {
            --caret;
        }
    } else {
        const int32_t length = Length();
        if (length == 0) {
            return;
        }
        // Moves the tail, terminator included, one place left: "abcd" with caret 2 becomes "acd"
        // with caret 1. At caret 0 the text stays as it is, but the field is still repainted and
        // the parent told.
        if (caret > 0) {
            std::copy(text + caret, text + length + 1, text + caret - 1);
            --caret;
        }
    }
    ScrollBack();
    ClampToText();
    Redraw();
    Notify();
}

// Decides only whether a character may go in by kind and count; whether it fits the width or
// height is tested after insertion. The name filter is compiled only for traits that have it, and
// digits pass it even where IsInvalidNameChar rejects them.
template <class Traits>
bool TextFieldControl<Traits>::Accepts(uint32_t code) const {
    if constexpr (Traits::kHasNameFilter) {
        if (nameCharactersOnly && IsInvalidNameChar(static_cast<char>(code)) && !IsDigit(code)) {
            return false;
        }
    }
    if (alphanumericOnly && !IsAlphanumeric(code)) {
        return false;
    }
    const int32_t length = Length();
    return length < maximum && length < kCapacity;
}

// Inserts first and measures afterwards, taking the character back if the result is too large.
template <class Traits>
void TextFieldControl<Traits>::InsertCharacter(Char c) {
    const int32_t length = Length();
    // Shifts the tail and its terminator right, from the end backwards because the two ranges
    // overlap. This writes up to text[length + 1], which is inside the array only because Accepts
    // demanded length < kCapacity.
    std::copy_backward(text + caret, text + length + 1, text + length + 2);
    text[caret] = c;
    ++caret;
    ScrollToCaret();
    // The extra underscore stands for the caret glyph, so a text is refused if it leaves no room
    // for the caret at its end.
    String probe(Text());
    probe.push_back(Char('_'));
    bool takeBack = false;
    if (multiLine) {
        takeBack = Traits::WrappedHeight(font, probe, width - 6) >= height;
    } else if (fixedWidth) {
        takeBack = Traits::LineWidth(font, probe) >= width - 6;
    }
    // The caret already stands behind the new character, so a backspace removes exactly that one.
    // Backspace repaints and notifies by itself, hence the return.
    if (takeBack) {
        OnKey(kKeyBackspace);
        return;
    }
    Redraw();
    Notify();
}

// Computes in 64 bits so that the product can't overflow before it is compared. With maximum 60000
// and number 6000, typing 1 gives 60001 and is ignored.
template <class Traits>
void TextFieldControl<Traits>::InsertDigit(uint32_t digit) {
    const int64_t next = int64_t{number} * 10 + digit;
    if (next > maximum) {
        return;
    }
    number = static_cast<int32_t>(next);
    // Typing 5 over a shown "0" replaces it, so the caret goes to 2 and the clamp brings it back
    // to 1; a following 7 gives "57" and caret 2.
    ++caret;
    ClampToText();
    Redraw();
    Notify();
}

template <class Traits>
void TextFieldControl<Traits>::OnKey(uint32_t key) {
    if (disabled) {
        return;
    }
    // The owner may have changed text or number since the last edit, so the caret is checked
    // before a key uses it as an index.
    ClampToText();
    const bool textMode = mode == kFieldText;
    const bool numberMode = mode == kFieldNumber;
    const int32_t length = static_cast<int32_t>(ShownText().size());
    switch (key) {
        case kKeyTab:
            if (parent) {
                parent->OnTab();
            }
            return;
        case kKeyEnter:
            if (parent) {
                parent->OnEnter();
            }
            return;
        case kKeyEscape:
            if (parent) {
                parent->OnEscape();
            }
            return;
        // Home, Left and Right work only in text mode; in number mode the caret has to stay behind
        // the last digit.
        case kKeyHome:
            if (textMode && caret > 0) {
                caret = firstShown = 0;
                Redraw();
            }
            return;
        case kKeyEnd:
            if (caret < length) {
                caret = length;
                ScrollToCaret();
                Redraw();
            }
            return;
        case kKeyLeft:
            if (textMode && caret > 0) {
                --caret;
                ScrollBack();
                Redraw();
            }
            return;
        case kKeyRight:
            if (textMode && caret < length) {
                ++caret;
                ScrollToCaret();
                Redraw();
            }
            return;
        // Returns here so that these codes don't reach the glyph test below, where the 16-bit
        // field could take them for characters.
        case kKeyUp:
        case kKeyDown:
            return;
        case kKeyBackspace:
            Backspace();
            return;
        case kKeyDelete:
            // Delete is built on Backspace. A number loses its last digit; in a text the caret
            // first steps over the character to be removed, so "abc" with caret 1 goes to 2, loses
            // "b" and ends at 1.
            if (numberMode) {
                Backspace();
            } else if (length > 0 && caret < length) {
                ++caret;
                Backspace();
            }
            return;
        default:
            break;
    }
    // Control codes and other keys without a picture in the field's font end here, before they can
    // be stored.
    if (!Traits::HasGlyph(font, key)) {
        return;
    }
    if (numberMode) {
        if (IsDigit(key)) {
            InsertDigit(key - '0');
        }
    } else if (Accepts(key)) {
        InsertCharacter(static_cast<Char>(key));
    }
}

// The order is the priority: selected, pointer over the field, empty, then disabled or normal. An
// art of 0 in one of the first three means that state has no look of its own and the next is
// tried. Hover art thus wins over the disabled art.
template <class Traits>
int32_t TextFieldControl<Traits>::ChooseBackgroundArt() const {
    if (selected && selectedArt) {
        return selectedArt;
    }
    if (hover && hoverArt) {
        return hoverArt;
    }
    if (text[0] == 0 && emptyArt) {
        return emptyArt;
    }
    return disabled ? disabledArt : artId;
}

template <class Traits>
void TextFieldControl<Traits>::PaintBackground(int32_t art) {
    GumpFrame& frame = frames[0];
    // Comes before the stretched test, so a field made by size keeps the cleared buffer even if it
    // is marked as stretched.
    if (noBackgroundArt) {
        return;
    }
    if (stretchedBackground) {
        DrawThreePartBar(art, frame);
    } else {
        DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), 0, 0,
                 PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    }
}

// Paints in layers: background, text, caret, then the overlay of the derived class. The buffer is
// cleared first because the art is copied with transparency and would otherwise leave old text
// showing through.
template <class Traits>
void TextFieldControl<Traits>::Redraw() {
    if (frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    ClampToText();
    GumpFrame& frame = frames[0];
    frame.Clear();
    PaintBackground(ChooseBackgroundArt());

    const int32_t left = leftMargin, top = topMargin;
    // The margins count on both sides, so text and caret are clipped before they reach the border
    // of the art.
    const Rect area{left, top, width - left, height - top};
    const int32_t textY = top + Traits::TextRise(font);
    const uint16_t ink = TextInk();
    const bool focused = GetKeyboardFocus() == this;
    const String shown = ShownText();
    const size_t from = static_cast<size_t>(std::min<int32_t>(firstShown, shown.size()));
    const View visible = View(shown).substr(from);
    const String mask(visible.size(), Char('*'));
    const String caretGlyph(1, Char('_'));
    auto line = [&](int32_t lx, View what) {
        Traits::DrawLine(frame, font, ink, lx, textY, what, area);
    };
    // Measures the characters between firstShown and the caret: with firstShown 2 and caret 5 the
    // caret stands behind the third visible one. The clamp above ensures that this count isn't
    // negative.
    auto caretAfter = [&](View what) {
        const int32_t cx = left + Traits::PrefixWidth(font, caret - firstShown, what);
        Traits::DrawLine(frame, font, CaretInk(), cx, textY + Traits::kCaretDrop, caretGlyph, area);
    };
    const int32_t wrapWidth = width - 2 * left;

    if (mode == kFieldNumber) {
        if (focused) {
            line(left, visible);
            caretAfter(visible);
        } else {
            // Without the focus a number in a drop-down look is centred; with it the number starts
            // at the left margin, where caretAfter measures from.
            line(dropDownLook ? (width - Traits::LineWidth(font, visible)) / 2 : left, visible);
        }
    } else if (focused) {
        if (password) {
            line(left, mask);
            caretAfter(mask);
        } else if (multiLine) {
            Traits::DrawWrapped(frame, font, ink, left, top, visible, wrapWidth, area);
            int32_t cx = 0, cy = 0;
            Traits::WrappedCaret(font, caret - firstShown, visible, wrapWidth, cx, cy);
            Traits::DrawLine(frame, font, CaretInk(), left + cx, textY + Traits::kCaretDrop + cy,
                             caretGlyph, area);
        } else {
            line(left, visible);
            caretAfter(visible);
        }
    } else if (password) {
        line(left, mask);
    } else if (dropDownLook) {
        const int32_t textWidth = Traits::LineWidth(font, visible);
        // In a field 100 wide with margin 3, a text of 93 is centred at 3, while one of 94 is
        // drawn with an ellipsis.
        if (textWidth + 2 * left < width) {
            line((width - textWidth) / 2, visible);
        } else {
            // Takes the plain hue and top, not ink and textY, because DrawEllipsis adds the rise
            // of the font itself.
            Traits::DrawEllipsis(frame, font, hue, left, top, visible, area);
        }
        if (!disabled) {
            const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
            // The position of the arrow depends on the background: art 2445 puts it 11 pixels
            // inside the right margin and 2446 puts it 15. Any other background gets the small
            // arrow.
            if (artId == 2445 || artId == 2446) {
                DrawGump(PixelOp::CopyPixelsTransparent, kDropDownArrowArt,
                         width - left - (artId == 2445 ? 11 : 15), top + 2, dst);
            } else {
                DrawGump(PixelOp::CopyPixelsTransparent, kSmallDropDownArrowArt, width - left - 9,
                         1, dst);
            }
        }
    } else if (multiLine) {
        Traits::DrawWrapped(frame, font, ink, left, top, visible, wrapWidth, area);
    } else {
        line(left, visible);
    }
    PaintOverlay();
}

// The member bodies are defined in this source file, so other sources can link only against these
// two instantiations.
template class TextFieldControl<AsciiFieldTraits>;
template class TextFieldControl<UnicodeFieldTraits>;
