// The text prompts 0x9A and 0xC2: the server waits for a line typed into the speech line. Their
// prompt type, language and text are read past and not used.
#include "net/handlers/packet_fields.h"
#include "net/handlers/picker_packets.h"
#include "world/speech/speech_line.h"

namespace {

void HandlePrompt(std::span<const uint8_t> packet, bool wide) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint32_t promptId = r.U32BE();
    r.U32BE();
    if (r.Ok()) {
        SetPendingServerPrompt(wide, serial, promptId);
    }
}

}  // namespace

void HandleAsciiPromptPacket(std::span<const uint8_t> packet) {
    HandlePrompt(packet, false);
}

void HandleUnicodePromptPacket(std::span<const uint8_t> packet) {
    HandlePrompt(packet, true);
}
