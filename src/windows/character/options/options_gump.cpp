/*
 * Runs the options window as one painted frame with child controls linked over it. The constructor
 * turns table entries into items, adds the buttons, the built pages and the scroll bar, and then
 * selects page 0. Page changes, scrolling, resets and picked hues go through LayoutPage, which
 * repaints frame 0 from currentPage and scrollOffset; Draw only copies that frame and draws the
 * children. Painting and press handling both take their rows from ShownItems, so a row is hit
 * where it was painted. Edits stay in the items until ApplyAll.
 */
#include "windows/character/options/options_gump.h"

#include <algorithm>

#include "app/language/language.h"
#include "app/language/string_table.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/display_colour.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "windows/character/options/macro_page.h"
#include "windows/character/options/option_items.h"
#include "windows/character/pickers/hue_gump.h"

namespace {

COptionsGump* g_options = nullptr;

constexpr int32_t kFrameArt = 2600;
constexpr int32_t kBottomRow = 405;
constexpr int32_t kScrollArts[] = {255, 256, 257};

struct BottomButton {
    int32_t x, art, pressedArt, hoverArt, id;
};
constexpr BottomButton kBottomButtons[] = {
    {164, 243, 241, 242, OptionsButton::Cancel},
    {258, 239, 240, 238, OptionsButton::Apply},
    {356, 246, 244, 245, OptionsButton::Default},
    {453, 249, 248, 247, OptionsButton::Okay},
};

// The tab arts of each page: shown, not shown; page 2 has none.
constexpr int32_t kTabArts[kOptionPageCount][2] = {
    {217, 218}, {219, 220}, {0, 0},     {223, 224}, {236, 237},
    {225, 226}, {227, 228}, {229, 230}, {231, 232}, {234, 235},
};

bool AnyArt(std::span<const int32_t> arts) {
    return std::any_of(arts.begin(), arts.end(), [](int32_t art) {
        return GetGumpArtImage(static_cast<uint32_t>(art)).IsPresent();
    });
}

}  // namespace

COptionsGump::COptionsGump(const CStringTable* table) {
    debugName = "OptionsGump";
    g_options = this;
    if (table) {
        OptionsTable parsed = ParseOptionsTable(*table);
        restartMessage = std::move(parsed.restartMessage);
        tabTitles = std::move(parsed.titles);
        tabDescriptions = std::move(parsed.descriptions);
        items.reserve(32);
        for (const OptionEntry& entry : parsed.entries) {
            // An entry for which no item is made is dropped, so the rows after it close up instead
            // of leaving a gap.
            if (std::unique_ptr<COptionItem> item = MakeOptionItem(entry, this)) {
                items.push_back(std::move(item));
            }
        }
    }
    width = GumpArtWidth(203) + GumpArtWidth(202) + 555;
    height = 480;
    // Centred, but never at a negative position, so a screen smaller than the window still shows
    // its top left corner. On a screen 768 high, y is (768 - 480) / 2 = 144.
    x = minimizedX = std::max(0, (GetScreenWidth() - width) / 2);
    y = minimizedY = std::max(0, (GetScreenHeight() - height) / 2);
    AllocateFrame(0, width, height);

    for (const BottomButton& b : kBottomButtons) {
        auto* button = new CButtonGump(b.x, kBottomRow, 0, kButtonPush, 0, ForwardButtonId, b.art,
                                       b.pressedArt, 0);
        button->hoverArt = b.hoverArt;
        button->id = b.id;
        button->reportId = 1;
        button->Link(this);
    }
    BuildFilterPage();
    CreateMacroPage(*this);
    // With none of the three arts present scrollBar stays null; SetScrollThumb allows for that,
    // and the wheel still scrolls the page.
    if (AnyArt(kScrollArts)) {
        scrollBar = new CScrollBarGump(this, this);
        scrollBar->SetRect(565, 45, 360);
    }
    // currentPage is still -1 here, so page 0 is not taken for the page already shown. This comes
    // last because it sets the bar's thumb and paints into the frame allocated above.
    SelectPage(0);
}

