// Outside bytes as the player's skill groups (any 32-bit group numbers), the login flags and a
// skill list (0x3A of any type, any values, locks and skill numbers) that opens the skills
// window; then its group arrows and toggles are clicked, it is wheeled and its thumb reported
// at any position and range, and a whole frame is drawn.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gump/controls/toggle_control.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/login/login_flow.h"
#include "solid_ascii_fonts.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/character/skills/skill_names.h"

namespace {

int32_t I32(const uint8_t* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return static_cast<int32_t>(v);
}

// The demo data's arts are not here, so the window's own handlers take the clicks.
void Click(CGump* window, int32_t x, int32_t y) {
    window->OnLButtonDown(x, y);
    window->OnLButtonUp(x, y);
}

// The n-th toggle turned over, as its click does.
void Toggle(CGump* window, int32_t n) {
    for (CGump* c = window->firstChild; c; c = c->nextSibling) {
        if (c->IsToggleControl() && n-- == 0) {
            auto* toggle = static_cast<ToggleControl*>(c);
            toggle->checked = !toggle->checked;
            window->OnChildChanged(toggle);
            return;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    LoadAsciiFontsFrom(fuzzfont::SolidAsciiFonts());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kHead = 4 + kSkillNameCount * 4 + 8;
    if (size < kHead || size > 8192) {
        return 0;
    }
    SetLoginFlags(data[0]);
    SkillGroups& groups = GetSkillTable().groups;
    groups.count = 1 + data[1] % kMaxSkillGroups;
    for (int32_t g = 1; g < groups.count; ++g) {
        std::memset(groups.names[static_cast<size_t>(g)].data(), 'a' + g, 16);
    }
    for (size_t s = 0; s < kSkillNameCount; ++s) {
        groups.groupOfSkill[s] = I32(data + 4 + s * 4);
    }
    const uint8_t clicks = data[2], turns = data[3];
    const int32_t position = I32(data + kHead - 8), range = I32(data + kHead - 4);

    // The rest is the list: its total length in front.
    std::vector<uint8_t> packet = {0x3A, 0, 0};
    packet.insert(packet.end(), data + kHead, data + size);
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    SetSkillListFlag(true);
    HandleSkillsPacket(packet);
    if (!GetSkillGump()) {
        static constexpr uint8_t kEmptyList[] = {0x3A, 0, 6, 2, 0, 0};
        HandleSkillsPacket(kEmptyList);
    }
    CSkillGump* window = GetSkillGump();
    if (!window) {
        std::abort();
    }
    for (int32_t row = 0; row < 8; ++row) {
        if (clicks & (1 << row)) {
            Click(window, window->ListLeft() + 7, window->ListTop() + 2 + row * 17 + 5);
        }
    }
    for (int32_t n = 0; n < 2; ++n) {
        if (turns & (1 << n)) {
            Toggle(window, n);
        }
    }
    for (int32_t i = 0; i < (turns >> 2 & 7); ++i) {
        window->OnMouseWheel(100, 120, turns & 0x20 ? 1 : -1);
    }
    window->OnScroll(position, range, nullptr);
    if (window->ScrollPosition() < 0 ||
        (window->RowCount() > 0 && window->ScrollPosition() >= window->RowCount())) {
        std::abort();
    }
    gumpfuzz::DrawFrame();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    SetSkillListFlag(false);
    SetLoginFlags(0);
    ResetSkillTables();
    ResetSkillTable();
    return 0;
}
