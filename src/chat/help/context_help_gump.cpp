/*
 * Shows pages produced by the help index inside a framed window. Navigation follows one pattern: a
 * link or button pushes a page onto HelpIndex, asks ShowContext for its text and hands that to the
 * HTML view, while Back and the recent list supply their text directly. The history therefore
 * lives in HelpIndex and not in the window. g_help holds the open instance, set by the constructor
 * and cleared by the destructor. The fourth button has two roles, opening the search entry and
 * then submitting it.
 */
#include "chat/help/context_help_gump.h"

#include <algorithm>
#include <string>

#include "app/language/cliloc.h"
#include "app/text/wide_text.h"
#include "chat/help/help_index.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/art_size.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/text_field.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/unicode_font_scope.h"
#include "gump/html/html_gump.h"
#include "windows/character/bars/menu_bar_gump.h"

namespace {

constexpr int32_t kFrameArt = 2600;
constexpr int32_t kButtonArt = 2445;
constexpr int32_t kNarrowButtonArt = 2443;
constexpr int32_t kSearchArt = 3507;
constexpr uint16_t kTextHue = 902;
constexpr int32_t kLinkColour = 31;

CContextHelpGump* g_help = nullptr;

// Hue numbers start at 1 while the entries start at 0, so hue 902 reads entry 901. The hue must
// not be 0.
uint16_t HueColour(uint16_t hue) {
    return GetHueEntry(hue - 1).colours[1];
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (WCharFoldCase(text[i]) != WCharFoldCase(prefix[i])) {
            return false;
        }
    }
    return true;
}

