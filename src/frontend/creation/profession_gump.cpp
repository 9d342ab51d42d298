#include "frontend/creation/profession_gump.h"

#include <algorithm>
#include <string>

#include "app/language/cliloc.h"
#include "app/report/error_box.h"
#include "frontend/character_select_gump.h"
#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/creation_choices.h"
#include "frontend/creation/profession_widgets.h"
#include "frontend/creation/professions.h"
#include "frontend/login_phase.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_buttons.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/gump_system.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "windows/character/skills/skill_names.h"

namespace {

CProfessionGump* g_page = nullptr;
bool g_advanced = false;

constexpr int32_t kHeaderArt = 5545;
constexpr int32_t kHeaderX = 231;
constexpr int32_t kHeaderY = 51;
constexpr uint16_t kLabelFont = 1;
constexpr uint16_t kLabelHue = 1;
constexpr char kDuplicateSkills[] = "You must have three unique skills chosen!";

constexpr int32_t kStatY[3] = {181, 261, 341};
constexpr int32_t kSkillValueY[3] = {211, 291, 371};
constexpr const char* kStatNames[3] = {"Strength", "Dexterity", "Intelligence"};

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string SkillName(int32_t skill) {
    if (skill < 0 || skill >= static_cast<int32_t>(kSkillNameCount))
        return {};
    return Narrow(SkillNameTable[static_cast<size_t>(skill)]);
}

void Show(CGump* g, bool on) {
    if (g != nullptr)
        g->visible = on ? 1 : 0;
}

}  // namespace

CProfessionGump* GetProfessionGump() {
    return g_page;
}

bool IsAdvancedCreationMode() {
    return g_advanced;
}

CProfessionGump::CProfessionGump() {
    debugName = "profession gump";
    width = 640;
    height = 480;
    g_page = this;
    AddMainMenuButtons(this);
    AllocateFrame(0, width, height);
    AddLabel(this, 155, 124, 400, 30, 2, 847, Narrow(ClilocText(3000326)));
    LoadProfessions();
    DrawProfessionPage();

    statGroup = std::make_unique<CSliderGroup>(80, 11, this);
    const int32_t statValues[3] = {60, 10, 10};
    for (int32_t i = 0; i < 3; ++i) {
        auto* s = new CSliderGump(160, 191 + 80 * i, i + 1, 10, 60, statValues[i]);
        s->Link(this);
        statGroup->Add(s);
        s->PlaceThumb();
        s->visible = 0;
        statSliders[static_cast<size_t>(i)] = s;
    }
    skillGroup = std::make_unique<CSliderGroup>(100, 12, this);
    const int32_t skillValues[3] = {50, 50, 0};
    for (int32_t i = 0; i < 3; ++i) {
        auto* s = new CSliderGump(340, 201 + 80 * i, i + 4, 0, 50, skillValues[i]);
        s->Link(this);
        skillGroup->Add(s);
        s->PlaceThumb();
        s->visible = 0;
        skillSliders[static_cast<size_t>(i)] = s;
        auto* label = new CSkillSlotLabel(340, 171 + 80 * i, 7 + i, this);
        label->Link(this);
        label->Redraw();
        skillLabels[static_cast<size_t>(i)] = label;
    }
    skillList = new CSkillChoiceGump(this, this);
    for (int32_t skill = 0; skill < static_cast<int32_t>(kSkillNameCount); ++skill) {
        const int32_t number = SkillDisplayOrder(skill);
        if (IsSkillOfferedAtCreation(number))
            skillList->AddEntry(number, SkillName(number).c_str(), 0);
    }
    skillList->Link(this);
    skillList->Redraw();

    AddArtButton(this, 586, 435, 5537, 5539, 5538, kNoToolTipId, OnProfessionPageBack);
    AddArtButton(this, 610, 435, 5540, 5542, 5541, kNoToolTipId, OnProfessionPageAccept);
    ShowProfession(nullptr);
    std::fill(std::begin(chosenSkills), std::end(chosenSkills), 0);
}

