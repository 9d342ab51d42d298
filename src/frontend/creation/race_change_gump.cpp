/*
 * Lets the player pick a new look after a change of race and sends the choice to the server.
 * OpenRaceChangeGump replaces the current gump, and the constructor builds the pickers, fields and
 * buttons and reads the starting hues from the pickers. Children report to OnChildChanged, which
 * shows a picker or stores a new value and then redraws the preview. The accept arrow and the
 * right click both send a packet and delete the gump, whose destructor clears the shared pointer.
 */
#include "frontend/creation/race_change_gump.h"

#include <algorithm>

#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/char_preview.h"
#include "frontend/creation/hair_styles.h"
#include "frontend/login_phase.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_codec.h"
#include "windows/character/pickers/hue_control.h"

namespace {

CRaceChangeGump* g_gump = nullptr;

constexpr uint8_t kGeneralInfo = 0xBF;
constexpr uint16_t kRaceChange = 0x2A;
constexpr uint8_t kCloseOnly = 0x80;

CButtonGump* AddDisplayButton(CGump* gump, int32_t px, int32_t py, int32_t art, int32_t tip) {
    CButtonGump* button = AddArtButton(gump, px, py, art, art + 2, art + 1, tip, nullptr);
    button->disabled = 1;
    return button;
}

void SendGeneralInfo(std::span<const uint16_t> values) {
    // The fullest reply takes 15 bytes: the id, a two-byte length, the two-byte subcommand and
    // five two-byte values. A sixth value would need a larger buffer.
    uint8_t buffer[16];
    PacketWriter w = PacketBegin(buffer, kGeneralInfo);
    PacketWriteShort(w, kRaceChange);
    for (uint16_t v : values)
        PacketWriteShort(w, v);
    SendPacket(w);
}

}  // namespace

CRaceChangeGump* GetRaceChangeGump() {
    return g_gump;
}

CRaceChangeGump::CRaceChangeGump(int32_t g, int32_t r) {
    gender = g;
    race = r;
    debugName = "RaceChange gump";
    artId = 1260;
    width = kWidth;
    height = kHeight;
    x = (GetScreenWidth() - width) / 2;
    y = (GetScreenHeight() - height) / 2;
    g_gump = this;
    AllocateFrame(0, width, height);
    struct PickerRow {
        RacePicker which;
        int32_t kind;
        int32_t tip;
    };
    const PickerRow rows[] = {{RacePicker::HumanHair, 1, 100035},
                              {RacePicker::ElfHair, 7, 100035},
                              {RacePicker::Facial, 2, 100037},
                              {RacePicker::HumanSkin, 0, 100039},
                              {RacePicker::ElfSkin, 6, 100039}};
    // All five pickers share one spot, and OnChildChanged brings the needed one to the front. They
    // are made first because the starting hues below are read from them.
    for (const PickerRow& row : rows)
        pickers[static_cast<size_t>(row.which)] =
            AddHuePicker(this, 434, 58, row.kind, row.tip, false);
    const bool elf = race == 1;
    hairHue = Picker(elf ? RacePicker::ElfHair : RacePicker::HumanHair)->selectedHue;
    skinHue = Picker(elf ? RacePicker::ElfSkin : RacePicker::HumanSkin)->selectedHue;
    facialHue = Picker(RacePicker::Facial)->selectedHue;
    hairRow = elf ? 2 : 1;
    // Row and item id must agree, because the preview takes its art from the row while the reply
    // sends the id.
    hairId = HairTable(race)[static_cast<size_t>(hairRow)].itemId;

    AddLabel(this, 42, 60, 160, 30, 9, 1153, "Hair Style")->toolTipId = 100036;
    hairField = AddStyleField(this, 42, 74, 9, 100036);
    InputControl* facialLabel = AddLabel(this, 42, 105, 160, 30, 9, 1153, "Facial Hair Style");
    facialField = AddStyleField(this, 42, 119, 1, 100037);
    facialLabel->visible = facialField->visible = IsHumanMan() ? 1 : 0;

    skinButton = AddColourButton(this, 435, 60, "Skin Tone", 100039);
    hairButton = AddColourButton(this, 435, 105, "Hair Color", 100035);
    facialButton = AddColourButton(this, 435, 150, "Facial Hair Color", 100037);
    facialButton->visible = IsHumanMan() ? 1 : 0;

    AddDisplayButton(this, 425, 360, gender == 1 ? 1805 : 1808, 1072211);
    AddDisplayButton(this, 95, 360, elf ? 1797 : 1794, elf ? 1072213 : 1072212);
    accept = AddArtButton(this, 550, 360, 5540, 5542, 5541, 100045, SendRaceChangeReply);
    DrawRacePreview();
}

CRaceChangeGump::~CRaceChangeGump() {
    // If a newer gump has taken the pointer, clearing it here would lose track of that one.
    if (g_gump == this)
        g_gump = nullptr;
}