// Leading decimal digits of the text; anything else reads as 0.
int32_t NumberIn(std::u16string_view text) {
    int64_t value = 0;
    for (const char16_t unit : text) {
        if (unit < u'0' || unit > u'9') {
            break;
        }
        // Clamping at every digit keeps the next multiplication well inside 64 bits, however long
        // the number is. "12ab" gives 12, and a number too large for the result gives INT32_MAX.
        value = std::min<int64_t>(value * 10 + (unit - u'0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

}  // namespace

CContextHelpGump* GetContextHelpGump() {
    return g_help;
}

CContextHelpGump::CContextHelpGump() {
    debugName = "Context Help";
    g_help = this;
    width = kContextHelpWidth;
    height = kContextHelpHeight;
    x = (GetScreenWidth() - width) / 2;
    y = (GetScreenHeight() - height) / 2;
    stride = width;
    // Paint draws into frame 0, so the size must be set and the frame allocated before it is
    // called.
    AllocateFrame(0, width, height);
    Paint();

    html = new CHtmlGump(this, 0, kHtmlReadOnly, 0, true);
    html->SetRect(20, 42, 362, 216);
    // The narrow art is taken once a wide button reaches 79 pixels, since 4 * 79 + 84 is 400, the
    // window's width.
    const int32_t art =
        4 * GumpArtSize(kButtonArt).w + 84 >= kContextHelpWidth ? kNarrowButtonArt : kButtonArt;
    const int32_t buttonWidth = GumpArtSize(art).w;
    // Spreads four buttons over 4 * 79 = 316 pixels with three gaps between them. A 61-pixel
    // button gives a gap of 18 * 4 / 3 = 24, and 4 * 61 + 3 * 24 is 316 again.
    const int32_t gap = (79 - buttonWidth) * 4 / 3;
    for (int32_t k = 0; k < 4; ++k) {
        auto* button = new CTextButtonGump(42 + k * (buttonWidth + gap), 260, 0, kButtonPush, 0,
                                           ForwardButtonId, art, art, 0);
        // The index serves as both the id that OnButton switches on and the offset of the label
        // string, so the order of the four labels must match the cases there.
        button->id = k;
        button->reportId = 1;
        button->SetLabelCliloc(kContextHelpFirstLabel + static_cast<uint32_t>(k));
        button->Link(this);
        buttons[k] = button;
    }
    // Leaves room for one piece of the search art to end 4 pixels before the fourth button. With
    // 61-pixel buttons and a gap of 24 that button starts at 297, and the art ends at 293.
    searchX = 3 * (gap + buttonWidth) + 38 - GumpArtSize(kSearchArt).w;
    Link(nullptr);
    SetMenuBarHelpAlert(false);
}

CContextHelpGump::~CContextHelpGump() {
    // The test keeps the destruction of one window from clearing the pointer to another made after
    // it.
    if (g_help == this) {
        g_help = nullptr;
    }
}

void CContextHelpGump::Paint() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    PaintGumpFrame({0, 0, width, height, kFrameArt, &frame, false});
    const std::u16string title = ClilocText(kContextHelpTitle, true);
    // The font is selected before the title is measured, so that the width used for centring
    // belongs to the font it is drawn in.
    const UnicodeFontScope font(0);
    const int32_t textWidth = UnicodeFont::TextWidth(title);
    UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, title, (width - textWidth) / 2, 22,
                          HueColour(kTextHue), Rect{0, 20, width, 40});
}

void CContextHelpGump::SetText(std::u16string_view text) {
    html->SetText(text, 0);
    // The colour is kept in the document, so it is set after the text has been handed over, and
    // skipped when there is no document.
    if (html->document) {
        html->document->linkColour = kLinkColour;
    }
    html->SetScrollPosition(0, 1);
    html->Redraw();
}

void CContextHelpGump::Show(std::u16string_view page) {
    SetText(page);
}

// Everything needed from the reference is read before Show replaces the page. "?RelatedTopics12"
// opens the topics related to 12, the 14 skipped units being the command itself, and "?57" opens
// topic 57. A reference with no number after its first unit counts as topic 0 and leaves the page
// and the history as they are.
void CContextHelpGump::HandleLink(std::u16string_view reference) {
    if (StartsWithNoCase(reference, u"?RelatedTopics")) {
        HelpIndex::PushPage(HelpPageKind::Related, NumberIn(reference.substr(14)), u"");
    } else if (StartsWithNoCase(reference, u"?Index")) {
        HelpIndex::PushPage(HelpPageKind::Index, 0, u"");
    } else {
        const int32_t topic = reference.empty() ? 0 : NumberIn(reference.substr(1));
        if (topic == 0) {
            return;
        }
        HelpIndex::PushPage(HelpPageKind::Topic, topic, u"");
    }
    Show(HelpIndex::ShowContext());
}

void CContextHelpGump::OnButton(int32_t id) {
    switch (id) {
        case 0:
            Show(HelpIndex::Back());
            break;
        case 1:
            HelpIndex::PushPage(HelpPageKind::Index, 0, u"");
            Show(HelpIndex::ShowContext());
            break;
        case 2:
            Show(HelpIndex::BuildRecentPage());
            break;
        case 3:
            if (searchEntry) {
                const std::u16string words(searchEntry->Text());
                // The words are copied because the entry that holds them is deleted on the next
                // line. Clearing the pointer afterwards makes the next press open a new entry.
                delete searchEntry;
                searchEntry = nullptr;
                for (int32_t k = 0; k < 3; ++k) {
                    buttons[k]->visible = 1;
                }
                HelpIndex::PushPage(HelpPageKind::Search, 0, words);
                Show(HelpIndex::ShowContext());
            } else {
                searchEntry =
                    new UnicodeInputControl(searchX, searchY, 0, kSearchArt, kSearchArt, kFieldText,
                                            kHelpSearchMaxUnits, 1, kTextHue, true, false, 0);
                searchEntry->Link(this);
                // The entry takes the place of the first three buttons; the fourth stays visible
                // because it submits the search.
                for (int32_t k = 0; k < 3; ++k) {
                    buttons[k]->visible = 0;
                }
                // The new entry is given a press and a release, as if the user had clicked it.
                searchEntry->OnLButtonDown(0, 0);
                searchEntry->OnLButtonUp(0, 0);
            }
            break;
        default:
            break;
    }
}

void CContextHelpGump::OnEnter() {
    // Without this test Enter would open the search entry when none is shown, as the button does.
    if (searchEntry) {
        OnButton(3);
    }
}

void CContextHelpGump::OnLButtonDown(int32_t px, int32_t py) {
    dragging = 1;
    dragAnchorX = px;
    dragAnchorY = py;
    BringToFront(false);
}

// The window moves by the pointer's distance from the point where it was pressed: an anchor of
// (10, 5) and a pointer at (14, 5) shift it 4 pixels right. The anchor itself stays unchanged
// during the drag.
void CContextHelpGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (dragging && movable) {
        MoveBy(px - dragAnchorX, py - dragAnchorY, true);
    }
}

void CContextHelpGump::OnLButtonUp(int32_t, int32_t) {
    dragging = 0;
    ClearCapturedGumpIf(this);
}

void CContextHelpGump::OnRButtonUp(int32_t, int32_t) {
    if (!keepOnRightClick) {
        delete this;
    }
}

// An open window keeps the page it is showing; the help index is asked for a page only when a new
// window is made.
void OpenContextHelpGump() {
    if (CContextHelpGump* open = GetContextHelpGump()) {
        open->ClampToScreen();
        open->BringToFront(false);
        return;
    }
    const std::u16string page = HelpIndex::ShowContext();
    auto* window = new CContextHelpGump();
    window->SetText(page);
}