COptionsGump::~COptionsGump() {
    FreeMacroPage(*this);
    // The item and the picker are forgotten and reporting is switched off before the delete, so
    // even a late TakePickedHue would change no item and repaint nothing in a window being
    // destroyed.
    hueItem = nullptr;
    if (CHueGump* picker = huePicker) {
        huePicker = nullptr;
        picker->reportToOptions = 0;
        delete picker;
    }
    // A window made later may have taken over the pointer; only the window it still names clears
    // it.
    if (g_options == this) {
        g_options = nullptr;
    }
}

// The pointers are borrowed from items and stay valid only as long as the window keeps those
// items.
std::vector<COptionItem*> COptionsGump::PageItems(int32_t pageNumber) const {
    std::vector<COptionItem*> out;
    for (const auto& item : items) {
        if (item->tab == pageNumber) {
            out.push_back(item.get());
        }
    }
    return out;
}

// Stacks whole rows from the item at scrollOffset, which counts items, not pixels. With rows 100
// high the tops are 104 and 204; a third would end at 404, past 400, and is left out. A row ending
// exactly at 400 still shows. The first row that does not fit ends the list, even if a later one
// is shorter.
std::vector<COptionsGump::ShownItem> COptionsGump::ShownItems() const {
    std::vector<ShownItem> shown;
    const std::vector<COptionItem*> pageItems = PageItems(currentPage);
    int32_t top = kOptionsItemsTop;
    for (size_t i = static_cast<size_t>(std::max(0, scrollOffset)); i < pageItems.size(); ++i) {
        const int32_t h = pageItems[i]->GetHeight();
        if (top + h > kOptionsItemsBottom) {
            break;
        }
        shown.push_back({pageItems[i], top, h});
        top += h;
    }
    return shown;
}

// Pages 0 to 4 stand in the left column and the rest in the right, 66 pixels apart. Page 7 is
// third on the right: x is windowWidth - 57 and y is 45 + 66 * 2 = 177.
void COptionsGump::TabPlace(int32_t pageNumber, int32_t windowWidth, int32_t& tx, int32_t& ty) {
    const bool left = pageNumber < 5;
    tx = left ? 10 : windowWidth - 57;
    ty = 45 + 66 * (left ? pageNumber : pageNumber - 5);
}

// The page number is not checked, so it must lie within kTabArts. A result of 0 means no tab,
// which painting and press handling both skip.
int32_t COptionsGump::TabArt(int32_t pageNumber) const {
    return kTabArts[pageNumber][pageNumber == currentPage ? 0 : 1];
}

void COptionsGump::LayoutPage() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    PaintGumpFrame({50, 0, 550, 450, kFrameArt, &frame, true});
    const PixelBuffer target{frame.pixels.data(), frame.pitch, frame.height};
    for (int32_t i = 0; i < kOptionPageCount; ++i) {
        if (const int32_t art = TabArt(i)) {
            int32_t tx, ty;
            TabPlace(i, width, tx, ty);
            DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), tx, ty, target);
        }
    }
    // -1 must not reach the title and description arrays below.
    if (currentPage < 0) {
        return;
    }
    const Rect clip{0, 0, frame.width, frame.height};
    {
        // This text state ends with the block, before the items draw, so an item cannot rely on
        // it.
        OptionTextScope text;
        const std::u16string& title = tabTitles[currentPage];
        const uint16_t ink = ToDisplayColour(kOptionTextColour);
        UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, title,
                              (width - UnicodeFont::TextWidth(title)) / 2, 20, ink, clip);
        UnicodeFont::DrawWrapped(frame.pixels.data(), std::max(1, width - 150), frame.pitch,
                                 tabDescriptions[currentPage], 70, 50, ink, clip, false);
    }
    for (const ShownItem& shown : ShownItems()) {
        shown.item->Draw(frame, shown.top, clip);
    }
}

