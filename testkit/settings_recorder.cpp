/*
 * Writes are told by comparing text: the store is formatted into lines, and a fresh list is held
 * against the one kept in start_. The constructor and Mark both refill start_, the constructor
 * after a reset.
 */
#include "testkit/settings_recorder.h"

#include <algorithm>
#include <string_view>

#include "app/settings/settings.h"
#include "app/settings/settings_store.h"

namespace testkit {

namespace {

std::vector<std::string> StoreLines() {
    std::vector<std::string> lines;
    const std::string text = FormatSettingsLines(false);
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find("\r\n", from);
        // A last line without a line end is still kept; from then passes the size and the loop
        // stops.
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.emplace_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

}  // namespace

SettingsRecorder::SettingsRecorder() {
    ResetSettingsStore();
    start_ = StoreLines();
}

SettingsRecorder::~SettingsRecorder() {
    ResetSettingsStore();
}

void SettingsRecorder::Mark() {
    start_ = StoreLines();
}

std::vector<std::string> SettingsRecorder::Writes() const {
    std::vector<std::string> changed;
    for (const std::string& line : StoreLines()) {
        // Whole lines are looked up regardless of position, so a setting written with its old
        // value is not listed.
        if (std::find(start_.begin(), start_.end(), line) == start_.end()) {
            changed.push_back(line);
        }
    }
    return changed;
}

}  // namespace testkit