// Repaints the whole frame from the current look. Later layers cover earlier ones, so the body
// comes before the hair and the hair before the facial hair. All three are drawn at 183, 18 so
// that the pictures line up.
void CRaceChangeGump::DrawRacePreview() {
    GumpFrame& frame = frames[0];
    frame.Clear();
    PaintPreviewFrame(frame, 0, 0, width, height);
    PaintPreviewFrame(frame, 27, 45, 151, 310);
    PaintPreviewFrame(frame, 420, 45, 151, 310);
    DrawArtIntoFrame(frame, 1800, 183, 18, true);
    DrawArtIntoFrame(frame, 1897, 213, 18, true);
    const bool woman = gender == 1;
    DrawHuedArt(frame, CreationBodyArt(gender, race), 183, 18, skinHue, skinHue != 0);
    const HairStyle& hair =
        HairTable(race)[static_cast<size_t>(std::clamp(hairRow, 0, kHairRows - 1))];
    if (hairId != 0)
        DrawHuedArt(frame, woman ? hair.womenArt : hair.menArt, 183, 18, hairHue, true);
    const FacialStyle& facial = FacialTable()[static_cast<size_t>(facialRow)];
    if (IsHumanMan() && facialId != 0)
        DrawHuedArt(frame, facial.art, 183, 18, facialHue, true);
    // Each swatch lies 14 pixels below the top of its colour button: 60, 105 and 150 give 74, 119
    // and 164.
    FillSwatch(frame, 435, 74, skinHue);
    FillSwatch(frame, 435, 119, hairHue);
    if (IsHumanMan())
        FillSwatch(frame, 435, 164, facialHue);
    ShowStyleFields();
}

bool CRaceChangeGump::HitTest(int32_t px, int32_t py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CRaceChangeGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    dragging = 1;
    dragAnchorX = px;
    dragAnchorY = py;
    SetCapturedGump(this);
}

void CRaceChangeGump::OnLButtonUp(int32_t, int32_t) {
    dragging = 0;
    SetCapturedGump(nullptr);
}

void CRaceChangeGump::OnRButtonUp(int32_t, int32_t) {
    CancelRaceChange(this);
}

void CRaceChangeGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // The position is relative to the gump, so after the move the pointer is back over the anchor
    // and the next difference starts from zero.
    if (dragging)
        MoveBy(px - dragAnchorX, py - dragAnchorY, true);
}

// A colour button opens the picker that fits the race, a picker hands over its selected hue, and
// any other child is passed on as a style field. The casts rely on the child having just been
// matched to one of the pickers.
void CRaceChangeGump::OnChildChanged(CGump* child) {
    auto show = [&](RacePicker which) {
        CHueControl* picker = Picker(which);
        picker->visible = 1;
        picker->BringToFront(false);
    };
    const bool elf = race == 1;
    if (child == hairButton) {
        show(elf ? RacePicker::ElfHair : RacePicker::HumanHair);
    } else if (child == skinButton) {
        show(elf ? RacePicker::ElfSkin : RacePicker::HumanSkin);
    } else if (child == facialButton && IsHumanMan()) {
        show(RacePicker::Facial);
    } else if (child == Picker(RacePicker::HumanHair) || child == Picker(RacePicker::ElfHair)) {
        hairHue = static_cast<CHueControl*>(child)->selectedHue;
    } else if (child == Picker(RacePicker::HumanSkin) || child == Picker(RacePicker::ElfSkin)) {
        skinHue = static_cast<CHueControl*>(child)->selectedHue;
    } else if (child == Picker(RacePicker::Facial)) {
        facialHue = Picker(RacePicker::Facial)->selectedHue;
    } else {
        TakeStyleField(child);
    }
    DrawRacePreview();
}

void CRaceChangeGump::OnDropDown(CGump* child) {
    // The list opens at the field.
    if (child != hairField && child != facialField)
        return;
    int32_t sx = 0, sy = 0;
    child->GetScreenPosition(sx, sy);
    OpenStyleDropDown(child, sx, sy);
}

void OpenRaceChangeGump(uint8_t gender, uint8_t raceByte) {
    // The old gump goes even when the request only closes, and deleting null does nothing. It must
    // go before the new one is made, because the constructor overwrites g_gump.
    delete g_gump;
    if (raceByte >= kCloseOnly)
        return;
    // Race bytes 0 and 1 are human and 2 is elf; no other race has a look here.
    const int32_t race = raceByte == 2 ? 1 : 0;
    (new CRaceChangeGump(gender == 1 ? 1 : 0, race))->Link(nullptr);
}

// Hues go out one higher than they are stored, so 0 is sent as 1, while item ids go out unchanged.
// The values are copied into the array before the gump is deleted.
void SendRaceChangeReply(CGump* gump) {
    auto* g = static_cast<CRaceChangeGump*>(gump);
    const uint16_t values[] = {static_cast<uint16_t>(g->skinHue + 1), g->hairId,
                               static_cast<uint16_t>(g->hairHue + 1), g->facialId,
                               static_cast<uint16_t>(g->facialHue + 1)};
    SendGeneralInfo(values);
    delete g;
}

// Capture is released first so that it cannot keep pointing at the deleted gump. The empty list
// sends the subcommand alone. The caller must not touch the gump afterwards; in OnRButtonUp this
// call is the last statement.
void CancelRaceChange(CGump* gump) {
    SetCapturedGump(nullptr);
    SendGeneralInfo({});
    delete gump;
}
