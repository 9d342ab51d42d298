// Desktop files for tests: the player serial, then records by tag as the client writes them,
// and the faults a file can have (a record cut off, an unknown tag, raw bytes).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "testkit/byte_writer.h"

namespace testkit {

class DesktopFileWriter {
public:
    explicit DesktopFileWriter(uint32_t playerSerial = 0) { w_.U32LE(playerSerial); }

    // Tags 0, 1, 6, 7 and 25: x, y and the minimized byte.
    DesktopFileWriter& Window(uint8_t tag, int32_t x, int32_t y, uint8_t minimized);
    // Tags 2 (journal) and 4 (skills): the window head and a u16 width and height.
    DesktopFileWriter& SizedWindow(uint8_t tag, int32_t x, int32_t y, uint8_t minimized,
                                   uint16_t width, uint16_t height);
    DesktopFileWriter& Container(int32_t x, int32_t y, uint32_t serial, uint8_t minimized);
    DesktopFileWriter& OldContainer(int32_t x, int32_t y, uint32_t serial, uint8_t minimized,
                                    uint16_t width, uint16_t height);
    DesktopFileWriter& Spellbook(int32_t x, int32_t y, uint8_t minimized, uint8_t page,
                                 uint32_t serial);
    DesktopFileWriter& AbilityBook(int32_t x, int32_t y, uint8_t minimized, uint8_t page);
    // Tag 15: small is 1 for the small radar.
    DesktopFileWriter& Radar(int32_t x, int32_t y, uint8_t small);
    // Tags 8, 20 and 21 (a byte id) and 24 (an i32 spell).
    DesktopFileWriter& Icon(uint8_t tag, int32_t x, int32_t y, int32_t id);
    // Tags 9, 23 and 27: a place alone.
    DesktopFileWriter& Place(uint8_t tag, int32_t x, int32_t y);
    DesktopFileWriter& Chat(int32_t x, int32_t y, int32_t width, int32_t height, int32_t value1,
                            int32_t value2, int32_t minimized, int32_t open);
    // Tags 12-14.
    DesktopFileWriter& Messenger(uint8_t tag, int32_t x, int32_t y, int32_t width, int32_t height,
                                 int32_t minimized, int32_t open);
    // Tag 16, or the older tag 11 without the maximized byte.
    DesktopFileWriter& MainWindow(int32_t offsetX, int32_t offsetY, int32_t left, int32_t top,
                                  int32_t width, int32_t height, uint8_t maximized);
    DesktopFileWriter& OldMainWindow(int32_t offsetX, int32_t offsetY, int32_t left, int32_t top,
                                     int32_t width, int32_t height);
    DesktopFileWriter& BuffBar(int32_t x, int32_t y, uint8_t open);
    // Tag 19's 24 skipped bytes.
    DesktopFileWriter& Obsolete();
    // A bare tag byte (18, an unknown one) or any bytes.
    DesktopFileWriter& Tag(uint8_t tag);
    DesktopFileWriter& Raw(std::span<const uint8_t> bytes);

    // The file; Cut leaves out its last n bytes (a record cut off by the end of the file).
    std::vector<uint8_t> Bytes() const { return w_.Data(); }
    std::vector<uint8_t> Cut(size_t n) const;

private:
    DesktopFileWriter& I32(int32_t v) {
        w_.U32LE(static_cast<uint32_t>(v));
        return *this;
    }
    ByteWriter w_;
};

}  // namespace testkit
