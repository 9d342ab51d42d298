/*
 * Hands texts to the bark functions, for the system line or over a world object. The two system
 * message functions clear the journal prefix first, because making the bark is what journals the
 * text.
 */
#include "world/speech/system_message.h"

#include "gfx/text/ascii_font.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/static_item.h"
#include "world/speech/journal.h"

// The caller keeps its text: the overhead text takes its own copy and journals it.
void ShowSystemMessage(uint16_t hue, uint8_t font, std::string_view text) {
    // Tested before the prefix is touched, so a dropped message leaves it as it was.
    if (!CheckFontPresent(font)) {
        return;
    }
    Journal::SetPrefix(Journal::kPrefixNone);
    CreateSystemBark(text, hue, font);
}

void ShowWideMessage(uint16_t hue, int32_t font, std::u16string_view text,
                     std::string_view language) {
    Journal::SetPrefix(Journal::kPrefixNone);
    CreateWideSystemBark(text, hue, font, language);
}

CBarkGump* ShowWideTextOverObject(CStaticItem* object, std::u16string_view text, uint16_t hue,
                                  int32_t font, std::string_view language, CGump* parentWindow) {
    if (!object) {
        return nullptr;
    }
    // Trimmed before the new text is made, so that one is not among those trimmed.
    object->TrimOverheadTexts();
    return CreateUnicodeBarkGump(object, text, hue, font, language, parentWindow);
}