CProfessionGump::~CProfessionGump() {
    if (g_page == this) {
        g_page = nullptr;
        g_advanced = false;
    }
}

void CProfessionGump::ShowProfession(const Profession* node) {
    for (size_t i = 0; i < 3; ++i) {
        Show(statSliders[i], false);
        Show(skillSliders[i], false);
        Show(skillLabels[i], false);
    }
    Show(skillList, false);
    statsVisible = false;
    g_advanced = false;
    if (node != nullptr && !node->isCategory) {
        for (size_t i = 0; i < 3; ++i) {
            Show(statSliders[i], true);
            Show(skillSliders[i], true);
            statSliders[i]->SetValue(node->stats[i]);
            const bool has = i < node->skills.size();
            skillSliders[i]->SetValue(has ? node->skills[i].value : 0);
            chosenSkills[i] = has ? node->skills[i].number : 0;
        }
        statsVisible = true;
        professionNumber = node->number;
    } else if (node != nullptr) {
        int32_t index = 0;
        for (const std::string& name : node->children) {
            const Profession* child = FindProfession(name);
            if (child == nullptr) {
                const std::string text = "Couldn't find Profession " + name +
                                         " in profession.txt.  Please insure that QM is fully "
                                         "installed on your computer.";
                ShowErrorBox(text.c_str(), "Profession Gump", false);
                break;
            }
            AddProfessionButton(child, index++);
        }
    } else {
        int32_t index = 0;
        for (const Profession& p : GetProfessions()) {
            if (p.topLevel)
                AddProfessionButton(&p, index++);
        }
        AddProfessionButton(nullptr, index);
    }
    DrawProfessionPage();
}

void CProfessionGump::AddProfessionButton(const Profession* profession, int32_t index) {
    const int32_t bx = index % 2 == 0 ? 135 : 330;
    const int32_t by = 155 + 70 * (index / 2);
    auto* button = new CProfessionButtonGump(bx, by, profession);
    button->Link(this);
    buttons.push_back(button);
}

void CProfessionGump::DeleteProfessionButtons() {
    for (CProfessionButtonGump* button : buttons)
        delete button;
    buttons.clear();
}

void CProfessionGump::DrawProfessionPage() {
    GumpFrame& frame = frames[0];
    frame.Clear();
    PaintGumpFrame({100, 80, 470, 372, 2600, &frame, true});
    DrawArtIntoFrame(frame, 1419, 213, 57, false);
    DrawArtIntoFrame(frame, 1417, 290, 44, true);
    DrawArtIntoFrame(frame, 5546, 299, 53, true);
    if (!statsVisible)
        return;
    uint16_t* pixels = frame.pixels.data();
    const Rect all{0, 0, width, height};
    for (size_t i = 0; i < 3; ++i) {
        DrawAsciiText(160, kStatY[i], kLabelFont, kLabelHue, kStatNames[i], pixels, frame.pitch,
                      all);
        DrawAsciiText(285, kStatY[i], kLabelFont, kLabelHue, std::to_string(statSliders[i]->value),
                      pixels, frame.pitch, all);
        DrawAsciiTextEllipsis(495, kSkillValueY[i], kLabelFont, kLabelHue,
                              std::to_string(skillSliders[i]->value), pixels, frame.pitch,
                              {0, 0, 530, height});
    }
}

void CProfessionGump::Draw(const Rect& clip) {
    if (visible)
        CGump::Draw(clip);
}

void CProfessionGump::OnLButtonDown(int32_t px, int32_t py) {
    OnProfessionHeaderClick(px, py);
}

void CProfessionGump::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void CProfessionGump::OnChildReleased(CGump* child) {
    for (CProfessionButtonGump* button : buttons) {
        if (button == child) {
            OnProfessionButton(button);
            return;
        }
    }
}

