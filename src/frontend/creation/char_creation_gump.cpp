/*
 * Builds and runs the page on which a new character's look is chosen. The constructor creates the
 * pickers, fields, buttons and marks and then paints the first preview. From then on a choice
 * changes the stored hue, style, gender or race and ends in DrawCharPreview, which repaints the
 * first frame from that stored state. A change of gender or race also corrects the hair row and
 * swaps the controls that apply before the repaint. A file-level pointer lets other code reach the
 * current page.
 */
#include "frontend/creation/char_creation_gump.h"

#include "frontend/creation/char_preview.h"
#include "frontend/creation/hair_styles.h"
#include "frontend/main_menu_buttons.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "net/login/login_flow.h"
#include "windows/character/pickers/hue_control.h"

namespace {

CCharCreationGump* g_page = nullptr;

constexpr int32_t kPageArt = 1260;
constexpr int32_t kChosenMarkArt = 1895;
constexpr int32_t kOtherMarkArt = 1896;
constexpr int32_t kAcceptTip = 100045;
constexpr int32_t kElfLockedTip = 1072217;

// The values index chosenMarks and otherMarks, so their order must match the order those arrays
// are documented with.
enum Mark { kMan, kWoman, kHuman, kElf };

// Takes the two members of one pair, man and woman or human and elf. Each choice has two marks at
// the same spot, and setting all four flags leaves exactly one of them visible per choice.
void SetMarks(CCharCreationGump& page, Mark chosen, Mark other) {
    page.chosenMarks[chosen]->visible = 1;
    page.otherMarks[chosen]->visible = 0;
    page.chosenMarks[other]->visible = 0;
    page.otherMarks[other]->visible = 1;
}

}  // namespace

// Null while no page exists, which callers have to check.
CCharCreationGump* GetCharCreationGump() {
    return g_page;
}

// Only the value 1 is tested, so any other gender counts as man and any other race as human;
// gender 0 with race 1 gives 1894.
int32_t CreationBodyArt(int32_t gender, int32_t race) {
    if (race == 1)
        return gender == 1 ? 1893 : 1894;
    return gender == 1 ? 1888 : 1889;
}

