/*
 * Feeds clipboard text to the game window one unit at a time, as if typed. The text is converted
 * to wide characters, its line ends are unified, and the keyboard focus decides how much is sent
 * and whether a line break stops it.
 */
#include "app/shell/clipboard.h"

#include "app/shell/main_loop.h"
#include "app/text/wide_text.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "platform/clipboard.h"

PasteLimit GetPasteLimit() {
    const CGump* focus = GetKeyboardFocus();
    if (!focus) {
        return {kSpeechLinePasteLimit, true};
    }
    if (focus->IsInputControl() || focus->IsUnicodeInputControl()) {
        return {kInputControlPasteLimit, true};
    }
    return {kFocusGumpPasteLimit, false};
}

std::u16string NormalizeLineEnds(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The CR of a pair is skipped and its LF then becomes the CR: "a\r\nb\nc" gives "a\rb\rc".
        // A lone CR stays.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        }
        out += text[i] == u'\n' ? u'\r' : text[i];
    }
    return out;
}

void PasteText(std::u16string_view text) {
    const PasteLimit limit = GetPasteLimit();
    const std::u16string units = NormalizeLineEnds(text);
    // Counted after the line ends are unified, so CR LF uses up one character of the limit.
    const size_t count = std::min(units.size(), limit.characters);
    for (size_t i = 0; i < count; ++i) {
        if (units[i] == u'\r' && limit.returnEnds) {
            break;
        }
        HandleGameKey(units[i]);
    }
}

void PasteUnicodeText() {
    if (std::optional<std::string> text = platform::GetClipboardText()) {
        PasteText(Utf8ToWide(*text));
    }
}

void PasteFromClipboard() {
    PasteUnicodeText();
}
