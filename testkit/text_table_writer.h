// Builds the small text tables: ".def" remap files, "bodyconv.def", "Equipconv.def" and
// "mobtypes.txt", one line per row in the form the client reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct DefRemapLine {
    uint32_t id;
    std::vector<uint32_t> alternatives;
    int32_t hue = 0;
};
// "id {a, b, c} hue" lines.
std::string DefFileText(const std::vector<DefRemapLine>& lines);

struct BodyConvLine {
    int32_t body, anim2 = -1, anim3 = -1, anim4 = -1, anim5 = -1;
};
std::string BodyConvText(const std::vector<BodyConvLine>& lines);

struct EquipConvLine {
    int32_t body, itemAnimation, newAnimation, gump;
    uint32_t hue = 0;
};
std::string EquipConvText(const std::vector<EquipConvLine>& lines);

struct MobTypeLine {
    int32_t body;
    std::string type;  // "MONSTER", "SEA_MONSTER", "ANIMAL", "HUMAN", "EQUIPMENT"
    uint32_t flags = 0;
};
std::string MobTypesText(const std::vector<MobTypeLine>& lines);

}  // namespace testkit
