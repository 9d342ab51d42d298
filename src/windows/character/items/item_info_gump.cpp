/*
 * Builds the information popup in stages: it is created and linked in front of the item's overhead
 * texts, filled with the owner and attributes, then laid out once. Creation knows the anchor but
 * not the size, so the popup has no frame until Layout has composed and measured the text. Layout
 * also writes both lines to the journal and moves the popup up and left from its anchor.
 * RenderText can run again later on the same frame, using the widths Layout stored.
 */
#include "windows/character/items/item_info_gump.h"

#include <algorithm>
#include <string>

#include "app/language/cliloc.h"
#include "app/settings/settings.h"
#include "app/text/wide_text.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gfx/text/unicode_text.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "gump/core/unicode_font_scope.h"
#include "platform/clock.h"
#include "windows/world/overlays/text_outline.h"
#include "world/objects/item.h"
#include "world/speech/journal.h"

namespace {

constexpr uint32_t kClilocOwnerPrefix = 1037009;
constexpr uint32_t kClilocWithheld = 1038000;
// The body line starts this far down; the whole text block is this tall plus the body.
constexpr int32_t kBodyTop = 18;
constexpr int32_t kTitleBlockHeight = 36;
constexpr uint16_t kOutlineColour = 1;

// The open window of the container the item lies in, when the item lies in one; `inside` tells
// whether it does.
CGump* ContainerWindowOf(const CItem* item, bool& inside) {
    // An item worn by a mobile counts as lying in the open, so its popup is placed by the item
    // itself. A holder that is neither mobile nor container gives inside with no window, and then
    // no popup is made.
    const CItem* holder = item->container;
    inside = holder && !holder->IsMobile();
    if (!inside || !holder->IsContainer()) {
        return nullptr;
    }
    return static_cast<const CContainerItem*>(holder)->containerGump;
}

std::u16string Decimal(uint16_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

}  // namespace

CItemInfoGump* CreateItemInfoGump(uint32_t titleCliloc, CItem* item) {
    if (!item) {
        return nullptr;
    }
    bool inside = false;
    CGump* window = ContainerWindowOf(item, inside);
    if (inside && !window) {
        return nullptr;
    }
    return new CItemInfoGump(titleCliloc, item, window);
}

CItemInfoGump::CItemInfoGump(uint32_t titleCliloc, CItem* item, CGump* containerWindow) {
    debugName = "item info gump";
    expires = 1;
    currentFrame = -1;
    title = ClilocText(titleCliloc, true);
    hue = kItemInfoHue;

    // The earlier popup goes before the head of the chain is read below, or the new one could link
    // to a deleted neighbour. The loop must stop after the delete, since t can no longer be
    // followed.
    for (CBarkGump* t = item->overheadText; t; t = t->chainNext) {
        if (t->IsItemInfoGump()) {
            delete t;
            break;
        }
    }
    ownerObject = item;
    owner = item;
    chainNext = item->overheadText;
    if (chainNext) {
        chainNext->chainPrev = this;
    }
    item->overheadText = this;

    if (containerWindow) {
        containerWindow->GetScreenPosition(anchorX, anchorY);
        anchorX += containerWindow->dragAnchorX;
        anchorY += containerWindow->dragAnchorY;
    } else {
        // Centres on the item in view coordinates: left 100, right 144 and a scroll of 50 give 72.
        anchorX = (item->left + item->right) / 2 - GetScrollX();
        anchorY = item->top - GetScrollY() + 4;
    }
    x = desiredX = anchorX;
    y = desiredY = anchorY;
    Stack();

    startTick = platform::GetTickCount();
    // The setting is a percentage of 4000: 100 gives 4000, 50 gives 2000, and a negative value
    // counts as 0.
    lifetime = static_cast<uint32_t>(std::max(0, g_BarkTimeModifier)) * 4000u / 100u;
    Link(nullptr);
}

void CItemInfoGump::SetOwnerText(std::string_view ownerName) {
    ownerText.assign(ownerName.substr(0, kMaxItemInfoOwnerText));
    ownerTextSet = 1;
}

void CItemInfoGump::AddProperty(uint32_t cliloc, uint16_t value) {
    if (count >= static_cast<int32_t>(kMaxItemInfoProperties)) {
        return;
    }
    // Both arrays share one index, so an identifier and its value stay paired. An eleventh pair is
    // dropped without notice.
    attributeIds[count] = cliloc;
    attributeValues[count] = value;
    ++count;
}

// An attribute with value 5 followed by one without a value gives "[first: 5/second]". An empty
// list gets no brackets, but a withheld one does, even with no attributes stored.
void CItemInfoGump::ComposeBody() {
    body.clear();
    if (!ownerText.empty()) {
        body += ClilocText(kClilocOwnerPrefix, true) + u" " + AsciiToWide(ownerText) + u" ";
    }
    if (count == 0 && listShown) {
        return;
    }
    body += u"[";
    if (!listShown) {
        body += ClilocText(kClilocWithheld, true);
    } else {
        for (int32_t i = 0; i < count; ++i) {
            if (i > 0) {
                body += u"/";
            }
            body += ClilocText(attributeIds[i], true);
            if (attributeValues[i] != kItemInfoNoValue) {
                body += u": " + Decimal(attributeValues[i]);
            }
        }
    }
    body += u"]";
}

void CItemInfoGump::Layout() {
    // Measuring must use the font the text is drawn in; RenderText selects the same one for itself
    // because it can be called alone.
    UnicodeFontScope scope(g_BarkFontNumber);
    ComposeBody();
    int32_t titleHeight = 0, bodyHeight = 0, third = 0;
    UnicodeFont::MeasureText(title, titleWidth, titleHeight, third);
    UnicodeFont::MeasureText(body, bodyWidth, bodyHeight, third);
    // The popup is never wider than the game view, however long the server's text.
    const int32_t w = std::min(std::max(titleWidth, bodyWidth) + 4, std::max(1, GetScreenWidth()));
    // A body 16 high gives 52: it starts at row 18 and leaves 18 rows free under it.
    const int32_t h = kTitleBlockHeight + bodyHeight;

    frames.assign(1, GumpFrame{});
    currentFrame = 0;
    width = w;
    height = h;
    AllocateFrame(0, w, h);

    Journal::AddWide(title, kItemInfoHue);
    Journal::AddWide(body, kItemInfoHue);
    Journal::ResetPrefix();

    RenderText(hue);

    // The shifts are relative, so a second call would move the popup again. Anchored at 300, 200
    // with a size of 120 by 52, it lands at 240, 148, its lower edge on the anchor.
    desiredX -= w / 2;
    x = desiredX;
    desiredY -= h;
    y = desiredY;
}

void CItemInfoGump::RenderText(uint16_t) {
    GumpFrame* frame = GetCurrentFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    frame->Clear();
    UnicodeFontScope scope(g_BarkFontNumber);
    const Rect clip{0, 0, frame->width, frame->height};
    // Hues count from 1 and the table from 0, so hue 1153 reads entry 1152.
    const uint16_t titleColour = GetHueEntry(kItemInfoHue - 1).colours[30];
    UnicodeFont::DrawText(frame->pixels.data(), frame->pitch, title,
                          frame->width / 2 - titleWidth / 2, 0, titleColour, clip);
    // Colour escapes are switched on for the body alone and off again at once, because the switch
    // outlives this call and would affect text drawn later.
    SetTextColourEscapes(true);
    UnicodeFont::DrawText(frame->pixels.data(), frame->pitch, body,
                          frame->width / 2 - bodyWidth / 2, kBodyTop,
                          g_Use565 ? uint16_t{0xFFFF} : uint16_t{0x7FFF}, clip);
    SetTextColourEscapes(false);
    AddTextOutline(frame->pixels.data(), frame->pitch, frame->height, kOutlineColour);
}
