/*
 * Wraps a tooltip text in HTML, finds a box size by trial layouts and shows it in a child HTML
 * gump over a tiled background. The constructor's order matters: Measure sets the width and height
 * from which BuildFrame allocates the frame and SetRect places the text.
 */
#include "gump/dialogs/tooltip_gump.h"

#include <algorithm>

#include "app/settings/settings.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/gump_callbacks.h"
#include "gump/html/html_document.h"
#include "gump/html/html_gump.h"

namespace {

constexpr uint32_t kTooltipFlags = kHtmlReadOnly | kHtmlNoScrollBar | kHtmlNoFrame | kHtmlOutline;

}  // namespace

CWString TooltipHtml(const CWString& text) {
    if (text.Length() >= kTooltipPlainTextUnits) {
        return text;
    }
    const char16_t* size = g_ToolTipFont == 0 ? u"7" : g_ToolTipFont == 1 ? u"4" : u"1";
    std::u16string html = u"<CENTER><BASEFONT SIZE ";
    html += size;
    html += u">";
    html += text.View();
    html += u"</CENTER>";
    return CWString(html);
}

TooltipGump::TooltipGump(int32_t px, int32_t py, const CWString& text) {
    debugName = "normal gump";
    x = px;
    y = py;
    textWidget = new CHtmlGump(this, 0, kTooltipFlags, 0, true);
    const CWString html = TooltipHtml(text);
    textWidget->SetText(html.View(), g_ToolTipTextColor);
    Measure(html);
    BuildFrame();
    textWidget->SetRect(2, 2, width - 4, height - 4);
    Link(nullptr);
}

void TooltipGump::Measure(const CWString& text) {
    // This scratch document takes the same text, flags and colour as the widget, so its
    // measurements apply to what is shown.
    CHtmlDocument document(text.View(), kTooltipFlags, g_ToolTipTextColor);
    int32_t trial = 65, w = 0, h = 0;
    document.Measure(trial, w, h);
    // The whole-number division widens the box until the trial width is at least twice the height:
    // at height 40, 65 / 40 is 1 and 81 / 40 is 2, which stops. A height of 0 ends the loop before
    // it can divide.
    while (h != 0 && trial / h <= 1 && trial < kTooltipMaxTrialWidth) {
        trial += 16;
        document.Measure(trial, w, h);
    }
    innerWidth = w + 6;
    innerHeight = std::min(h + 2, kTooltipMaxHeight);
    width = innerWidth;
    height = innerHeight;
}

void TooltipGump::BuildFrame() {
    stride = width;
    AllocateFrame(0, width, height);
    TileGumpArtRect(textLeft, textTop, width, height, kTooltipBackgroundArt, frames[0], true);
}

void TooltipGump::OnLButtonDown(int32_t, int32_t) {
    RaiseGumpOnClick(this);
}

void TooltipGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

void TooltipGump::OnMouseLeave() {
    OnCloseGump(this);
}