CCharCreationGump::CCharCreationGump() {
    debugName = "CharCreation gump";
    artId = kPageArt;
    g_page = this;
    // The id has to follow the row in the current race's table, because DrawCharPreview uses the
    // id to decide whether hair is drawn and the row to decide which art.
    hairId = HairTable(race)[static_cast<size_t>(hairRow)].itemId;
    // Frame 0 must exist before the DrawCharPreview call at the end of the constructor paints into
    // it.
    AllocateFrame(0, width, height);
    struct PickerRow {
        CreationPicker which;
        int32_t kind;
        int32_t tip;
    };
    const PickerRow rows[] = {
        {CreationPicker::HumanSkin, 0, 100039}, {CreationPicker::ElfSkin, 6, 100039},
        {CreationPicker::HumanHair, 1, 100035}, {CreationPicker::ElfHair, 7, 100035},
        {CreationPicker::Facial, 2, 100037},    {CreationPicker::Shirt, 3, 100040},
        {CreationPicker::Trousers, 4, 100041}};
    // All the pickers share one position, which is why OnChildChanged brings the one it shows to
    // the front. Each is stored by its enum value, so the order of the table rows does not matter.
    for (const PickerRow& row : rows) {
        const bool random = row.kind == 3 || row.kind == 4;
        pickers[static_cast<size_t>(row.which)] =
            AddHuePicker(this, 489, 138, row.kind, row.tip, random);
    }
    // The starting hues are read back from the pickers so that the first preview agrees with them;
    // skin and hair come from the human pair.
    skinHue = Picker(CreationPicker::HumanSkin)->selectedHue;
    hairHue = Picker(CreationPicker::HumanHair)->selectedHue;
    facialHue = Picker(CreationPicker::Facial)->selectedHue;
    shirtHue = Picker(CreationPicker::Shirt)->selectedHue;
    trousersHue = Picker(CreationPicker::Trousers)->selectedHue;

    nameField = new InputControl(250, 63, 0, InputControl::Size{210, 30}, kFieldText, 16, 5, 902,
                                 true, false, false);
    nameField->leftMargin = 7;
    nameField->topMargin = 2;
    nameField->toolTipId = 100043;
    nameField->Link(this);
    nameField->Redraw();

    AddLabel(this, 97, 140, 160, 30, 9, 1153, "Hair Style")->toolTipId = 100036;
    hairField = AddStyleField(this, 97, 154, 9, 100036);
    facialLabel = AddLabel(this, 97, 185, 160, 30, 9, 1153, "Facial Hair Style");
    facialLabel->toolTipId = 100037;
    facialField = AddStyleField(this, 97, 199, 1, 100037);

    skinButton = AddColourButton(this, 490, 140, "Skin Tone", 100039);
    shirtButton = AddColourButton(this, 490, 185, "Shirt Color", 100040);
    pantsButton = AddColourButton(this, 490, 230, "Pants Color", 100041);
    skirtButton = AddColourButton(this, 490, 230, "Skirt Color", 100042);
    // Trousers and skirt buttons lie on the same spot and open the same picker. ShowGenderControls
    // later keeps just one of them visible.
    skirtButton->visible = 0;
    hairButton = AddColourButton(this, 490, 275, "Hair Color", 100035);
    facialButton = AddColourButton(this, 490, 320, "Facial Hair Color", 100037);

    AddArtButton(this, 445, 435, 1808, 1810, 1809, 1072211, OnCharCreationMale);
    AddArtButton(this, 445, 455, 1805, 1807, 1806, 1072211, OnCharCreationFemale);
    AddArtButton(this, 200, 435, 1794, 1796, 1795, 1072212, OnCharCreationHuman);
    AddArtButton(this, 200, 455, 1797, 1799, 1798, 1072213, OnCharCreationElf);
    struct MarkRow {
        Mark mark;
        int32_t x, y;
        ButtonCallback callback;
    };
    const MarkRow marks[] = {{kMan, 425, 435, OnCharCreationMale},
                             {kWoman, 425, 455, OnCharCreationFemale},
                             {kHuman, 180, 435, OnCharCreationHuman},
                             {kElf, 180, 455, OnCharCreationElf}};
    // Both marks of a choice get the same place and callback, so a click works whichever of the
    // two is showing.
    for (const MarkRow& m : marks) {
        chosenMarks[m.mark] = AddArtButton(this, m.x, m.y, kChosenMarkArt, kChosenMarkArt,
                                           kChosenMarkArt, kNoToolTipId, m.callback);
        otherMarks[m.mark] = AddArtButton(this, m.x, m.y, kOtherMarkArt, kOtherMarkArt,
                                          kOtherMarkArt, kNoToolTipId, m.callback);
    }
    SetMarks(*this, kMan, kWoman);
    SetMarks(*this, kHuman, kElf);

    AddArtButton(this, 586, 435, 5537, 5539, 5538, 100044, OnCharCreationBack);
    accept = AddArtButton(this, 610, 435, 5540, 5542, 5541, kAcceptTip, OnCharCreationShowMap);
    AddMainMenuButtons(this);
    DrawCharPreview();
}

CCharCreationGump::~CCharCreationGump() {
    // A newer page may already have registered itself, and its pointer must survive the
    // destruction of this one.
    if (g_page == this)
        g_page = nullptr;
}

