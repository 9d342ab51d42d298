/*
 * Joins topic fields into TAB-separated lines and puts a comment line on top.
 */
#include "testkit/help_index_writer.h"

namespace testkit {

std::string HelpIndexLine(const HelpIndexTopic& topic) {
    std::string line = topic.unlisted ? "@" : "";
    // Topic 5 with ids 10, 11, 12 and related topic 7 gives the fields 5, 10, 11, 12, 7.
    line += std::to_string(topic.id) + "\t" + std::to_string(topic.title) + "\t" +
            std::to_string(topic.keywords) + "\t" + std::to_string(topic.body);
    for (const int32_t related : topic.related) {
        line += "\t" + std::to_string(related);
    }
    return line + "\r\n";
}

std::string WriteHelpIndex(const std::vector<HelpIndexTopic>& topics, std::string_view comment) {
    // The comment is copied unchanged, so the caller supplies its "#".
    std::string text(comment);
    text += "\r\n";
    for (const HelpIndexTopic& topic : topics) {
        text += HelpIndexLine(topic);
    }
    return text;
}

}  // namespace testkit
