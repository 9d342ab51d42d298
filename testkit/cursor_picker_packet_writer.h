// Writers for the server's target cursor requests (0x6C, 0x99, 0xB4) and its picker, prompt and
// name packets (0x7C menu, 0x95 hue picker, 0x98 name, 0x9A and 0xC2 prompts), laid out as the
// protocol sends them: multi-byte fields in network order, variable packets with their length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// 19 bytes: target kind (0 object, 1 location), cursor id, cursor kind (3: the server cancels),
// then 12 unread bytes.
std::vector<uint8_t> WriteTargetCursorRequest(uint8_t targetKind, uint32_t id, uint8_t cursorKind);
// 26 bytes: target kind, id, 12 unused bytes, multi id and the x, y, z offsets.
std::vector<uint8_t> WriteMultiPlacementRequest(uint8_t targetKind, uint32_t id, uint16_t multi,
                                                uint16_t x, uint16_t y, uint16_t z);

struct ObjListEntry {
    uint16_t graphic = 0, hue = 0, x = 0, y = 0, z = 0;
};
// Variable: target kind, id, the x, y, z offsets, the count (the entries' number unless given)
// and five u16 per entry.
std::vector<uint8_t> WriteObjectListTargetRequest(uint8_t targetKind, uint32_t id, uint16_t x,
                                                  uint16_t y, uint16_t z,
                                                  const std::vector<ObjListEntry>& entries,
                                                  std::optional<uint16_t> count = {});

struct MenuEntry {
    uint16_t graphic = 0, hue = 0;
    std::string text;
};
// Variable: serial, menu id, title (u8 length), entry count and the entries.
std::vector<uint8_t> WriteMenuPacket(uint32_t serial, uint16_t menuId, std::string_view title,
                                     const std::vector<MenuEntry>& entries);
// 9 bytes: serial, first value, graphic.
std::vector<uint8_t> WriteHuePickerPacket(uint32_t serial, uint16_t first, uint16_t graphic);
// Variable: serial and a 30-byte name field (the text as given, cut or padded with zeros).
std::vector<uint8_t> WriteNamePacket(uint32_t serial, std::string_view name);
// Variable: serial, prompt id, prompt type and the 8-bit text with its NUL.
std::vector<uint8_t> WriteAsciiPromptPacket(uint32_t serial, uint32_t promptId, uint32_t type,
                                            std::string_view text);
// Variable: serial, prompt id, prompt type, a 4-byte language and the UTF-16 text (little-endian
// units) with its zero unit.
std::vector<uint8_t> WriteUnicodePromptPacket(uint32_t serial, uint32_t promptId, uint32_t type,
                                              std::u16string_view text);

}  // namespace testkit
