// Writers of the skills data pair (skills.idx/skills.mul) and of the skill groups file
// (skillgrp.mul) in its 8-bit and UTF-16 forms, and the 55 skill names of a complete set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/indexed_file_writer.h"

namespace testkit {

extern const std::array<const char*, 55> kStandardSkillNames;

struct SkillRecord {
    uint8_t flag = 0;
    std::string name;       // written with its terminating zero byte
    bool missing = false;   // an index entry of offset -1
    bool flagOnly = false;  // a record of the flag byte alone
};

// Record j of the pair is entry j of the list.
IndexedFiles WriteSkillFiles(const std::vector<SkillRecord>& records);
// Every one of the 55 standard names, flag 1 on the skills used by a button.
IndexedFiles WriteStandardSkillFiles();

struct SkillGroupFile {
    int32_t count = 1;
    std::vector<std::u16string> names;  // of groups 1..count-1, as many as given
    std::vector<int32_t> groupOfSkill;  // as many as given (55 in a whole file)
};
// The 8-bit form: names cut or zero-padded to 17 bytes.
std::vector<uint8_t> WriteSkillGroupFile8(const SkillGroupFile& file);
// The UTF-16 form: names cut or zero-padded to 17 units (the seventeenth kept as given).
std::vector<uint8_t> WriteSkillGroupFileWide(const SkillGroupFile& file);

}  // namespace testkit