void CCharCreationGump::DrawCharPreview() {
    const int32_t body = CreationBodyArt(gender, race);
    // Without body art the function leaves before clearing, so the frame keeps its previous
    // picture.
    if (GumpArtWidth(body) <= 0)
        return;
    GumpFrame& frame = frames[0];
    // The frame is painted from back to front: panels and background, body, clothes, then hair and
    // facial hair. Changing the order would let the body cover the clothes.
    frame.Clear();
    PaintPreviewFrame(frame, 82, 125, 151, 310);
    PaintPreviewFrame(frame, 475, 125, 151, 310);
    DrawArtIntoFrame(frame, 1800, 238, 98, true);
    DrawArtIntoFrame(frame, 1801, 280, 53, true);
    DrawArtIntoFrame(frame, 1802, 240, 73, true);
    DrawArtIntoFrame(frame, 1803, 247, 73, true);
    DrawArtIntoFrame(frame, 1804, 463, 73, true);
    const bool woman = gender == 1;
    // The unhued value differs by part: skin uses 0, hair and facial hair use -1, while shirt and
    // trousers are hued whatever the value.
    DrawHuedArt(frame, body, 238, 98, skinHue, skinHue != 0);
    DrawHuedArt(frame, woman ? 1891 : 1890, 238, 98, 0, false);
    DrawHuedArt(frame, woman ? 1892 : 1848, 238, 98, trousersHue, true);
    DrawHuedArt(frame, woman ? 1812 : 1849, 238, 98, shirtHue, true);
    const auto& hair = HairTable(race);
    // An id of 0 means no hair. Otherwise the corrected row is written back, so a repaint can
    // change hairRow.
    if (hairId != 0) {
        hairRow = FixHairRowForPreview(race, gender, hairRow);
        const HairStyle& style = hair[static_cast<size_t>(hairRow)];
        DrawHuedArt(frame, woman ? style.womenArt : style.menArt, 238, 98, hairHue, hairHue != -1);
    }
    // facialRow and facialId are not reset for a woman or an elf, only left undrawn, so the
    // earlier choice returns when the character is a human man again.
    const bool humanMan = race == 0 && !woman;
    const FacialStyle& facial = FacialTable()[static_cast<size_t>(facialRow)];
    if (humanMan && facialId != 0)
        DrawHuedArt(frame, facial.art, 238, 98, facialHue, facialHue != -1);
    // Each swatch starts 14 pixels below the top of its colour button: the skin button at 140
    // gives 154, the facial hair button at 320 gives 334.
    FillSwatch(frame, 490, 154, skinHue);
    FillSwatch(frame, 490, 199, shirtHue);
    FillSwatch(frame, 490, 244, trousersHue);
    FillSwatch(frame, 490, 289, hairHue);
    if (humanMan)
        FillSwatch(frame, 490, 334, facialHue);
    ShowStyleFields();
}

void CCharCreationGump::ShowGenderControls() {
    const bool humanMan = IsHumanMan();
    facialField->visible = facialLabel->visible = facialButton->visible = humanMan ? 1 : 0;
    pantsButton->visible = gender == 0 ? 1 : 0;
    skirtButton->visible = gender == 1 ? 1 : 0;
}

// Must run after race has been set, since everything here is derived from it. Pickers of the other
// race are hidden, and an elf also loses the facial hair picker.
void CCharCreationGump::ShowRaceControls() {
    ShowGenderControls();
    const bool elf = race == 1;
    if (elf) {
        Picker(CreationPicker::HumanHair)->visible = 0;
        Picker(CreationPicker::HumanSkin)->visible = 0;
        Picker(CreationPicker::Facial)->visible = 0;
    } else {
        Picker(CreationPicker::ElfHair)->visible = 0;
        Picker(CreationPicker::ElfSkin)->visible = 0;
    }
    // Each race has its own skin and hair pickers, so switching from human to elf and back
    // restores the human hues last picked.
    skinHue = Picker(elf ? CreationPicker::ElfSkin : CreationPicker::HumanSkin)->selectedHue;
    hairHue = Picker(elf ? CreationPicker::ElfHair : CreationPicker::HumanHair)->selectedHue;
    // The row is corrected for the new race before it indexes that race's table; the id is then
    // read from the corrected row.
    hairRow = FixHairRowForSwitch(race, gender, hairRow);
    hairId = HairTable(race)[static_cast<size_t>(hairRow)].itemId;
    // An elf can be viewed without login flag 8 but not accepted. Returning to human takes this
    // path again and unlocks the button.
    const bool locked = elf && !TestLoginFlag(8);
    accept->disabled = locked ? 1 : 0;
    accept->toolTipId = locked ? kElfLockedTip : kAcceptTip;
}

void CCharCreationGump::OnLButtonDown(int32_t px, int32_t py) {
    dragging = 1;
    dragAnchorX = px;
    dragAnchorY = py;
    // Capturing the mouse keeps the moves and the release coming here while the page is dragged.
    SetCapturedGump(this);
}

void CCharCreationGump::OnLButtonUp(int32_t, int32_t) {
    dragging = 0;
    SetCapturedGump(nullptr);
}

void CCharCreationGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // The anchor is left unchanged because captured moves arrive in the gump's own coordinates:
    // after the page has moved, the pointer is over the anchor again. With the anchor at 100, a
    // pointer at 130 moves the page by 30.
    if (dragging)
        MoveBy(px - dragAnchorX, py - dragAnchorY, true);
}

