// Builds the spell text file of the data directory: the reagents and words of power of spells
// by id, one "id|reagent,reagent|words" line each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct SpellTextRow {
    int32_t id;
    std::vector<std::string> reagents;
    std::string words;
};

std::string SpellTextFile(const std::vector<SpellTextRow>& rows);

}  // namespace testkit
