/*
 * Keeps the login flow to one message box at a time: each new box first deletes the one held in
 * the front-end pointer, then takes its place there. Both show functions end in Keep, which stores
 * the box and can hide its buttons.
 */
#include "net/login/login_boxes.h"

#include "app/language/cliloc.h"
#include "app/text/wstring.h"
#include "frontend/main_menu_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_frame.h"
#include "gump/dialogs/message_box.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/connection_loss.h"

namespace {

// Without an OK button, the box's direct button children are made invisible but remain its
// children.
CWaitingGump* Keep(CWaitingGump* box, bool okButton) {
    if (!okButton) {
        for (CGump* child = box->firstChild; child != nullptr; child = child->nextSibling) {
            if (child->IsButtonGump())
                child->visible = 0;
        }
    }
    SetFrontEndMessageBox(box);
    return box;
}

}  // namespace

void DeleteFrontEndMessageBox() {
    // Deleting a null pointer does nothing, so this may be called with no box up.
    delete GetFrontEndMessageBox();
    SetFrontEndMessageBox(nullptr);
}

CWaitingGump* ShowLoginBox(std::string_view text, CGump* owner, bool okButton, bool logoutOnOk) {
    DeleteFrontEndMessageBox();
    return Keep(ShowMessageBox(text, owner, 0, logoutOnOk), okButton);
}

CWaitingGump* ShowLoginClilocBox(uint32_t clilocId, CGump* owner, bool logoutOnOk) {
    DeleteFrontEndMessageBox();
    CWString text;
    GetClilocString(text, clilocId);
    return Keep(ShowMessageBox(text.View(), owner, 0, logoutOnOk), true);
}

void PresentGumpsNow() {
    if (HasBackBuffer())
        RenderGumps({0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
}

CGump* MainMenuOwner() {
    return GetMainMenuGump();
}
