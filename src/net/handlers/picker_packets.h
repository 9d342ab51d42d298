// The server's dialog requests: the picker (0x7C: choose one of a list of items or texts), the
// hue picker (0x95), the text entry (0xAB: ask for a text or a number), the name answer (0x98)
// that completes a pick-a-player field and renames the object's label, and the text prompts
// answered from the speech line (0x9A 8-bit, 0xC2 UTF-16). Every count and length is checked
// against the bytes that carry it; a request that reaches past its packet opens nothing.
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

// The object picker when the first entry has a graphic, else the string picker, modal, at the
// top; a menu without entries opens nothing.
void HandlePickerPacket(std::span<const uint8_t> packet);
// The hue picker of the serial at the top, or the open one of that serial kept on screen.
void HandleHuePickerPacket(std::span<const uint8_t> packet);
// The text query at the top.
void HandleTextEntryDialogPacket(std::span<const uint8_t> packet);
// Fills the field waiting for a picked player's name, and the serial's name label.
void HandleNamePacket(std::span<const uint8_t> packet);
// The prompt the speech line answers: its serial and id. An 8-bit prompt is answered in 8 bits
// even when it replaces a UTF-16 one still pending.
void HandleAsciiPromptPacket(std::span<const uint8_t> packet);
void HandleUnicodePromptPacket(std::span<const uint8_t> packet);
