/*
 * Builds a small modal-looking prompt and delivers its result from the destructor, not from the
 * button or key handlers. A dialog counts as cancelled from the start; OK or Enter clears that
 * mark and then deletes the dialog, so any other way of deleting it reports a cancel. Keys go to
 * activeEntry, which the constructor sets to the first entry and a mouse press can switch to the
 * second. The window pointer given at construction becomes the parent, and the destructor uses it
 * to decide who receives the text.
 */
#include "chat/conference/chat_window_gump.h"

#include "app/settings/settings.h"
#include "chat/conference/chat_gump.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/art_size.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/tiled_art_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"

namespace {

constexpr int32_t kEdgeArt = 2700;
constexpr int32_t kSideArt = 2701;
constexpr int32_t kCancelArt = 2708;
constexpr int32_t kOkArt = 2714;
constexpr int32_t kRowHeight = 18;
constexpr int32_t kPromptColour = 0x7C1F;
constexpr int32_t kLabelColour = 0x7FE0;
constexpr int32_t kEntryColour = 0x7FFF;

CTextPaneControl* MakePane(CGump* dialog, std::u16string_view text, int32_t colour) {
    auto* pane = new CTextPaneControl(dialog, true, false, 1, 0, g_ChatColorDialogBackground);
    pane->AddLine(text, colour, colour, -1, -1, "");
    return pane;
}

}  // namespace

CChatWindowGump::CChatWindowGump(CGump* window, int32_t dialogKind, std::u16string_view promptText,
                                 std::u16string_view label,
                                 std::optional<std::u16string_view> second)
    : kind(dialogKind) {
    debugName = "chat window gump";
    const int32_t H = GumpArtSize(kEdgeArt).h, W = GumpArtSize(kSideArt).w;
    const bool two = second.has_value();
    // The seventh strip exists only with a second entry; strips[6] stays null otherwise and must
    // not be touched.
    for (int32_t i = 0; i < (two ? 7 : 6); ++i) {
        strips[i] = new CTiledArtControl(this);
    }
    cancelButton =
        new CButtonGump(0, 0, 0, kButtonPush, 0, ForwardButtonId, kCancelArt, kCancelArt + 1, 0);
    okButton = new CButtonGump(0, 0, 0, kButtonPush, 0, ForwardButtonId, kOkArt, kOkArt + 1, 0);
    // OnButton tells the two apart by these ids: 1 confirms, and any other id leaves the dialog
    // cancelled.
    cancelButton->id = 0;
    okButton->id = 1;
    cancelButton->reportId = okButton->reportId = 1;
    cancelButton->Link(this);
    okButton->Link(this);
    prompt = MakePane(this, u"", kPromptColour);
    width = kChatDialogWidth;
    // The pane gets its width before the prompt text is added, because the height read back below
    // feeds the whole layout. The one-row height is provisional and is replaced once promptHeight
    // is known.
    prompt->SetRect(W, H, kChatDialogWidth - 2 * W, kRowHeight);
    prompt->Clear();
    prompt->AddLine(promptText, kPromptColour, kPromptColour, -1, -1, "");
    const int32_t promptHeight = prompt->GetLastLineHeight();
    firstLabel = MakePane(this, label, kLabelColour);
    firstEntry = MakePane(this, u"", kEntryColour);
    if (two) {
        secondLabel = MakePane(this, *second, kLabelColour);
        secondEntry = MakePane(this, u"", kEntryColour);
    }
    // The four H cover the top and bottom edges, the strip under the prompt and the strip under
    // the entry row. With a prompt of 18, a button of 20 and H of 4, one entry gives 18 + 20 + 16
    // + 18 = 72, and a second adds a strip and a row for 94.
    height = promptHeight + okButton->height + 4 * H + kRowHeight + (two ? H + kRowHeight : 0);

    const int32_t w = width, h = height;
    prompt->SetRect(W, H, w - 2 * W, promptHeight);
    const int32_t rowY = promptHeight + 2 * H;
    const int32_t labelWidth = firstLabel->TextWidthInPaneFont(label) + 4;
    firstLabel->SetRect(W, rowY, labelWidth, kRowHeight);
    firstEntry->SetRect(W + labelWidth, rowY, w - 2 * W - labelWidth, kRowHeight);
    strips[0]->SetTiled(false, kEdgeArt, 0, 0, w);
    strips[1]->SetTiled(false, kEdgeArt, 0, h - H, w);
    strips[2]->SetTiled(true, kSideArt, 0, H, h - 2 * H);
    strips[3]->SetTiled(true, kSideArt, w - W, H, h - 2 * H);
    strips[4]->SetTiled(false, kEdgeArt, W, promptHeight + H, w - 2 * W);
    strips[5]->SetTiled(false, kEdgeArt, W, rowY + kRowHeight, w - 2 * W);
    if (two) {
        // This row is placed from the bottom up, yet it must meet the first row's strip. In the
        // 94-high example secondY is 94 - 8 - 20 - 18 = 48, and the first row, at 26, ends at 44
        // with its strip filling 44 to 48.
        const int32_t secondY = h - 2 * H - okButton->height - kRowHeight;
        const int32_t secondWidth = secondLabel->TextWidthInPaneFont(*second) + 4;
        secondLabel->SetRect(W, secondY, secondWidth, kRowHeight);
        secondEntry->SetRect(W + secondWidth, secondY, w - 2 * W - secondWidth, kRowHeight);
        strips[6]->SetTiled(false, kEdgeArt, W, h - 2 * H - okButton->height, w - 2 * W);
    }
    cancelButton->x = w - W - cancelButton->width;
    cancelButton->y = h - cancelButton->height - H;
    // OK is placed from the cancel button, so cancel's position has to be set first.
    okButton->x = cancelButton->x - okButton->width;
    okButton->y = cancelButton->y;

    if (window) {
        x = (window->width - w) / 2;
        y = (window->height - h) / 2;
    } else {
        // Without a window the dialog is centred on a 640 by 480 area.
        x = 320 - w / 2;
        y = 240 - h / 2;
    }
    Link(window);
    activeEntry = firstEntry;
    SetKeyboardFocus(this);
    firstEntry->caret = 0;
    firstEntry->Redraw();
}

