/*
 * Builds the whole file as one string, a heading line and then the rows in the order given.
 */
#include "testkit/spell_text_writer.h"

namespace testkit {

std::string SpellTextFile(const std::vector<SpellTextRow>& rows) {
    std::string text = "# id|reagents|words of power\r\n";
    for (const SpellTextRow& row : rows) {
        text += std::to_string(row.id) + "|";
        for (size_t i = 0; i < row.reagents.size(); ++i) {
            // No reagents leave the field empty: "5||words".
            text += (i ? "," : "") + row.reagents[i];
        }
        text += "|" + row.words + "\r\n";
    }
    return text;
}

}  // namespace testkit
