// A modal popup menu at the cursor: a list of texts, some greyed, of which the user picks one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct PopupMenuItem {
    std::string text;
    bool greyed = false;
};

// The index of the chosen item, or -1 when the menu was dismissed.
int32_t TrackPopupMenu(std::span<const PopupMenuItem> items);
