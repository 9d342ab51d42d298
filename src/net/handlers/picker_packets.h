// The server's dialog requests: the picker (0x7C: choose one of a list of items or texts), the
// text entry (0xAB: ask for a text or a number) and the name answer (0x98) that completes a
// pick-a-player field. Every count and length is checked against the bytes that carry it; a
// request that reaches past its packet opens nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PickerRequest {
    uint32_t dialogSerial = 0;
    uint16_t menuId = 0;
    std::string prompt;
    std::vector<uint16_t> graphics;
    std::vector<uint16_t> hues;
    std::vector<std::string> names;
};

struct TextEntryRequest {
    uint32_t dialogSerial = 0;
    uint16_t parentId = 0;
    std::string prompt;
    bool cancelAllowed = false;
    uint8_t style = 0;
    uint32_t maximum = 0;
    std::string description;
};

struct NameAnswer {
    uint32_t serial = 0;
    std::string name;  // at most 30 characters
};

// Texts are taken up to their first NUL.
bool DecodePickerPacket(std::span<const uint8_t> packet, PickerRequest& out);
bool DecodeTextEntryDialogPacket(std::span<const uint8_t> packet, TextEntryRequest& out);
bool DecodeNamePacket(std::span<const uint8_t> packet, NameAnswer& out);

// The object picker when the first entry has a graphic, else the string picker, at the top.
void HandlePickerPacket(std::span<const uint8_t> packet);
// The text query at the top.
void HandleTextEntryDialogPacket(std::span<const uint8_t> packet);
// Fills the field waiting for a picked player's name.
void HandleNamePacket(std::span<const uint8_t> packet);
