/*
 * Paints the skill's name once, at construction, so the picture needs no later redraw. A double
 * click sends the skill id to the server as a text command and then records it as the last skill
 * for macros.
 */
#include "windows/character/icons/skill_icon_gump.h"

#include <array>
#include <string>

#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/display_colour.h"
#include "net/transport/packet_builders.h"
#include "windows/character/skills/skill_names.h"
#include "world/actions/macros.h"
#include "world/objects/world_packets.h"

namespace {

constexpr uint32_t kSizeArt = 2241;
constexpr int32_t kFrameArt = 9400;
constexpr int32_t kNameFont = 1;
constexpr uint16_t kNameColour = 0x7FFF;
constexpr uint8_t kUseSkillCommand = 0x24;

}  // namespace

CSkillIconGump::CSkillIconGump(int32_t px, int32_t py, int32_t skill)
    : CIconGump(px, py), id(skill) {
    debugName = "skillicon gump";
    int32_t w = 0, h = 0;
    GetGumpSize(kSizeArt, w, h);
    // Two widths of the size art make room for the name; the height is that of one.
    width = 2 * w;
    height = h;
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    PaintGumpFrame9(kFrameArt, frame, true);
    // Guards the index into the name table; an id outside it leaves the frame empty.
    if (skill < 0 || skill >= static_cast<int32_t>(kSkillNameCount)) {
        return;
    }
    // The selected font is shared by all text drawing, so it is restored after the name.
    const int previous = GetCurrentFont();
    SelectFont(kNameFont);
    UnicodeFont::DrawWrapped(frame.pixels.data(), width - 4, frame.pitch,
                             SkillNameTable[static_cast<size_t>(skill)], 2, 4,
                             ToDisplayColour(kNameColour), Rect{2, 4, width - 4, height - 6}, true);
    SelectFont(previous);
}

void CSkillIconGump::Activate(int32_t, int32_t) {
    // The command text is the id followed by a zero: skill 21 sends "21 0".
    const std::string text = std::to_string(id) + " 0";
    std::array<uint8_t, 32> buffer{};
    SendWorldPacket(BuildTextCommandPacket(buffer, kUseSkillCommand, text));
    SetMacroLastSkill(id);
}
