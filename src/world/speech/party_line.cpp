/*
 * Reads the line left to right with one index and gives up with member 0 at the first mismatch;
 * the message is a view into the caller's text.
 */
#include "world/speech/party_line.h"

PartyTell ParsePartyTell(std::u16string_view line) {
    size_t pos = 0;
    while (pos < line.size() && line[pos] == u' ') {
        ++pos;
    }
    if (pos >= line.size() || (line[pos] != u't' && line[pos] != u'T')) {
        return {};
    }
    ++pos;
    while (pos < line.size() && line[pos] == u' ') {
        ++pos;
    }
    if (pos >= line.size() || line[pos] < u'1' || line[pos] > u'9') {
        return {};
    }
    int32_t member = line[pos++] - u'0';
    // "t10 hi" gives member 10 and " hi"; "t12" fails below because a digit follows the 1.
    if (member == 1 && pos < line.size() && line[pos] == u'0') {
        member = 10;
        ++pos;
    }
    if (pos < line.size() && line[pos] != u' ') {
        return {};
    }
    return {member, line.substr(pos)};
}
