// Arbitrary bytes as "prof.txt": the records are read and then walked on the real profession
// page as a player would: the first top-level buttons pressed (categories list their members,
// professions fill the sliders and open the appearance page), the first records shown, the
// header clicked back up, the advanced mode entered, frames drawn, and the pages deleted. The
// walk is short (each step draws a whole page): the fuzzer orders the records itself.
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/creation/profession_widgets.h"
#include "frontend/creation/professions.h"
#include "frontend/login_screens.h"
#include "gump_fuzz_screen.h"
#include "net/login/login_flow.h"

namespace {

// The buttons pressed and the records shown, each from the first.
constexpr size_t kButtonsPressed = 4;
constexpr size_t kRecordsShown = 6;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadProfessionsFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    // All login flags, so that locked professions open too.
    SetLoginFlags(size > 0 && (data[0] & 1) ? 0xFFFFFFFFu : 0);
    auto* page = static_cast<CProfessionGump*>(OpenProfessionPage());
    gumpfuzz::DrawFrame();
    const size_t top = page->buttons.size();
    for (size_t i = 0; i < top && i < kButtonsPressed; ++i) {
        page->DeleteProfessionButtons();
        page->shown = nullptr;
        page->ShowProfession(nullptr);
        if (i >= page->buttons.size())
            break;
        page->visible = 1;
        page->OnProfessionButton(page->buttons[i]);
        if (i == 0)
            gumpfuzz::DrawFrame();
        page->OnProfessionPageNotify(0);
    }
    const std::vector<Profession>& list = GetProfessions();
    for (size_t i = 0; i < list.size() && i < kRecordsShown; ++i) {
        page->DeleteProfessionButtons();
        page->shown = &list[i];
        page->ShowProfession(&list[i]);
        page->OnProfessionPageNotify(0);
    }
    gumpfuzz::DrawFrame();
    DeleteCreationScreens();
    ClearProfessions();
    return 0;
}
