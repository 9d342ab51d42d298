// The translation-server client: lines in another language are sent to a translation server on
// this computer over one TCP connection, and the translated lines come back to the callback each
// request was queued with. Main thread only; Poll runs from the main loop.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Translation {

// Receives a translated line: the user data and value given to QueueLine, the name given to it
// (empty when none was) and the translation.
using Callback = void (*)(void* userData, int32_t value, std::u16string_view name,
                          std::u16string_view translation);

inline constexpr uint32_t kDefaultAddress = 0x7F000001;
inline constexpr uint16_t kDefaultPort = 28888;
inline constexpr size_t kReceiveSize = 1024;
// A reply that has not ended within this many bytes is dropped with what followed it.
inline constexpr size_t kMaxReplyBytes = 16384;

void Enable();
// Once: fills in the defaults, and connects when the server is on this computer (another address
// gets an error box and leaves the client unable to send).
void Init();
void Shutdown();
// Takes what the server sent and hands every complete reply to its request.
void Poll();
void SetLanguageCode(std::string_view code);
// IPv4 address, first byte highest.
void SetServerAddress(uint32_t address);
void SetServerPort(uint16_t port);
void SetTranslatorName(std::string_view name);
void SetNFWMarker(std::string_view marker);
void SetTopicalGlossaries(std::string_view glossaries);
void SetDocumentType(std::string_view type);

// False for an empty code and for one in the own language (same first two letters, any case);
// else the code becomes the target language.
bool SetTargetLanguage(std::string_view code);
// Sends the text for translation from the target language; the request id (at least 1), or -1
// when the client cannot send or the line needs no translation.
int32_t QueueLine(std::u16string_view name, std::u16string_view text, Callback callback,
                  void* userData, int32_t value);
// Forgets the requests queued with this user data (its window is going away).
void CancelRequests(const void* userData);
size_t PendingRequestCount();

// The request message for one line (little-endian numbers, the text and a zero unit).
std::vector<uint8_t> BuildRequest(uint32_t id, std::string_view target, std::string_view own,
                                  std::u16string_view text);

}  // namespace Translation

// Read by the chat and speech code: [0] is the "TranslationServerAutomatic" value, [1] its
// opposite.
extern uint8_t g_TranslationAutomatic[2];
