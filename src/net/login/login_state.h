// What the login flow keeps between its packets and the front-end screens read: the game
// server list of the last 0xA8 (or 0x81), the six character slots, the start locations, the
// game-server phase flag and the selected login server. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One row of the game server list. A row whose name was empty keeps zero values, no name and
// no ping target.
struct GameServerRow {
    uint16_t id = 0;
    std::string name;
    uint8_t fullness = 0;
    int8_t timeZone = 0;
    uint8_t timeZoneDistance = 0;
    uint32_t address = 0;  // IPv4, host byte order
};

// One character slot. The password arrives in the character lists and is wiped on logout.
struct CharacterSlot {
    int32_t slot = -1;
    std::string name;
    std::string password;
};

struct StartLocation {
    std::string text;  // "city: building"
    int32_t index = 0;
};

inline constexpr size_t kLoginCharacterSlots = 6;
// Server lists of this many rows or more are refused.
inline constexpr size_t kMaxServerRows = 128;
inline constexpr size_t kMaxLocationRuns = 20;

struct LoginState {
    std::vector<GameServerRow> servers;
    std::array<CharacterSlot, kLoginCharacterSlots> slots;
    int32_t characterCount = 0;
    std::vector<StartLocation> locations;
    bool gameServerPhase = false;
    uint32_t selectedAddress = 0;
    uint16_t selectedPort = 0;
};

LoginState& GetLoginState();
// Empties the six slots, their passwords overwritten first.
void ClearCharacterSlots();
// Logout: slots wiped (the current slot, g_CurrentCharacterSlot, stays), lists emptied, the phase
// flag cleared.
void ResetLoginState();

bool IsGameServerPhase();
void SetGameServerPhase(bool on);

// Overwrites a text's bytes before it is emptied, so a password does not linger in freed memory.
void WipeText(std::string& text);

// The login title: the account name, a blank, the AcctLastName setting and, in the game-server
// phase, " (shard name)".
void SetLoginWindowTitle();

// A character record of the lists, names and passwords cut after 29 characters.
struct CharacterRecord {
    std::string name;
    std::string password;
};
class ByteReader;
// Reads max(count, 5) records of 60 bytes: every record, so the fields after them stay aligned.
std::vector<CharacterRecord> ReadCharacterRecords(ByteReader& reader, uint8_t count);
// Fills the slots from the records (at most six), record index = slot number. The records'
// passwords are wiped.
void FillCharacterSlots(std::vector<CharacterRecord>& records);
// The fields of a variable packet after its id and length field.
std::span<const uint8_t> PacketBody(std::span<const uint8_t> packet);
