// The professions of character creation, read once from "prof.txt": categories that open into
// their members and ready-made professions that fix three stats and three skills. Each record is
// one Begin/End block of the file; a line holding "Begin" or "End" anywhere (even inside a word
// such as "Endurance") starts or ends a block, as the file format has always been read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kProfessionNameLength = 127;
inline constexpr int32_t kSkillCount = 55;

struct ProfessionSkill {
    uint16_t number = 0;
    uint16_t value = 0;
};

struct Profession {
    std::string name;      // the identifier that Children lists use
    std::string trueName;  // display name text (kept, not shown)
    int32_t number = 0;    // Desc: the profession number the create request carries
    int32_t nameId = 0;    // cliloc of the button text
    int32_t descId = 0;    // cliloc of the button tooltip
    int32_t art = 0;       // gump art of the button picture (art + 1 while pressed)
    bool isCategory = false;
    bool topLevel = false;
    uint16_t stats[3] = {};  // str, dex, int
    std::vector<ProfessionSkill> skills;
    std::vector<std::string> children;
    int32_t parent = -1;  // index of the category whose Children names this record
};

// 0..54 for the skill names the file uses (any case), -1 for any other.
int32_t SkillNameToIndex(std::string_view name);

// Parses the text of a "prof.txt" into records in file order and links the parents. Unknown
// keys and unknown skill names are skipped; names are cut to 127 characters.
std::vector<Profession> ParseProfessions(std::string_view text);

// The loaded list: LoadProfessions reads "prof.txt" through the file manager once per run (a
// missing file leaves the list empty); ClearProfessions empties it again.
void LoadProfessions();
// Replaces the list with the records of a file text.
void LoadProfessionsFrom(std::string_view text);
const std::vector<Profession>& GetProfessions();
void ClearProfessions();
// The record of that name (any case), or null.
const Profession* FindProfession(std::string_view name);
// The record of that profession number, or null.
const Profession* FindProfessionByNumber(int32_t number);
