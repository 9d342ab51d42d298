/*
 * Keeps the window records read from the desktop file until the windows they belong to are made. A
 * reader calls BeginSavedEntries, adds entries, then calls EndSavedEntries. Later, windows take
 * their entry by tag, which removes it, or search the whole list by serial, which doesn't.
 */
#include "gump/desktop/saved_entries.h"

#include <algorithm>
#include <array>

#include "gump/core/gump.h"
#include "gump/desktop/desktop.h"

namespace {

std::array<SavedGumpEntry, kMaxSavedEntries> g_entries{};
size_t g_count = 0;
bool g_pending = false;

DesktopWindowPlace TakePlace(uint8_t tag) {
    const std::optional<SavedGumpEntry> entry = TakeSavedEntry(tag);
    if (!entry) {
        return {};
    }
    return {entry->x, entry->y, entry->width, entry->height, entry->minimized != 0};
}

}  // namespace

void BeginSavedEntries() {
    g_count = 0;
    g_pending = true;
}

void EndSavedEntries() {
    // Nothing was added, so there is nothing to wait for.
    if (g_count == 0) {
        g_pending = false;
    }
}

bool AddSavedEntry(const SavedGumpEntry& entry) {
    // When the array is full the new entry is refused and the earlier ones stay.
    if (g_count >= kMaxSavedEntries) {
        return false;
    }
    g_entries[g_count++] = entry;
    return true;
}

std::optional<SavedGumpEntry> TakeSavedEntry(uint8_t tag) {
    if (!g_pending) {
        return std::nullopt;
    }
    auto end = g_entries.begin() + static_cast<std::ptrdiff_t>(g_count);
    auto found = std::find_if(g_entries.begin(), end,
                              [tag](const SavedGumpEntry& e) { return e.tag == tag; });
    if (found == end) {
        return std::nullopt;
    }
    // Copied out first, because the shift below overwrites its slot. Taking B from A, B, C leaves
    // A, C, so entries with the same tag come out in the order they were added.
    const SavedGumpEntry entry = *found;
    std::copy(found + 1, end, found);
    if (--g_count == 0) {
        g_pending = false;
    }
    return entry;
}

std::span<const SavedGumpEntry> SavedEntries() {
    return {g_entries.data(), g_count};
}

bool AreSavedEntriesPending() {
    return g_pending;
}

DesktopWindowPlace TakeDesktopSkillsPlace() {
    // 4 is DesktopTag::Skills, and 0 below is DesktopTag::Paperdoll.
    return TakePlace(4);
}

DesktopWindowPlace TakeDesktopPaperdollPlace() {
    return TakePlace(0);
}

void PlaceSavedWindow(CGump* window, int32_t x, int32_t y, bool minimized) {
    if (minimized) {
        window->Minimize();
    }
    window->x = x;
    window->y = y;
    // Clamped last, on the final position, so a place saved on a larger screen is still brought
    // into view.
    window->ClampToScreen();
}
