/*
 * Turns a name into a single path part by cutting it at separators, dots and other reserved
 * characters. A name without them is kept, apart from a trailing space. Otherwise each piece gets
 * a "_" after it, so "a.b" becomes "a_b_".
 */
#include "app/settings/path_name.h"

#include <vector>

namespace {

bool IsBreak(char c) {
    switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
        case '.':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string SanitizePathName(std::string_view name) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && IsBreak(name[i]))
            ++i;
        size_t start = i;
        while (i < name.size() && !IsBreak(name[i]))
            ++i;
        if (i > start)
            tokens.push_back(name.substr(start, i - start));
    }
    std::string result;
    if (tokens.size() == 1 && tokens[0].size() == name.size()) {
        result = name;
    } else {
        for (std::string_view t : tokens) {
            result += t;
            result += '_';
        }
    }
    // Windows drops a trailing space from a file name, so the name on disk would differ.
    if (!result.empty() && result.back() == ' ')
        result.back() = '_';
    // Reached for an empty name or one made of break characters alone, such as "..".
    if (result.empty())
        result = "_";
    return result;
}
