// The translation-server client: the settings it is given and its start and end.
#pragma once

#include <cstdint>
#include <string_view>

namespace Translation {

void Enable();
void Init();
void Shutdown();
// Takes the translation server's replies; the main loop calls it after every message.
void Poll();
void SetLanguageCode(std::string_view code);
// IPv4 address, first byte highest.
void SetServerAddress(uint32_t address);
void SetServerPort(uint16_t port);
void SetTranslatorName(std::string_view name);
void SetNFWMarker(std::string_view marker);
void SetTopicalGlossaries(std::string_view glossaries);
void SetDocumentType(std::string_view type);

}  // namespace Translation

// Read by the chat and speech code: [0] is the "TranslationServerAutomatic" value, [1] its
// opposite.
extern uint8_t g_TranslationAutomatic[2];
