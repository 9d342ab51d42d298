#include "platform/message_queue.h"

#include <deque>
#include <mutex>

#include "platform/window_events.h"

namespace platform {
namespace {

std::mutex g_lock;
std::deque<Message> g_messages;

bool TakeFirst(Message& message, const uint32_t* kind) {
    std::lock_guard guard(g_lock);
    auto it = g_messages.begin();
    while (it != g_messages.end() && kind && it->message != *kind) {
        ++it;
    }
    if (it == g_messages.end()) {
        return false;
    }
    message = *it;
    g_messages.erase(it);
    return true;
}

bool HasMessages() {
    std::lock_guard guard(g_lock);
    return !g_messages.empty();
}

}  // namespace

void EnqueueMessage(const Message& message) {
    std::lock_guard guard(g_lock);
    g_messages.push_back(message);
}

void PostMessage(const Message& message) {
    EnqueueMessage(message);
    WakeEventWait();
}

bool PeekMessage(Message& message) {
    TranslateWindowEvents();
    return TakeFirst(message, nullptr);
}

bool PeekQueuedMessage(Message& message) {
    return TakeFirst(message, nullptr);
}

bool PeekMessageOfKind(Message& message, uint32_t kind) {
    TranslateWindowEvents();
    return TakeFirst(message, &kind);
}

bool WaitForMessage(uint32_t timeoutMs) {
    if (HasMessages()) {
        return true;
    }
    // The wait reads the window system first and ends at once for an event waiting there. A
    // wait that timed out found nothing to translate: what arrives later the next peek reads.
    if (WaitForWindowEvent(timeoutMs)) {
        TranslateWindowEvents();
    }
    return HasMessages();
}

void PostQuitMessage(int32_t exitCode) {
    PostMessage({kMessageQuit, static_cast<uintptr_t>(exitCode), 0});
}

void ClearMessages() {
    std::lock_guard guard(g_lock);
    g_messages.clear();
}

}  // namespace platform
