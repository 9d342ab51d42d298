#include "frontend/creation/profession_widgets.h"

#include <cctype>
#include <string>

#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "app/language/string_table.h"
#include "frontend/creation/professions.h"
#include "frontend/creation/sliders.h"
#include "frontend/login_phase.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/gump_system.h"
#include "net/login/login_flow.h"
#include "windows/character/skills/skill_names.h"

namespace {

constexpr int32_t kButtonFrameArt = 3000;
constexpr int32_t kAdvancedArt = 5504;
constexpr int32_t kAdvancedPressedArt = 5506;
constexpr int32_t kAdvancedTip = 1061226;
constexpr uint32_t kButtonTextStyle = 18;
constexpr uint16_t kButtonTextColour = 0x8000;

std::string LowerSkillName(int32_t skill) {
    std::string name;
    if (skill < 0 || skill >= static_cast<int32_t>(kSkillNameCount))
        return name;
    for (char16_t c : SkillNameTable[static_cast<size_t>(skill)]) {
        if (c == 0)
            break;
        name.push_back(static_cast<char>(std::tolower(c < 0x80 ? static_cast<int>(c) : '?')));
    }
    return name;
}

std::u16string AdvancedName() {
    CStringTable* table =
        GetStringTable("professn", GetLanguageCode(), "professn", false, false, false);
    const CWString* entry = table != nullptr ? table->GetString(0) : nullptr;
    return entry != nullptr ? std::u16string(entry->View()) : std::u16string();
}

}  // namespace

std::u16string MakeProfessionName(int32_t number) {
    const Profession* p = FindProfessionByNumber(number);
    return p != nullptr ? ClilocText(static_cast<uint32_t>(p->nameId)) : std::u16string();
}

CProfessionButtonGump::CProfessionButtonGump(int32_t px, int32_t py, const Profession* p)
    : profession(p) {
    debugName = "profession button";
    x = px;
    y = py;
    width = kWidth;
    height = kHeight;
    AllocateFrame(0, width, height);
    Redraw();
}

void CProfessionButtonGump::Redraw() {
    GumpFrame& frame = frames[0];
    frame.Clear();
    PaintGumpFrame({10, 13, 175, 34, kButtonFrameArt, &frame, true});
    const int32_t art = profession != nullptr ? profession->art + (pressed ? 1 : 0)
                                              : (pressed ? kAdvancedPressedArt : kAdvancedArt);
    DrawArtIntoFrame(frame, art, 130, 0, true);
    const std::u16string text =
        profession != nullptr ? MakeProfessionName(profession->number) : AdvancedName();
    SetTextStyle(kButtonTextStyle);
    UnicodeFont::DrawWrapped(frame.pixels.data(), 145, frame.pitch, text, 17, 20, kButtonTextColour,
                             {0, 0, width, height}, false);
    RestoreTextStyle();
}

bool CProfessionButtonGump::HitTest(int32_t px, int32_t py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CProfessionButtonGump::OnLButtonDown(int32_t, int32_t) {
    pressed = 1;
    Redraw();
}

void CProfessionButtonGump::OnLButtonUp(int32_t, int32_t) {
    pressed = 0;
    Redraw();
    SetCapturedGump(nullptr);
    if (CGump* page = parent)
        page->OnChildReleased(this);
}

CWString CProfessionButtonGump::GetToolTipString(int32_t, int32_t) {
    CWString text;
    const uint32_t id =
        profession != nullptr ? static_cast<uint32_t>(profession->descId) : kAdvancedTip;
    return GetClilocString(text, id);
}

CSkillSlotLabel::CSkillSlotLabel(int32_t px, int32_t py, int32_t labelCode, CreationPageListener* l)
    : CInputControlVariant(px, py, 0, Size{175, 25}, kFieldText, 30, 1, 902, false, false, false),
      code(labelCode),
      listener(l) {
    hoverHue = 696;
    selectedHue = 35;
    SetText("Click here");
    visible = 0;
}

void CSkillSlotLabel::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    if (listener != nullptr)
        listener->OnProfessionPageNotify(code);
}

CSkillChoiceGump::CSkillChoiceGump(CGump* page, CreationPageListener* l)
    : CScrollChoiceGump(page, 3000, 320, 168, 200, 215, nullptr, false, false), listener(l) {
    list = {20, 10, width - 20, height - 25};
    visible = 0;
}

void CSkillChoiceGump::ChooseAt(int32_t px, int32_t py) {
    const int32_t entry = EntryAt(px, py, AsciiLineHeight(font));
    if (entry < 0)
        return;
    visible = 0;
    chosen = entry;
    SetCapturedGump(nullptr);
    if (listener != nullptr)
        listener->OnProfessionPageNotify(10);
}

bool IsSkillOfferedAtCreation(int32_t skill) {
    const std::string name = LowerSkillName(skill);
    if (name == "stealth" || name == "remove trap" || name == "spellweaving")
        return false;
    if (name == "necromancy" || name == "chivalry" || name == "focus")
        return TestLoginFlag(5);
    if (name == "bushido" || name == "ninjitsu")
        return TestLoginFlag(7);
    return true;
}
