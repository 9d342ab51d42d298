/*
 * Builds name plates for world objects, keeps them over those objects and turns mouse input into
 * target, context menu, use or status bar actions. A label holds only the object's serial and
 * looks the object up again for each action, so an object that has gone is noticed rather than
 * read. FindPlace decides whether the label may still exist; PlaceOverObject and Draw both delete
 * the label when it fails. The mouse handlers share clickState, buttonDown and dragging, which
 * separate a single click, a double click and a drag.
 */
#include "windows/world/overlays/name_label_gump.h"

#include <algorithm>
#include <cstdlib>

#include "app/settings/settings.h"
#include "app/text/wide_text.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/text/unicode_text.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/world_view.h"
#include "gump/controls/control_bodies.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/object_handles.h"
#include "gump/core/unicode_font_scope.h"
#include "net/transport/packet_builders.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/tiledata_name.h"
#include "world/view/context_menu.h"
#include "world/view/criminal_warning.h"
#include "world/view/property_list.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int32_t kPlateArts[9] = {9400, 9401, 9402, 9403, 9404, 9405, 9406, 9407, 9408};
constexpr int32_t kNameFont = 1;
constexpr size_t kMinCutLength = 5;
// A press becomes a drag past these distances.
constexpr int32_t kDragX = 4;
constexpr int32_t kDragY = 5;

int32_t FontWidth(std::u16string_view text) {
    return UnicodeFont::TextWidth(text);
}

}  // namespace

// Four characters go and three dots come, so each pass is one shorter and the loop must end:
// "abcdefgh" becomes "abcd...", then "abc...", as the second pass removes the old dots with one
// more letter. At four characters it stops, even if the text is still too wide.
std::u16string FitNameToRoom(std::u16string text, int32_t room,
                             int32_t (*measure)(std::u16string_view)) {
    while (text.size() >= kMinCutLength && measure(text) > room) {
        text.resize(text.size() - 4);
        text += u"...";
    }
    return text;
}

// Without an object this is a bare plate with serial 0.
CNameLabelGump::CNameLabelGump(CItem* object) {
    debugName = "name label gump";
    width = kNameLabelWidth;
    height = kNameLabelHeight;
    frames.assign(1, GumpFrame{});
    AllocateFrame(0, width, height);
    if (!object) {
        PaintPlate();
        return;
    }
    labelledSerial = object->serial;
    object->nameLabel = this;
    if (object->IsMobile()) {
        // The hue must be set before PaintPlate, which reads it. The plate stays without a name
        // until SetName or SetWideName is called.
        plateHue = static_cast<uint16_t>(GetNotorietyHue(static_cast<const CMobile*>(object)));
        PaintPlate();
        uint8_t buffer[16];
        SendPacket(BuildNameRequestPacket(buffer, object->serial));
        return;
    }
    PaintPlate();
    // The property list text comes first, then the item's display name, and the tile data name of
    // its graphic only when both are empty.
    std::u16string text = CPropertyListCache::FormatHtml(object->serial);
    if (text.empty()) {
        text = GetItemDisplayName(*object);
    }
    if (text.empty()) {
        text = AsciiToWide(FormatTiledataName(object->graphic, false));
    }
    DrawName(std::move(text));
}

CNameLabelGump::~CNameLabelGump() {
    // The object's pointer is cleared only if it still names this label, so a newer label for the
    // same object keeps its link.
    if (CItem* object = FindObjectBySerial(labelledSerial); object && object->nameLabel == this) {
        object->nameLabel = nullptr;
    }
    RemoveObjectHandle(labelledSerial, this);
}

void CNameLabelGump::PaintPlate() {
    if (GumpFrame* frame = GetCurrentFrame()) {
        frame->Clear();
    }
    DrawResizePic(0, 0, width, height, kPlateArts, true, plateHue, 0);
}

void CNameLabelGump::SetName(std::string_view text) {
    name = text;
    DrawName(AsciiToWide(text));
}

void CNameLabelGump::SetWideName(std::u16string_view text) {
    DrawName(std::u16string(text));
}

void CNameLabelGump::DrawName(std::u16string text) {
    // The whole plate is painted again, as otherwise a second name would be drawn over the first.
    PaintPlate();
    GumpFrame* frame = GetCurrentFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    // The font has to be chosen before the name is cut, because FontWidth takes no font and
    // measures with the current one.
    UnicodeFontScope scope(kNameFont);
    text = FitNameToRoom(std::move(text), kNameLabelTextRoom, FontWidth);
    int32_t w = 0, h = 0, third = 0;
    UnicodeFont::MeasureText(text, w, h, third);
    const uint16_t white = g_Use565 ? 0xFFFF : 0x7FFF;
    const Rect clip{0, 0, frame->width, frame->height};
    UnicodeFont::DrawText(frame->pixels.data(), frame->pitch, text, (width - w) / 2,
                          (height - h) / 2 + 1, white, clip);
}

