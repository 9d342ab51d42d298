#include "gump/controls/control_gump.h"

#include "gump/core/gump_system.h"
#include "gump/core/gump_text.h"

CControlGump* ControlParent(const CGump* gump) {
    CGump* p = gump->parent;
    // The GM chat window and its controls are built like the family without being members.
    return p && (p->IsControlGump() || p->IsGMChatPart()) ? static_cast<CControlGump*>(p) : nullptr;
}

void CControlGump::OnChildEvent(std::u16string_view event, CGump*) {
    if (CControlGump* p = ControlParent(this)) {
        p->OnChildEvent(event, this);
    }
}

void CControlGump::OnChildScrolled(int32_t, int32_t, int32_t) {}

bool CControlGump::OnChildSubmit(std::u16string_view, CGump*) {
    return true;
}

void CControlGump::OnChildScroll(int32_t, int32_t, CGump*) {}
void CControlGump::OnChildScrollLine(int32_t, CGump*) {}
void CControlGump::OnDialogCancelled(CGump*) {}
void CControlGump::OnDialogDone(CGump*, std::u16string_view, const std::u16string_view*) {}

void CControlGump::ToParent(int32_t& x, int32_t& y) const {
    LocalToScreen(x, y);
    parent->ScreenToLocal(x, y);
}

void CControlGump::OnLButtonDown(int32_t x, int32_t y) {
    if (parent) {
        ToParent(x, y);
        parent->OnLButtonDown(x, y);
    }
}

// The capture goes first: the parent's release may delete the window and this control with it,
// and a parent that does not release the mouse itself must not leave this control holding it.
void CControlGump::OnLButtonUp(int32_t x, int32_t y) {
    ClearCapturedGumpIf(this);
    if (parent) {
        ToParent(x, y);
        parent->OnLButtonUp(x, y);
    }
}

void CControlGump::HandleCapturedMouseMove(int32_t x, int32_t y) {
    if (parent) {
        ToParent(x, y);
        parent->HandleCapturedMouseMove(x, y);
    }
}

void CControlGump::OnRButtonUp(int32_t x, int32_t y) {
    ClearCapturedGumpIf(this);
    if (parent) {
        ToParent(x, y);
        parent->OnRButtonUp(x, y);
    }
}

void CControlGump::OnHover() {
    if (parent) {
        parent->OnHover();
    }
}

CWString CControlGump::GetToolTipString(int32_t screenX, int32_t screenY) {
    int32_t id = toolTipId;
    if (id == kNoToolTipId || id == -1) {
        if (parent) {
            return parent->GetToolTipString(screenX, screenY);
        }
        id = artId;
    }
    if (id != kNoToolTipId && id != -1) {
        if (std::optional<CWString> text = GetGumpText(id)) {
            return *text;
        }
    }
    return CWString();
}
