#include "platform/message_queue.h"

#include <deque>
#include <mutex>

namespace platform {
namespace {

std::mutex g_lock;
std::deque<Message> g_messages;

}  // namespace

void PostMessage(const Message& message) {
    std::lock_guard guard(g_lock);
    g_messages.push_back(message);
}

bool PeekMessage(Message& message) {
    std::lock_guard guard(g_lock);
    if (g_messages.empty()) {
        return false;
    }
    message = g_messages.front();
    g_messages.pop_front();
    return true;
}

void ClearMessages() {
    std::lock_guard guard(g_lock);
    g_messages.clear();
}

}  // namespace platform
