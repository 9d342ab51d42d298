#include "platform/message_box.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// SDL's X11 box forks a child to draw itself. A fork from a process with threads copies only
// the calling thread, so the child can wait forever on a lock (the allocator's, under the
// sanitizers) that another thread held at that moment. Each box is therefore shown by a fresh
// copy of this program, started by posix_spawn (which runs nothing between the split and the
// exec) with the box in its environment: it shows the box before its own start-up and ends
// when the box is closed.
constexpr char kKindVar[] = "QM_MESSAGE_BOX_KIND";
constexpr char kTitleVar[] = "QM_MESSAGE_BOX_TITLE";
constexpr char kTextVar[] = "QM_MESSAGE_BOX_TEXT";
// An environment string may hold at most 128 KiB; a box never needs that much.
constexpr size_t kMostTextBytes = 64 * 1024;

std::mutex g_sinkMutex;
MessageBoxSink g_sink;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

Uint32 SdlFlags(char kind) {
    switch (kind) {
        case 'E':
            return SDL_MESSAGEBOX_ERROR;
        case 'W':
            return SDL_MESSAGEBOX_WARNING;
        default:
            break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

char KindLetter(MessageBoxKind kind) {
    switch (kind) {
        case MessageBoxKind::Error:
            return 'E';
        case MessageBoxKind::Warning:
            return 'W';
        case MessageBoxKind::Info:
            break;
    }
    return 'I';
}

// Runs in the copy started for a box, before any other start-up of the program: no thread
// exists yet, so SDL may fork.
[[gnu::constructor(101)]] void ShowRequestedBoxAndEnd() {
    const char* kind = std::getenv(kKindVar);
    if (!kind) {
        return;
    }
    const char* title = std::getenv(kTitleVar);
    const char* text = std::getenv(kTextVar);
    const int shown =
        SDL_ShowSimpleMessageBox(SdlFlags(*kind), title ? title : "", text ? text : "", nullptr);
    _exit(shown == 0 ? 0 : 1);
}

bool IsBoxVariable(const char* entry) {
    for (const char* name : {kKindVar, kTitleVar, kTextVar}) {
        const size_t n = std::strlen(name);
        if (std::strncmp(entry, name, n) == 0 && entry[n] == '=') {
            return true;
        }
    }
    return false;
}

// Shows the box through a copy of this program; false when it could not be shown.
bool ShowInOwnProcess(std::string_view title, std::string_view text, MessageBoxKind kind) {
    std::vector<std::string> box = {
        std::string(kKindVar) + '=' + KindLetter(kind),
        std::string(kTitleVar) + '=' + std::string(title.substr(0, kMostTextBytes)),
        std::string(kTextVar) + '=' + std::string(text.substr(0, kMostTextBytes)),
    };
    std::vector<char*> env;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (!IsBoxVariable(*entry)) {
            env.push_back(*entry);
        }
    }
    for (std::string& line : box) {
        env.push_back(line.data());
    }
    env.push_back(nullptr);
    char name[] = "qm-message-box";
    char* argv[] = {name, nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) {
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    if (HasDisplay() && ShowInOwnProcess(title, text, kind))
        return;
    WriteToStderr(title, text);
}

void SetMessageBoxSink(MessageBoxSink sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

}  // namespace platform
