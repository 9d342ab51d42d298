/*
 * Passes text to and from SDL's clipboard, which is touched only while SDL's video subsystem runs.
 */
#include "platform/clipboard.h"

#include <SDL.h>

namespace platform {

std::optional<std::string> GetClipboardText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) {
        return std::nullopt;
    }
    char* text = SDL_GetClipboardText();
    if (!text) {
        return std::nullopt;
    }
    std::string copy(text);
    SDL_free(text);
    return copy;
}

bool SetClipboardText(std::string_view text) {
    // SDL needs a terminated string, which a view does not promise.
    std::string copy(text);
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(copy.c_str()) == 0;
}

}  // namespace platform
