// AddressBook: the player's correspondents as the messenger service lists them, online ones
// first, then by name and status. Filled from the link's "/b" block; every access holds
// MessengerStoreLock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CAddressBookEntry {
    std::u16string address;
    std::u16string name;
    std::u16string status;
    bool online = false;
};

namespace AddressBook {

inline constexpr int32_t kMaxEntries = 1999;

void Reset();
void Clear();
// One entry per line up to a line starting with "." or the end; open address lists are redrawn.
void ParseLines(std::u16string_view block);
// Address in angle brackets, name in double quotes, status in round brackets; online when the
// status's first unit has a value from 1 to 5.
void AddEntry(std::u16string_view line);
void Remove(int32_t index);
int32_t Count();
std::optional<CAddressBookEntry> At(int32_t index);
void SetStatus(int32_t index, std::u16string_view status);

}  // namespace AddressBook

// "<address> \"name\" (status)", as the link's lines carry an entry.
std::u16string FormatAddressEntry(const CAddressBookEntry& entry);
// The name, then " (status)" when the status is not empty and its first unit is above 5.
std::u16string AddressDisplayName(const CAddressBookEntry& entry);
