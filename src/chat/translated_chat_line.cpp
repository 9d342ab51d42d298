/*
 * Adds a chat line tagged with the client's language code. The colon is put in only when both
 * parts exist, so a lone name or text stands by itself.
 */
#include "chat/translated_chat_line.h"

#include <string>

#include "app/language/language.h"
#include "app/settings/settings.h"
#include "gump/controls/text_pane_control.h"

void AddTranslatedChatLine(CTextPaneControl* pane, std::u16string_view name,
                           std::u16string_view text) {
    if (!pane || (name.empty() && text.empty())) {
        return;
    }
    std::u16string line(name);
    if (!name.empty() && !text.empty()) {
        line += u": ";
    }
    line += text;
    pane->AddLine(line, g_ChatColorText, 0, -1, -1, GetLanguageCode());
}
