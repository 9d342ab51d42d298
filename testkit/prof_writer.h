// Builds "prof.txt" profession files for tests: one Begin/End block per record with the keys
// the client reads, plus raw lines a test places inside a block (such as a line holding
// "Endurance", which ends the block as the format reads it).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct ProfBlock {
    std::string name;
    std::string trueName;
    int32_t desc = 0;
    int32_t nameId = 0;
    int32_t descId = 0;
    int32_t gump = 0;
    bool category = false;
    bool topLevel = false;
    std::vector<std::string> children;
    std::vector<std::pair<std::string, int32_t>> skills;  // skill name, value
    std::vector<std::pair<std::string, int32_t>> stats;   // "Str", "Dex" or "Int", value
    // Written after the keys, before "End".
    std::vector<std::string> rawLines;
};

// The file text: tab-indented keys, "TrueName" quoted, children separated by commas.
std::string ProfText(const std::vector<ProfBlock>& blocks);

// Two categories ("warriors" with "knight" and "ranger", where "ranger" is missing from the
// file, and "scholars" with "sage"), three professions and the advanced button's art: the
// small tree the creation tests walk.
std::vector<ProfBlock> SmallProfessionTree();

}  // namespace testkit
