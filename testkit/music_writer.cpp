/*
 * Renders each id and its space-separated entries as a CRLF line below a comment line; an id
 * without entries stands alone.
 */
#include "testkit/music_writer.h"

namespace testkit {

std::string MusicConfigText(const std::vector<MusicListLine>& lines) {
    std::string text = "# id  file[,loop] ...\r\n";
    for (const auto& [id, entries] : lines) {
        text += std::to_string(id);
        for (const std::string& entry : entries) {
            text += ' ' + entry;
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace testkit
