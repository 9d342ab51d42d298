// The translation client's callback for a chat line that came back translated.
#pragma once

#include <string_view>

class CTextPaneControl;

// Adds "name: text" (or whichever of the two is given; nothing when neither is) to the pane in
// the "ChatColorText" colour, tagged with the client's own language.
void AddTranslatedChatLine(CTextPaneControl* pane, std::u16string_view name,
                           std::u16string_view text);
