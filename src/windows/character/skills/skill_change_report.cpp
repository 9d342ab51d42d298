/*
 * Adds up each skill's signed changes and prints a system message when their sum reaches the
 * player's threshold. The sum lives in the skill table, so it carries over between calls and
 * starts again at zero after a message.
 */
#include "windows/character/skills/skill_change_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/settings/settings.h"
#include "app/text/wide_text.h"
#include "net/handlers/mobile_window_packets.h"
#include "windows/character/skills/skill_names.h"
#include "world/speech/system_message.h"

namespace {

constexpr uint16_t kReportHue = 88;
constexpr uint8_t kReportFont = 3;
constexpr int32_t kMaxThreshold = 100;

}  // namespace

void ReportSkillChange(int32_t skill, uint16_t value) {
    if (skill < 0 || skill >= kSkillCount || static_cast<size_t>(skill) >= kSkillNameCount) {
        return;
    }
    const auto i = static_cast<size_t>(skill);
    const int32_t old = GetSkillTables().value[i];
    if (value == old) {
        return;
    }
    const int32_t delta = value - old;
    int32_t& accumulated = GetSkillTable().accumulated[i];
    // Opposite changes cancel: +5 and then -5 leaves 0. With a threshold of 10, changes of +4, +4
    // and +3 report on the third, at 11.
    accumulated += delta;
    // A threshold of 0 reports every change.
    const int32_t threshold = std::clamp(g_SkillReportDiff, 0, kMaxThreshold);
    if (std::abs(accumulated) < threshold) {
        return;
    }
    accumulated = 0;
    const std::string name = WideToAscii(std::u16string_view(SkillNameTable[i]));
    char text[256];
    std::snprintf(text, sizeof text, "Your skill in %s has %s by %.1f%%.  It is now %.1f%%.",
                  name.c_str(), delta > 0 ? "increased" : "decreased", std::abs(delta) * 0.1,
                  value * 0.1);
    ShowSystemMessage(kReportHue, kReportFont, text);
}