// Serves both directions: a pressed colour button opens the picker for the current race, and a
// picker that reports a change has its hue copied into the page. Any child not recognised is
// handed to TakeStyleField.
void CCharCreationGump::OnChildChanged(CGump* child) {
    auto show = [&](CreationPicker which) {
        CHueControl* picker = Picker(which);
        picker->visible = 1;
        picker->BringToFront(false);
    };
    const bool elf = race == 1;
    const bool humanMan = !elf && gender == 0;
    if (child == hairButton) {
        show(elf ? CreationPicker::ElfHair : CreationPicker::HumanHair);
    } else if (child == facialButton && humanMan) {
        show(CreationPicker::Facial);
    } else if (child == skinButton) {
        show(elf ? CreationPicker::ElfSkin : CreationPicker::HumanSkin);
    } else if (child == shirtButton) {
        show(CreationPicker::Shirt);
    } else if (child == pantsButton || child == skirtButton) {
        show(CreationPicker::Trousers);
    } else if (child == Picker(CreationPicker::HumanHair) ||
               child == Picker(CreationPicker::ElfHair)) {
        // Both hair pickers feed the one hairHue, so the hue is read from whichever of them
        // reported.
        hairHue = static_cast<CHueControl*>(child)->selectedHue;
    } else if (child == Picker(CreationPicker::Facial)) {
        facialHue = Picker(CreationPicker::Facial)->selectedHue;
    } else if (child == Picker(CreationPicker::HumanSkin) ||
               child == Picker(CreationPicker::ElfSkin)) {
        skinHue = static_cast<CHueControl*>(child)->selectedHue;
    } else if (child == Picker(CreationPicker::Shirt)) {
        shirtHue = Picker(CreationPicker::Shirt)->selectedHue;
    } else if (child == Picker(CreationPicker::Trousers)) {
        trousersHue = Picker(CreationPicker::Trousers)->selectedHue;
    } else {
        TakeStyleField(child);
    }
    DrawCharPreview();
}

void CCharCreationGump::OnDropDown(CGump* child) {
    // The list opens under the pointer.
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    OpenStyleDropDown(child, mx, my);
}

void CCharCreationGump::OnEnter() {
    // Enter calls the callback directly rather than through the button, so the elf lock has to be
    // tested here as well.
    if (!accept->disabled)
        OnCharCreationShowMap(this);
}

void CCharCreationGump::OnEscape() {
    // This deletes the page, so no member may be touched after the call.
    OnCharCreationBack(this);
}

void OnCharCreationMale(CGump* gump) {
    auto* page = static_cast<CCharCreationGump*>(gump);
    // The gender is stored first because ShowGenderControls and the hair correction both read it.
    // The hair id is then taken from the corrected row, before the repaint uses it.
    page->gender = 0;
    SetMarks(*page, kMan, kWoman);
    page->ShowGenderControls();
    page->hairRow = FixHairRowForSwitch(page->race, page->gender, page->hairRow);
    page->hairId = HairTable(page->race)[static_cast<size_t>(page->hairRow)].itemId;
    page->DrawCharPreview();
}

void OnCharCreationFemale(CGump* gump) {
    auto* page = static_cast<CCharCreationGump*>(gump);
    // Follows the same order as the change to a man; the facial hair controls disappear, but the
    // facial choice itself is kept.
    page->gender = 1;
    SetMarks(*page, kWoman, kMan);
    page->ShowGenderControls();
    page->hairRow = FixHairRowForSwitch(page->race, page->gender, page->hairRow);
    page->hairId = HairTable(page->race)[static_cast<size_t>(page->hairRow)].itemId;
    page->DrawCharPreview();
}

void OnCharCreationHuman(CGump* gump) {
    auto* page = static_cast<CCharCreationGump*>(gump);
    // Choosing the current race again does nothing, so the hair row is not corrected a second
    // time.
    if (page->race != 1)
        return;
    page->race = 0;
    SetMarks(*page, kHuman, kElf);
    page->ShowRaceControls();
    page->DrawCharPreview();
}

void OnCharCreationElf(CGump* gump) {
    auto* page = static_cast<CCharCreationGump*>(gump);
    if (page->race != 0)
        return;
    page->race = 1;
    SetMarks(*page, kElf, kHuman);
    // Swaps hues, hair and pickers to the elf set and may lock the accept button, so it comes
    // before the repaint.
    page->ShowRaceControls();
    page->DrawCharPreview();
}