// The outputs are written only when the result is true. Bounds that just touch the view's edge
// still count as in view.
bool CNameLabelGump::FindPlace(int32_t& px, int32_t& py) const {
    const CItem* object = FindObjectBySerial(labelledSerial);
    if (!object) {
        return false;
    }
    const int32_t sx = GetScrollX(), sy = GetScrollY();
    if (object->right < sx || object->left > sx + GetScreenWidth() || object->bottom < sy ||
        object->top > sy + GetScreenHeight()) {
        return false;
    }
    int32_t vx = 0, vy = 0;
    if (CGump* view = GetWorldViewGump()) {
        view->GetScreenPosition(vx, vy);
    }
    // From world to screen: subtract the scroll, add the view's position. An object from 500 to
    // 544 with scroll 400 and view at 10 gives 522 - 71 - 400 + 10 = 61.
    px = (object->left + object->right) / 2 - kNameLabelWidth / 2 - sx + vx;
    py = object->top - kNameLabelHeight - sy + vy;
    return true;
}

// This may delete the label, so a caller must not use it afterwards.
void CNameLabelGump::PlaceOverObject() {
    if (GetHoveredGump() == this) {
        return;
    }
    int32_t px = 0, py = 0;
    if (!FindPlace(px, py)) {
        delete this;
        return;
    }
    x = px;
    y = py;
}

// The label is drawn where it was placed: the pixels under it were saved there.
void CNameLabelGump::Draw(const Rect& clip) {
    // The place found here serves only as a test of whether the object is still in view; x and y
    // are left alone.
    int32_t px = 0, py = 0;
    if (!FindPlace(px, py)) {
        delete this;
        return;
    }
    CGump::Draw(clip);
}

void CNameLabelGump::OnMouseMove(int32_t, int32_t) {
    SetCursorType(IsTargeting() ? kCursorTargeting : 0);
}

void CNameLabelGump::OnLButtonDown(int32_t px, int32_t py) {
    buttonDown = true;
    NoteClickPress(clickState, clickTick);
    // The press is kept in screen coordinates, so the distance of a later move doesn't depend on
    // where the label is.
    LocalToScreen(px, py);
    pressX = px;
    pressY = py;
}

void CNameLabelGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonDown || clickState == 0) {
        return;
    }
    LocalToScreen(px, py);
    // Despite the different comparisons, a drag starts at 5 pixels on either axis.
    if (std::abs(px - pressX) <= kDragX && std::abs(py - pressY) < kDragY) {
        return;
    }
    dragging = true;
    // With the click state at 0 further moves return early, so one drag opens one status bar.
    clickState = 0;
    CItem* object = FindObjectBySerial(labelledSerial);
    if (!object) {
        // The capture is released first, so that no mouse input is sent to the deleted label.
        SetCapturedGump(nullptr);
        delete this;
        return;
    }
    if (CGump* view = GetWorldViewGump(); view && view->IsWorldViewGump()) {
        static_cast<CWorldViewGump*>(view)->OpenStatusBarByDrag(object);
    }
}

void CNameLabelGump::SingleClick() {
    CItem* object = FindObjectBySerial(labelledSerial);
    if (!object) {
        return;
    }
    if (IsTargeting()) {
        ApplyTargetToObject(object);
    } else {
        RequestContextMenu(object->serial);
    }
}

// A single click waits here until the double click time has passed, since a second press may still
// follow. If the button is still down by then, the press counts as a drag and its release does
// nothing more.
void CNameLabelGump::OnHover() {
    if (clickState != 1 || platform::GetTickCount() - clickTick <= platform::GetDoubleClickTime()) {
        return;
    }
    clickState = 0;
    if (buttonDown) {
        dragging = true;
        return;
    }
    SingleClick();
}

void CNameLabelGump::OnLButtonUp(int32_t, int32_t) {
    BringToFront(false);
    buttonDown = false;
    SetCapturedGump(nullptr);
    if (dragging) {
        dragging = false;
        clickState = 0;
        return;
    }
    if (clickState == 2) {
        clickState = 0;
        if (CItem* object = FindObjectBySerial(labelledSerial)) {
            CWorldViewGump::UseObject(object);
        } else {
            delete this;
        }
        return;
    }
    // With a target cursor the click is answered at once. Otherwise a first click stays in state 1
    // and is left to OnHover; resetting the state here keeps OnHover from acting on the same click
    // again.
    if (clickState == 0 || IsTargeting()) {
        clickState = 0;
        SingleClick();
    }
}

void CNameLabelGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    delete this;
}
