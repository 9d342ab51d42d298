// The staff's help queue count (0xCB): how many calls wait that the player can answer.
#include <string>

#include "app/data/byte_reader.h"
#include "chat/help/help_queue.h"
#include "net/handlers/packet_fields.h"
#include "world/speech/system_message.h"

void HandleHelpQueueCountPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    // Two bytes stand ahead of the count and are read only to step over them.
    r.U16BE();
    const uint32_t count = r.U32BE();
    // The check comes after both reads, so a packet too short for the count shows no message.
    if (!r.Ok()) {
        return;
    }
    std::string text;
    // Only 1 takes the singular wording; 0 and anything from 2 up take the plural.
    if (count == 0) {
        text = "There are currently 0 calls in the global queue that you can answer.";
    } else if (count == 1) {
        text = "There is currently 1 call in the global queue that you can answer.";
    } else {
        text = "There are currently " + std::to_string(count) +
               " calls in the global queue that you can answer.";
    }
    ShowSystemMessage(kHelpQueueMessageHue, kHelpQueueMessageFont, text);
}