// The entries are still readable here, which is why the result can be reported this late. A null
// second text tells the window that the dialog had one entry. A top-level dialog sends its request
// only when it was confirmed and a connection exists; with a parent that is not a control gump
// nothing is reported.
CChatWindowGump::~CChatWindowGump() {
    if (parent && parent->IsControlGump()) {
        auto* window = static_cast<CControlGump*>(parent);
        if (cancelled) {
            window->OnDialogCancelled(this);
        } else {
            const std::u16string first(firstEntry->GetEditText());
            if (secondEntry) {
                const std::u16string_view second = secondEntry->GetEditText();
                window->OnDialogDone(this, first, &second);
            } else {
                window->OnDialogDone(this, first, nullptr);
            }
        }
    } else if (!parent && !cancelled && IsConnected()) {
        SendOpenChatRequest(firstEntry->GetEditText());
    }
}

void CChatWindowGump::OnButton(int32_t id) {
    if (id == 1) {
        cancelled = 0;
    }
    // The destructor reads cancelled, so the mark must be cleared before this, and no member may
    // be used after it.
    delete this;
}

bool CChatWindowGump::OnChildSubmit(std::u16string_view, CGump*) {
    // This can run inside activeEntry->OnKey, so it just sets a flag. Deleting the dialog here
    // would pull the entry away while its own method is still running.
    confirmed_ = true;
    return false;
}

void CChatWindowGump::OnKey(uint32_t key) {
    if (!activeEntry) {
        return;
    }
    activeEntry->OnKey(key);
    // Checked only after the entry has returned from the key.
    if (confirmed_) {
        cancelled = 0;
        delete this;
    }
}

void CChatWindowGump::OnLButtonDown(int32_t, int32_t py) {
    SetKeyboardFocus(this);
    if (activeEntry) {
        activeEntry->caret = -1;
        activeEntry->Redraw();
    }
    // Everything from the first entry's bottom edge down selects the second entry: with y 26 and
    // height 18, a press at 43 picks the first and one at 44 the second. A dialog with one entry
    // picks that entry wherever it is pressed.
    activeEntry =
        secondEntry && py >= firstEntry->y + firstEntry->height ? secondEntry : firstEntry;
    activeEntry->caret = static_cast<int32_t>(activeEntry->GetEditText().size());
    activeEntry->Redraw();
}

// Takes away just the caret; activeEntry is kept.
void CChatWindowGump::OnFocusLost() {
    if (activeEntry) {
        activeEntry->caret = -1;
        activeEntry->Redraw();
    }
}