void COptionsGump::SetScrollThumb() {
    if (scrollBar) {
        scrollBar->SetPosition(scrollOffset, scrollMaximum);
    }
}

void COptionsGump::SelectPage(int32_t pageNumber) {
    if (pageNumber == currentPage || pageNumber < 0 || pageNumber >= kOptionPageCount) {
        return;
    }
    // page is the tag Draw filters children by, separate from currentPage. Setting it to 0 leaves
    // only untagged children showing, whichever tag the built page had last set.
    if (currentPage == kOptionsMacroPage || currentPage == kOptionsFilterPage) {
        page = 0;
    }
    currentPage = pageNumber;
    scrollOffset = 0;
    const bool built = pageNumber == kOptionsMacroPage || pageNumber == kOptionsFilterPage;
    // The last item can be scrolled up to the top row: 12 items give offsets 0 to 11. An empty
    // page gives 0 rather than -1, which keeps the clamps on scrollOffset valid.
    scrollMaximum =
        built ? 0 : std::max<int32_t>(0, static_cast<int32_t>(PageItems(pageNumber).size()) - 1);
    SetScrollThumb();
    LayoutPage();
    if (built) {
        page = static_cast<uint8_t>(pageNumber);
    }
}

void COptionsGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    const GumpFrame* frame = GetCurrentFrame();
    if (frame && frame->HasPixels()) {
        int32_t sx, sy;
        GetScreenPosition(sx, sy);
        BlitToBackBuffer(PixelOp::CopyPixelsTransparent, frame->pixels.data(), frame->pitch,
                         std::min<int32_t>(width, frame->width),
                         std::min<int32_t>(height, frame->height), sx, sy, clip);
    }
    GumpListCursor cursor(GumpListCursor::Direction::TowardsFront);
    // Walks from the last child to the first, so the first child is painted last and lies on top.
    // The next sibling is read before the child draws.
    for (CGump* c = lastChild; c; c = cursor.next) {
        cursor.next = c->prevSibling;
        if (c->page == 0 || c->page == page) {
            c->Draw(clip);
        }
    }
}

void COptionsGump::OnLButtonDown(int32_t px, int32_t py) {
    // While the picker is open the window ignores presses. buttonDown stays unset, so no drag
    // starts either.
    if (huePicker) {
        huePicker->ClampToScreen();
        return;
    }
    buttonDown = 1;
    pressX = dragAnchorX = px;
    pressY = dragAnchorY = py;
    BringToFront(false);
    for (int32_t i = 0; i < kOptionPageCount; ++i) {
        const int32_t art = TabArt(i);
        if (!art) {
            continue;
        }
        int32_t tx, ty;
        TabPlace(i, width, tx, ty);
        const GumpArtImage image = GetGumpArtImage(static_cast<uint32_t>(art));
        // The rectangle is tested first, then the art's own pixel, so a press on an empty part of
        // the tab picture does not select the page.
        if (px >= tx && py >= ty && px < tx + image.Width() && py < ty + image.Height() &&
            GumpPixelHit(image, px - tx, py - ty) != 0) {
            SelectPage(i);
            return;
        }
    }
    for (const ShownItem& shown : ShownItems()) {
        if (py >= shown.top && py < shown.top + shown.height) {
            // The item may lay the page out again; its row stays where it was.
            if (shown.item->OnClick(px, py, shown.top)) {
                // Until the button is released, moves go to this item with the row top stored
                // here, even when the pointer leaves the row. If the item declines, moves drag the
                // window instead.
                capturedItem = shown.item;
                capturedItemTop = shown.top;
            }
            return;
        }
    }
}

void COptionsGump::OnLButtonUp(int32_t, int32_t) {
    buttonDown = 0;
    capturedItem = nullptr;
    ClearCapturedGumpIf(this);
}

void COptionsGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

void COptionsGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    // Positive notches scroll towards the start: offset 3 with one notch becomes 2. On a page with
    // scrollMaximum 0 the offset stays 0.
    scrollOffset = std::clamp(scrollOffset - notches, 0, scrollMaximum);
    SetScrollThumb();
    LayoutPage();
}

void COptionsGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonDown) {
        return;
    }
    if (capturedItem) {
        capturedItem->OnClick(px, py, capturedItemTop);
    } else {
        DragGumpByMouse(this, true, px, py);
    }
}

void COptionsGump::ScrollByLine(int32_t down, CScrollBarGump*) {
    if (down) {
        scrollOffset = std::min(scrollOffset + 1, scrollMaximum);
    } else {
        scrollOffset = std::max(scrollOffset - 1, 0);
    }
    SetScrollThumb();
    LayoutPage();
}

void COptionsGump::OnScrollPosition(int32_t position, int32_t range, CScrollBarGump*) {
    // A bar without range has nothing to scroll.
    if (range <= 0 || position == scrollOffset) {
        return;
    }
    // The bar's position is scaled from its own range to item offsets, then clamped. The thumb is
    // not set again, as the report came from the bar.
    scrollOffset = std::clamp(static_cast<int32_t>(ThumbShare(position, range, scrollMaximum)), 0,
                              scrollMaximum);
    LayoutPage();
}

void COptionsGump::OnChildChanged(CGump* child) {
    MacroPageChanged(*this, child);
}

void COptionsGump::OnButton(int32_t id) {
    switch (id) {
        case OptionsButton::Cancel:
            // The window is gone after this, so nothing may touch a member before returning.
            delete this;
            return;
        case OptionsButton::Okay:
            ApplyAll();
            delete this;
            return;
        case OptionsButton::Apply:
            ApplyAll();
            return;
        case OptionsButton::Default:
            ResetPage();
            return;
        default:
            break;
    }
    // This range test relies on the filter page's ids being consecutive, 2 to 7. Ids outside it
    // that the switch did not take go to the macro page.
    if (id >= OptionsButton::UnlockWords && id <= OptionsButton::PasswordSwitch) {
        FilterButton(id);
    } else {
        MacroPageButton(*this, id);
    }
}

void COptionsGump::ResetPage() {
    bool any = false;
    for (COptionItem* item : PageItems(currentPage)) {
        // The reset stands left of the || so that it runs for each item; the other way round, the
        // first change would skip the rest.
        any = item->ResetToDefault() || any;
    }
    if (any) {
        changed = 1;
        LayoutPage();
    }
    // The word list is not an option item, so it is reset separately, whether or not an item
    // changed.
    if (currentPage == kOptionsFilterPage) {
        ResetFilterWords();
    }
}

void COptionsGump::OpenHuePicker(COptionColor* item) {
    // One picker at a time: a second request is dropped, and hueItem keeps naming the item the
    // open picker belongs to.
    if (huePicker) {
        return;
    }
    auto* picker = new CHueGump(100, 100, 120, 1, "", 3);
    picker->textPreview = 0;
    picker->itemPreview = 1;
    picker->graphic = 4011;
    picker->reportToOptions = 1;
    picker->Link(nullptr);
    picker->Layout();
    huePicker = picker;
    hueItem = item;
}

void COptionsGump::TakePickedHue(int32_t hue) {
    COptionColor* item = hueItem;
    // Forgetting the picker lets the window take presses again. This happens for -1 as well, which
    // leaves the item's value alone.
    huePicker = nullptr;
    hueItem = nullptr;
    if (item && hue != -1 && item->TakeHue(hue)) {
        LayoutPage();
    }
}

COptionsGump* OpenOptionsGump() {
    return new COptionsGump(
        GetStringTable("options", GetLanguageCode(), "options", false, false, false));
}

COptionsGump* GetOptionsGump() {
    return g_options;
}

void OnOptionHuePicked(int32_t hue) {
    // A hue reported when no options window exists is dropped.
    if (g_options) {
        g_options->TakePickedHue(hue);
    }
}
