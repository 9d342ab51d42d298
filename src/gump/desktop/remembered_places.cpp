/*
 * Holds in memory the last known places of the chat and messenger windows, so that they outlive
 * the windows themselves. Saving copies places in, and the openers ask for them when they make a
 * window.
 */
#include "gump/desktop/remembered_places.h"

#include <array>
#include <cstddef>

namespace {

RememberedChatPlace g_chat;
// Indexed by MessengerWindow's values 0 to 2; a new value needs a larger array.
std::array<RememberedWindowPlace, 3> g_messenger{};

}  // namespace

RememberedChatPlace GetRememberedChatPlace() {
    return g_chat;
}

void SetRememberedChatPlace(const RememberedChatPlace& place) {
    g_chat = place;
}

DesktopChatPlace GetDesktopChatPlace() {
    return g_chat.place;
}

RememberedWindowPlace GetRememberedMessengerPlace(MessengerWindow window) {
    return g_messenger[static_cast<size_t>(window)];
}

void SetRememberedMessengerPlace(MessengerWindow window, const RememberedWindowPlace& place) {
    g_messenger[static_cast<size_t>(window)] = place;
}

DesktopWindowPlace MessengerWindowPlace(MessengerWindow window,
                                        const DesktopWindowPlace& fallback) {
    const DesktopWindowPlace& saved = g_messenger[static_cast<size_t>(window)].place;
    // The choice is all or nothing: an unusable saved place is replaced whole by the fallback,
    // never mixed with it.
    return saved.x >= 0 && saved.width > 0 && saved.height > 0 ? saved : fallback;
}

void ResetRememberedPlaces() {
    g_chat = {};
    g_messenger = {};
}
