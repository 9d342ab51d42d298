/*
 * Converts the skill groups between their file bytes and the skill table, and picks which file to
 * use. Loading starts from the default groups and overlays what the file supplies, so a missing or
 * short file still leaves a usable set. The character's own file is preferred over the common one,
 * both for reading and for writing. Group 0's name is not in the file and comes from the defaults.
 */
#include "windows/character/skills/skill_groups_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/settings_files.h"

namespace {

constexpr std::string_view kFileName = "skillgrp.mul";
constexpr int32_t kWideMarker = -1;

// Reads do not check bounds, so each must be covered by an earlier Has. That also keeps at_ within
// the size, so the subtraction in Has cannot wrap.
class LittleReader {
public:
    explicit LittleReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Has(size_t n) const { return bytes_.size() - at_ >= n; }
    // Building the value from bytes makes it independent of the host's byte order. Four FF bytes
    // give -1, the wide marker.
    int32_t I32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<uint32_t>(bytes_[at_++]) << (8 * i);
        }
        return static_cast<int32_t>(v);
    }
    uint16_t U16() {
        const uint16_t v = static_cast<uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    uint8_t U8() { return bytes_[at_++]; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace

bool ReadSkillGroups(std::span<const uint8_t> bytes, SkillGroups& groups) {
    LittleReader r(bytes);
    if (!r.Has(4)) {
        return false;
    }
    int32_t count = r.I32();
    const bool wide = count == kWideMarker;
    if (wide) {
        if (!r.Has(4)) {
            return false;
        }
        count = r.I32();
    }
    // The range is checked before anything is stored, and it keeps the name index below inside the
    // array.
    if (count < 1 || count > kMaxSkillGroups) {
        return false;
    }
    groups.count = count;
    const size_t slotBytes = wide ? kSkillGroupNameBytes * 2 : kSkillGroupNameBytes;
    for (int32_t g = 1; g < count; ++g) {
        if (!r.Has(slotBytes)) {
            return false;
        }
        auto& name = groups.names[static_cast<size_t>(g)];
        for (size_t c = 0; c < kSkillGroupNameBytes; ++c) {
            // A UTF-16 name is narrowed to the low byte of each unit.
            name[c] = static_cast<char>(wide ? r.U16() & 0xFF : r.U8());
        }
        // The forced terminator bounds strlen, and the fill then clears leftovers behind an
        // earlier terminator.
        name[kSkillGroupNameBytes - 1] = 0;
        const size_t end = std::strlen(name.data());
        std::fill(name.begin() + static_cast<std::ptrdiff_t>(end), name.end(), '\0');
    }
    for (size_t s = 0; s < kSkillNameCount; ++s) {
        if (!r.Has(4)) {
            return false;
        }
        const int32_t group = r.I32();
        // With 5 groups, -1 and 4 are kept, while 5 becomes 0.
        groups.groupOfSkill[s] = group >= -1 && group < count ? group : 0;
    }
    return true;
}

std::vector<uint8_t> WriteSkillGroups(const SkillGroups& groups) {
    std::vector<uint8_t> out;
    auto i32 = [&out](int32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        }
    };
    const int32_t count = std::clamp(groups.count, 1, kMaxSkillGroups);
    i32(count);
    for (int32_t g = 1; g < count; ++g) {
        const auto& name = groups.names[static_cast<size_t>(g)];
        // The slot after the terminator is written as zeros.
        const size_t length = strnlen(name.data(), kSkillGroupNameBytes - 1);
        out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
        // A 5-character name gets 12 zeros here, filling its 17-byte slot.
        out.resize(out.size() + kSkillGroupNameBytes - length, 0);
    }
    for (int32_t group : groups.groupOfSkill) {
        i32(group);
    }
    return out;
}

// The common file is tried only when the character has no path or its file cannot be read.
void LoadSkillGroups() {
    SkillGroups& groups = GetSkillTable().groups;
    ResetSkillGroupsTo(groups);
    std::optional<std::vector<uint8_t>> bytes;
    const std::optional<std::string> path = CharacterFilePath(kFileName);
    if (path) {
        bytes = ReadUserSettingsFile(*path);
    }
    if (!bytes) {
        bytes = ReadSettingsFile(kFileName);
    }
    if (!bytes) {
        return;
    }
    // Reading goes into a copy of the defaults, so fields a short file does not reach keep their
    // default values.
    SkillGroups read = groups;
    if (!ReadSkillGroups(*bytes, read)) {
        ReportPrint("LoadSkillGroups: %s is damaged (%zu bytes); what could be read is kept",
                    path.value_or(std::string(kFileName)).c_str(), bytes->size());
    }
    groups = read;
}

// Falls back to the common file when there is no character path or writing there fails.
void SaveSkillGroups() {
    const std::vector<uint8_t> bytes = WriteSkillGroups(GetSkillTable().groups);
    const std::optional<std::string> path = CharacterFilePath(kFileName);
    if (path && WriteUserSettingsFile(*path, bytes)) {
        return;
    }
    if (!WriteUserSettingsFile(kFileName, bytes)) {
        ReportPrint("SaveSkillGroups: %s could not be written",
                    path.value_or(std::string(kFileName)).c_str());
    }
}
