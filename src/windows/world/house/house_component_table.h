// One house component file loaded: its entries in file order, of the entry class of its type.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "windows/world/house/house_component_entry.h"

class CHouseComponentTable {
public:
    // Loads the file; a file that cannot be opened gives an empty table. Dropped lines (too few
    // numbers, or longer than a line may be) are told in one report line.
    CHouseComponentTable(std::string_view fileName, int32_t type);

    int32_t Type() const { return type_; }
    const std::vector<std::unique_ptr<CHouseComponentEntry>>& Entries() const { return entries_; }

private:
    int32_t type_;
    std::vector<std::unique_ptr<CHouseComponentEntry>> entries_;
};

// The longest line the component and supplementary tile files hold; longer lines are skipped.
inline constexpr size_t kHouseTableMaxLine = 254;
