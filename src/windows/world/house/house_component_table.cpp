/*
 * Loads a component file line by line into entries of one type, skipping damaged lines and
 * reporting their number once at the end.
 */
#include "windows/world/house/house_component_table.h"

#include <string>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/text/text_lines.h"

CHouseComponentTable::CHouseComponentTable(std::string_view fileName, int32_t type) : type_(type) {
    std::FILE* file = FileManager::Open(fileName, "r");
    if (!file) {
        return;
    }
    int32_t line = 0;
    int32_t dropped = 0;
    ForEachLine(file, [&](std::string_view text) {
        // The first two lines are never parsed; entries start at the third.
        if (++line <= 2) {
            return;
        }
        std::unique_ptr<CHouseComponentEntry> entry = MakeHouseComponentEntry(type_);
        if (entry && text.size() <= kHouseTableMaxLine && entry->Parse(text)) {
            entries_.push_back(std::move(entry));
        } else if (!text.empty()) {
            // Empty lines are passed over without being counted.
            ++dropped;
        }
    });
    FileManager::Close(file);
    if (dropped > 0) {
        // A string_view need not end in a zero, which %s requires.
        const std::string name(fileName);
        ReportError("house components: %d damaged line(s) of %s skipped", dropped, name.c_str());
    }
}