void CProfessionGump::OnProfessionButton(CProfessionButtonGump* button) {
    const Profession* p = button->profession;
    if (p == nullptr) {
        DeleteProfessionButtons();
        for (size_t i = 0; i < 3; ++i) {
            Show(statSliders[i], true);
            Show(skillSliders[i], true);
            Show(skillLabels[i], true);
            chosenSkills[i] = 0;
            skillLabels[i]->SetText("Click here");
            skillLabels[i]->Redraw();
        }
        statsVisible = true;
        g_advanced = true;
        DrawProfessionPage();
        return;
    }
    if ((p->number == 4 || p->number == 5) && !TestLoginFlag(5)) {
        ShowLoginClilocBox(1062042, this);
        return;
    }
    if ((p->number == 6 || p->number == 7) && !TestLoginFlag(7)) {
        ShowLoginClilocBox(1063016, this);
        return;
    }
    DeleteProfessionButtons();
    ShowProfession(p);
    shown = p;
    // A category only opens; the accept step would only report the missing skills.
    if (!p->isCategory)
        OnProfessionPageAccept(this);
}

void CProfessionGump::OnProfessionHeaderClick(int32_t px, int32_t py) {
    const int32_t w = GumpArtWidth(kHeaderArt);
    const int32_t h = GumpArtHeight(kHeaderArt);
    if (px > kHeaderX && px < kHeaderX + w && py > kHeaderY && py < kHeaderY + h)
        OnProfessionPageNotify(0);
}

void CProfessionGump::OnProfessionPageNotify(int32_t code) {
    if (code == 0) {
        const auto& list = GetProfessions();
        shown = shown != nullptr && shown->parent >= 0 ? &list[static_cast<size_t>(shown->parent)]
                                                       : nullptr;
        DeleteProfessionButtons();
        ShowProfession(shown);
    } else if (code >= 7 && code <= 9) {
        activeSlot = code - 7;
        skillList->visible = 1;
        skillList->BringToFront(false);
    } else if (code == 10 && skillList->chosen >= 0) {
        const int32_t skill = skillList->ids[skillList->chosen];
        chosenSkills[activeSlot] = skill;
        CSkillSlotLabel* label = skillLabels[static_cast<size_t>(activeSlot)];
        label->SetText(SkillName(skill));
        label->Redraw();
    }
    StoreChoices();
    DrawProfessionPage();
}

void CProfessionGump::StoreChoices() const {
    int32_t stats[3], values[3];
    for (size_t i = 0; i < 3; ++i) {
        stats[i] = statSliders[i]->value;
        values[i] = skillSliders[i]->value;
    }
    StoreCreationChoices(stats, chosenSkills, values, professionNumber);
}

void OnProfessionPageAccept(CGump* gump) {
    auto* page = static_cast<CProfessionGump*>(gump);
    const int32_t* s = page->chosenSkills;
    if (s[0] == s[1] || s[0] == s[2] || s[1] == s[2]) {
        page->visible = 0;
        ShowLoginBox(kDuplicateSkills, page);
        return;
    }
    if (CCharCreationGump* appearance = GetCharCreationGump()) {
        appearance->visible = 1;
    } else {
        (new CCharCreationGump())->Link(nullptr);
    }
    page->visible = 0;
    page->StoreChoices();
}

void OnProfessionPageBack(CGump* gump) {
    auto* page = static_cast<CProfessionGump*>(gump);
    if (IsAdvancedCreationMode()) {
        page->ShowProfession(nullptr);
        return;
    }
    CCharacterSelectGump* selection = GetCharacterSelectGump();
    if (selection != nullptr && selection->GetCount() > 0) {
        selection->visible = 1;
    } else if (CGump* owner = selection != nullptr ? selection : MainMenuOwner()) {
        ReconnectAndVerifyAccount(owner);
    }
    delete page;
}
