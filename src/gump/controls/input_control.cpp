/*
 * Runs text fields on top of the shared field template, adding the pick-a-player exchange and a
 * framed variant. One file-wide pointer remembers the field that waits for a pick. A double click
 * sets it and starts the target cursor, the target handler writes the serial and asks the server
 * for the name, and the arriving name replaces the text and clears the pointer.
 */
#include "gump/controls/input_control.h"

#include "gfx/draw/gump_art.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/cursor.h"
#include "net/transport/packet_builders.h"
#include "world/objects/item.h"
#include "world/speech/system_message.h"
#include "world/view/local_target.h"

namespace {

constexpr uint16_t kCaretHue = 902;
constexpr int32_t kVariantFrameArt = 3000;
constexpr int32_t kPickAPlayerTarget = 2;

InputControl* g_targetRequestControl = nullptr;

}  // namespace

InputControl::InputControl(int32_t px, int32_t py, int32_t, int32_t art, int32_t disabledBackground,
                           uint8_t fieldMode, int32_t most, uint16_t fieldFont, uint16_t fieldHue,
                           bool canEdit, bool dropDown, int32_t barWidth)
    : TextFieldControl(px, py, art, disabledBackground, fieldMode, most, fieldFont, fieldHue,
                       canEdit, dropDown, barWidth) {
    debugName = "InputControl gump";
    Redraw();
}

InputControl::InputControl(int32_t px, int32_t py, int32_t, Size size, uint8_t fieldMode,
                           int32_t most, uint16_t fieldFont, uint16_t fieldHue, bool canEdit,
                           bool dropDown, bool stretched)
    : TextFieldControl(px, py, size, fieldMode, most, fieldFont, fieldHue, canEdit, dropDown,
                       stretched) {
    debugName = "InputControl gump";
    Redraw();
}

InputControl::~InputControl() {
    // The name arrives after the pick, possibly once the window is closed, so a dying field must
    // withdraw itself or the reply would write into freed memory.
    if (g_targetRequestControl == this) {
        g_targetRequestControl = nullptr;
    }
}

uint16_t InputControl::CaretInk() const {
    return kCaretHue;
}

void InputControl::OnDoubleClickRelease() {
    // A target cursor that is already active is left alone, so this pick cannot take over its
    // handler.
    if (pickAPlayer && !IsTargeting()) {
        ShowSystemMessage(0, 3, "Select a player.");
        g_targetRequestControl = this;
        BeginTargeting();
        SetLocalTargetHandler(kPickAPlayerTarget, OnInputTargetPicked);
    }
    TextFieldControl::OnDoubleClickRelease();
}

CInputControlVariant::CInputControlVariant(int32_t px, int32_t py, int32_t ignored, Size size,
                                           uint8_t fieldMode, int32_t most, uint16_t fieldFont,
                                           uint16_t fieldHue, bool canEdit, bool dropDown,
                                           bool stretched)
    : InputControl(px, py, ignored, size, fieldMode, most, fieldFont, fieldHue, canEdit, dropDown,
                   stretched) {
    // While the base constructor ran, virtual calls still resolved to InputControl, so its repaint
    // could not use the frame and hues overridden here; this one does.
    Redraw();
}

uint16_t CInputControlVariant::TextInk() const {
    // Selection wins over hover, and a hue of 0 means unset, so a selected field without a
    // selection hue can still show the hover hue.
    if (selected && selectedHue) {
        return selectedHue;
    }
    if (hover && hoverHue) {
        return hoverHue;
    }
    return hue;
}

void CInputControlVariant::PaintBackground(int32_t) {
    PaintGumpFrame9(kVariantFrameArt, frames[0], false);
}

void CInputControlVariant::PaintOverlay() {
    if (iconArt < 0) {
        return;
    }
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(iconArt), w, h);
    GumpFrame& frame = frames[0];
    // The icon ends 3 pixels short of the right edge: a 16 pixel icon in a field 100 wide starts
    // at x 81.
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(iconArt), width - w - 3, 2,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
}

InputControl* GetTargetRequestControl() {
    return g_targetRequestControl;
}

void ClearTargetRequestControl() {
    g_targetRequestControl = nullptr;
}

void OnInputTargetPicked(CDrawObject* picked) {
    InputControl* field = g_targetRequestControl;
    if (picked && picked->IsMobile() && field) {
        const uint32_t serial = static_cast<CItem*>(picked)->serial;
        // The serial is the real value and the text a placeholder. Both are set before the parent
        // is told, so its handler reads the new pick, and the waiting pointer stays set for the
        // name reply.
        field->number = static_cast<int32_t>(serial);
        field->SetText("(mobile)");
        field->Redraw();
        if (field->parent) {
            field->parent->OnChildChanged(field);
        }
        uint8_t buffer[16];
        SendPacket(BuildNameRequestPacket(buffer, serial));
    } else {
        ShowSystemMessage(0, 3, "Not a mobile.");
    }
    EndTargeting();
    SetLocalTargetHandler(0, nullptr);
}

void FillTargetRequestName(std::string_view name) {
    InputControl* field = g_targetRequestControl;
    if (!field) {
        return;
    }
    field->SetText(name);
    field->Redraw();
    g_targetRequestControl = nullptr;
}
