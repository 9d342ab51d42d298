// The mouse on an overhead text: the highlight under the pointer, single clicks (a waiting target
// cursor takes the owner, then the text goes for translation), double clicks (use the owner) and
// the right button, which closes the text.
#include "app/data/facets.h"
#include "app/settings/settings.h"
#include "chat/translation.h"
#include "gump/controls/control_bodies.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "net/handlers/target_cursor.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/view/criminal_warning.h"
#include "world/view/local_target.h"
#include "world/view/world_view_gump.h"

using gump_system_detail::g_front;

namespace {

bool OwnerIsMobileOrCorpse(const CStaticItem* owner) {
    return owner && (owner->IsMobile() || owner->IsCorpse());
}

// A harmful target on an innocent, or a beneficial one on a criminal, asks first where the
// facet wants it.
bool NeedsCriminalWarning(const CStaticItem* owner) {
    if (!g_NotorietyQuery || !GetCurrentFacetFlag() || !owner->IsMobile()) {
        return false;
    }
    const auto* mobile = static_cast<const CMobile*>(owner);
    const uint8_t kind = GetTargetCursorKind();
    return (kind == 1 && !mobile->IsNotInnocent()) || (kind == 2 && !mobile->IsNotCriminal());
}

void OnTranslation(void*, int32_t value, std::u16string_view, std::u16string_view translation) {
    ShowTranslatedOverheadText(static_cast<uint32_t>(value), translation);
}

}  // namespace

void CBarkGump::OnMouseMove(int32_t, int32_t) {
    if (g_front != this) {
        BringToFront(true);
    }
    if (BarkGumpAcceptsMouse(this) && !IsItemInfoGump()) {
        RenderText(kBarkHighlightHue);
    }
}

void CBarkGump::OnMouseLeave() {
    clickState = 0;
    if (BarkGumpAcceptsMouse(this)) {
        RenderText(hue);
    }
}

void CBarkGump::OnLButtonDown(int32_t px, int32_t py) {
    dragAnchorX = px;
    dragAnchorY = py;
    buttonDown = 1;
    NoteClickPress(clickState, clickTick);
}

void CBarkGump::OnHover() {
    if (clickState != 1 || platform::GetTickCount() - clickTick <= platform::GetDoubleClickTime()) {
        return;
    }
    clickState = 0;
    if (buttonDown) {
        dragging = 1;
    } else {
        SingleClick();
    }
}

void CBarkGump::OnLButtonUp(int32_t, int32_t) {
    buttonDown = 0;
    if (dragging) {
        dragging = 0;
        clickState = 0;
    } else if (clickState == 2) {
        clickState = 0;
        if (OwnerIsMobileOrCorpse(ownerObject)) {
            // As a double click in the world: attacks in war mode, the own paperdoll.
            CWorldViewGump::UseObject(owner);
        }
    }
    ClearCapturedGumpIf(this);
}

void CBarkGump::OnRButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
    delete this;
}

void CBarkGump::SingleClick() {
    if (OwnerIsMobileOrCorpse(ownerObject) && IsTargeting() && GetTargetKind() == 0) {
        if (LocalTargetHandler handler = GetLocalTargetHandler()) {
            handler(ownerObject);
        } else if (NeedsCriminalWarning(ownerObject)) {
            EndTargeting();
            ShowCriminalWarning(owner ? owner->serial : 0);
            return;
        } else {
            SendTargetResponse(ownerObject);
        }
    }
    if (g_TranslationServer && Translation::SetTargetLanguage(language)) {
        const uint32_t serial = owner ? owner->serial : 0;
        const std::u16string line(text.begin(), text.end());
        Translation::QueueLine({}, IsAsciiText() ? std::u16string_view(line) : WideText(),
                               OnTranslation, nullptr, static_cast<int32_t>(serial));
    }
}
