#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {
namespace {

std::mutex g_sinkMutex;
MessageBoxSink g_sink;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

Uint32 SdlFlags(MessageBoxKind kind) {
    switch (kind) {
        case MessageBoxKind::Error:
            return SDL_MESSAGEBOX_ERROR;
        case MessageBoxKind::Warning:
            return SDL_MESSAGEBOX_WARNING;
        case MessageBoxKind::Info:
            break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

// Captions such as "fatal: " read well in a window; on a terminal line the colon is ours.
std::string_view TrimCaption(std::string_view title) {
    while (!title.empty() && (title.back() == ' ' || title.back() == ':'))
        title.remove_suffix(1);
    return title;
}

void WriteToStderr(std::string_view title, std::string_view text) {
    std::string line(TrimCaption(title));
    if (!line.empty())
        line += ": ";
    line += text;
    if (line.empty() || line.back() != '\n')
        line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ShowMessageBox(std::string_view title, std::string_view text, MessageBoxKind kind) {
    MessageBoxSink sink;
    {
        std::lock_guard lock(g_sinkMutex);
        sink = g_sink;
    }
    if (sink) {
        sink(title, text, kind);
        return;
    }
    if (HasDisplay()) {
        std::string titleZ(title);
        std::string textZ(text);
        if (SDL_ShowSimpleMessageBox(SdlFlags(kind), titleZ.c_str(), textZ.c_str(), nullptr) == 0)
            return;
    }
    WriteToStderr(title, text);
}

void SetMessageBoxSink(MessageBoxSink sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

}  // namespace platform
