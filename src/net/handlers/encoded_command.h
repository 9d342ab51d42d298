// The encoded command 0xD7 the client sends for the house designer, the weapon-ability choice,
// macros and two paperdoll buttons: the player's serial, a sub-command and typed arguments.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "net/transport/packet_codec.h"

// A type-3 argument: two 16-bit values and a byte.
struct EncodedTriple {
    uint16_t first = 0;
    uint16_t second = 0;
    uint8_t third = 0;
};

// Type 0 a 32-bit number, type 2 a counted UTF-16 text, type 3 a triple.
using EncodedArgument = std::variant<uint32_t, std::u16string_view, EncodedTriple>;

// Sub-commands the client sends.
namespace EncodedCommand {
enum : uint16_t {
    DesignBackup = 2,
    DesignRestore = 3,
    DesignCommit = 4,
    DesignErase = 5,
    DesignPlace = 6,
    DesignExit = 12,
    DesignStairs = 13,
    DesignSynchronise = 14,
    DesignAcknowledge = 15,
    DesignClear = 16,
    DesignFloor = 18,
    DesignRoof = 19,
    DesignEraseRoof = 20,
    ChooseAbility = 25,
    DesignRevert = 26,
    PaperdollFirst = 40,
    PaperdollSecond = 50,
};
}  // namespace EncodedCommand

// Builds 0xD7 into the buffer: the arguments in order, then the end byte 0x0A.
PacketWriter BuildEncodedCommandPacket(std::span<uint8_t> buffer, uint32_t playerSerial,
                                       uint16_t subCommand,
                                       std::span<const EncodedArgument> arguments = {});
