/*
 * Turns vectors of row structs into the client's remap tables as text. The four functions share no
 * state: each appends its rows in the given order, with no header line or sorting. An empty vector
 * gives an empty string.
 */
#include "testkit/text_table_writer.h"

#include <cstdio>

namespace testkit {

std::string DefFileText(const std::vector<DefRemapLine>& lines) {
    std::string text;
    for (const DefRemapLine& l : lines) {
        text += std::to_string(l.id) + " {";
        // A comma goes before every alternative but the first: id 5 with 7 and 9 and hue 0 gives
        // "5 {7, 9} 0", and an empty list gives "5 {} 0".
        for (size_t i = 0; i < l.alternatives.size(); ++i)
            text += (i ? ", " : "") + std::to_string(l.alternatives[i]);
        text += "} " + std::to_string(l.hue) + "\n";
    }
    return text;
}

std::string BodyConvText(const std::vector<BodyConvLine>& lines) {
    std::string text;
    for (const BodyConvLine& l : lines) {
        text += std::to_string(l.body) + "\t" + std::to_string(l.anim2) + "\t" +
                std::to_string(l.anim3) + "\t" + std::to_string(l.anim4) + "\t" +
                std::to_string(l.anim5) + "\n";
    }
    return text;
}

std::string EquipConvText(const std::vector<EquipConvLine>& lines) {
    std::string text;
    char hue[16];
    for (const EquipConvLine& l : lines) {
        // Only the hue column is hex, with no 0x prefix: 33 is written as "21".
        std::snprintf(hue, sizeof hue, "%x", l.hue);
        text += std::to_string(l.body) + "\t" + std::to_string(l.itemAnimation) + "\t" +
                std::to_string(l.newAnimation) + "\t" + std::to_string(l.gump) + "\t" + hue + "\n";
    }
    return text;
}

std::string MobTypesText(const std::vector<MobTypeLine>& lines) {
    std::string text;
    char flags[16];
    for (const MobTypeLine& l : lines) {
        std::snprintf(flags, sizeof flags, "%x", l.flags);
        text += std::to_string(l.body) + "\t" + l.type + "\t" + flags + "\n";
    }
    return text;
}

}  // namespace testkit
