/*
 * Implements the confirmation box, the message box and the description editor. Each constructor
 * fills in its text, fields and buttons and then calls Open, which lays them out. OK reports the
 * result code to the parent through OnNotify, and the answer decides whether the dialog deletes
 * itself; Cancel deletes it without a report.
 */
#include "chat/messenger/messenger_dialogs.h"

#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "gump/html/html_gump.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr uint32_t kEntryFlags = 134;
constexpr uint32_t kDescriptionFlags = 309;

}  // namespace

CMessengerListPickerGump::CMessengerListPickerGump(CGump* owner, int32_t px, int32_t py, int32_t w,
                                                   int32_t h, int32_t code,
                                                   std::u16string_view message, bool withEntry)
    : CMessengerGump(withEntry ? 1 : 0), resultCode(code) {
    debugName = "messenger confirmation gump";
    text = Field(message);
    if (withEntry)
        textEntry = new CHtmlGump(this, 0, kEntryFlags, 0, true);
    AddButton(kMessengerOk, 1);
    AddButton(kMessengerCancel, 5);
    minWidth = 150;
    minHeight = 100;
    Open(px, py, w, h, owner);
}

CMessengerListPickerGump::~CMessengerListPickerGump() {
    // The mahjong board holds a pointer to its confirmation box, which would dangle after any way
    // of closing. The comparison leaves the pointer alone if it names another box by now.
    if (parent && parent->IsMahjongBoardGump()) {
        auto* board = static_cast<CMahjongBoardGump*>(parent);
        if (board->confirmation == this) {
            board->confirmation = nullptr;
        }
    }
}

void CMessengerListPickerGump::OnButton(int32_t id) {
    if (id == kMessengerOk) {
        if (parent) {
            // A parent that answers false has dealt with the box (and may have destroyed it).
            if (parent->OnNotify(resultCode, 0, 0))
                delete this;
            // After a false answer this object may be gone, so no member is touched from here on.
            return;
        }
        if (resultCode == kGMChatRequestCode)
            OpenGMChatGump();
        delete this;
    } else if (id == kMessengerCancel) {
        delete this;
    }
}

CMessengerChoiceGump::CMessengerChoiceGump(CGump* owner, int32_t px, int32_t py, int32_t w,
                                           int32_t h, int32_t code, std::u16string_view message)
    : CMessengerGump(0), resultCode(code) {
    debugName = "messenger message gump";
    text = Field(message);
    // Place 2 centres the single button.
    AddButton(kMessengerOk, 2);
    minWidth = 150;
    minHeight = 100;
    Open(px, py, w, h, owner);
}

void CMessengerChoiceGump::OnButton(int32_t id) {
    if (id != kMessengerOk)
        return;
    // Without a parent there is nobody to ask and the box simply closes. After a false answer
    // `this` may no longer exist.
    if (parent && !parent->OnNotify(resultCode, 0, 0))
        return;
    delete this;
}

CEditDescriptionGump::CEditDescriptionGump(CGump* owner, int32_t px, int32_t py, int32_t w,
                                           int32_t h, int32_t code, std::u16string_view name,
                                           std::u16string_view description)
    : CMessengerGump(0), resultCode(code) {
    debugName = "edit description gump";
    title = u"Edit Description";
    titleCentred = true;
    // The name is painted as fixed text; the description goes into the editable field, which
    // bodyBelowField moves down to make room for it.
    text = Field(name);
    bodyBelowField = true;
    bodyField = new CHtmlGump(this, 0, kDescriptionFlags, 0, true);
    bodyField->SetText(Field(description), 1);
    AddButton(kMessengerOk, 1);
    AddButton(kMessengerCancel, 5);
    minWidth = 150;
    minHeight = 75;
    Open(px, py, w, h, owner);
}

void CEditDescriptionGump::OnButton(int32_t id) {
    if (id == kMessengerOk) {
        // Copied before OnNotify, because the parent reads it during that call. On Cancel it stays
        // empty.
        editedText.assign(bodyField->EditText());
        if (parent && !parent->OnNotify(resultCode, 0, 0))
            return;
        delete this;
    } else if (id == kMessengerCancel) {
        delete this;
    }
}

void AskGMChatSession() {
    constexpr int32_t kWidth = 150, kHeight = 100;
    // The whole screen serves when there is no world view.
    Rect view{0, 0, GetScreenWidth(), GetScreenHeight()};
    if (CGump* world = GetWorldViewGump())
        view = world->GetScreenRect();
    // Centred by the sum of the edges: for a view from 0 to 640 the left is (640 - 150) / 2 = 245.
    // The size equals the box's minimum, so Open does not enlarge it and the centring holds. The
    // null parent makes OK take the result-code branch.
    new CMessengerListPickerGump(nullptr, (view.left + view.right - kWidth) / 2,
                                 (view.top + view.bottom - kHeight) / 2, kWidth, kHeight,
                                 kGMChatRequestCode, u"A GM is requesting a chat session.", false);
}
