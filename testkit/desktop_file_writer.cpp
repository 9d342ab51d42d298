/*
 * Builds a desktop file in memory as a run of tagged records. Each call appends one tag byte and
 * its fields, or raw bytes, to the shared buffer w_ and returns the same object, so calls chain
 * and the call order is the file order. The constructor has already put the player serial in
 * front. Tags and values are written without checks, and the results are copies, so more records
 * can follow after taking one.
 */
#include "testkit/desktop_file_writer.h"

#include <algorithm>

namespace testkit {

// Ten bytes: tag, two little-endian i32 and one byte. Several other records start with this head
// or consist of it, so a change here changes their layout too.
DesktopFileWriter& DesktopFileWriter::Window(uint8_t tag, int32_t x, int32_t y, uint8_t minimized) {
    w_.U8(tag);
    I32(x).I32(y);
    w_.U8(minimized);
    return *this;
}

// The Window head with two u16 behind it, 14 bytes.
DesktopFileWriter& DesktopFileWriter::SizedWindow(uint8_t tag, int32_t x, int32_t y,
                                                  uint8_t minimized, uint16_t width,
                                                  uint16_t height) {
    Window(tag, x, y, minimized);
    w_.U16LE(width).U16LE(height);
    return *this;
}

// The serial stands between the position and the minimized byte, so this record can't be built on
// Window.
DesktopFileWriter& DesktopFileWriter::Container(int32_t x, int32_t y, uint32_t serial,
                                                uint8_t minimized) {
    w_.U8(3);
    I32(x).I32(y);
    w_.U32LE(serial).U8(minimized);
    return *this;
}

// Same field order as Container under tag 17, with width and height added: 18 bytes instead of 14.
DesktopFileWriter& DesktopFileWriter::OldContainer(int32_t x, int32_t y, uint32_t serial,
                                                   uint8_t minimized, uint16_t width,
                                                   uint16_t height) {
    w_.U8(17);
    I32(x).I32(y);
    w_.U32LE(serial).U8(minimized).U16LE(width).U16LE(height);
    return *this;
}

// The page byte comes before the serial, the reverse of the parameter order's last pair in
// Container, where the serial leads.
DesktopFileWriter& DesktopFileWriter::Spellbook(int32_t x, int32_t y, uint8_t minimized,
                                                uint8_t page, uint32_t serial) {
    Window(5, x, y, minimized);
    w_.U8(page).U32LE(serial);
    return *this;
}

DesktopFileWriter& DesktopFileWriter::AbilityBook(int32_t x, int32_t y, uint8_t minimized,
                                                  uint8_t page) {
    Window(22, x, y, minimized);
    w_.U8(page);
    return *this;
}

// The small flag takes the place of the minimized byte in the Window head.
DesktopFileWriter& DesktopFileWriter::Radar(int32_t x, int32_t y, uint8_t small) {
    return Window(15, x, y, small);
}

DesktopFileWriter& DesktopFileWriter::Icon(uint8_t tag, int32_t x, int32_t y, int32_t id) {
    w_.U8(tag);
    I32(x).I32(y);
    // Tag 24 makes a 13-byte record with the full id; the other tags make one of 10 bytes.
    if (tag == 24) {
        return I32(id);
    }
    // Only the low byte is kept, so an id of 300 is written as 44.
    w_.U8(static_cast<uint8_t>(id));
    return *this;
}

DesktopFileWriter& DesktopFileWriter::Place(uint8_t tag, int32_t x, int32_t y) {
    w_.U8(tag);
    return I32(x).I32(y);
}

// Both flags are full i32 here, not bytes as in Window, which gives 1 + 8 * 4 = 33 bytes.
DesktopFileWriter& DesktopFileWriter::Chat(int32_t x, int32_t y, int32_t width, int32_t height,
                                           int32_t value1, int32_t value2, int32_t minimized,
                                           int32_t open) {
    w_.U8(10);
    return I32(x).I32(y).I32(width).I32(height).I32(value1).I32(value2).I32(minimized).I32(open);
}

DesktopFileWriter& DesktopFileWriter::Messenger(uint8_t tag, int32_t x, int32_t y, int32_t width,
                                                int32_t height, int32_t minimized, int32_t open) {
    w_.U8(tag);
    return I32(x).I32(y).I32(width).I32(height).I32(minimized).I32(open);
}

// The offsets and the rectangle are six i32; with the tag and the closing byte that is 26 bytes,
// one more than OldMainWindow.
DesktopFileWriter& DesktopFileWriter::MainWindow(int32_t offsetX, int32_t offsetY, int32_t left,
                                                 int32_t top, int32_t width, int32_t height,
                                                 uint8_t maximized) {
    w_.U8(16);
    I32(offsetX).I32(offsetY).I32(left).I32(top).I32(width).I32(height);
    w_.U8(maximized);
    return *this;
}

DesktopFileWriter& DesktopFileWriter::OldMainWindow(int32_t offsetX, int32_t offsetY, int32_t left,
                                                    int32_t top, int32_t width, int32_t height) {
    w_.U8(11);
    return I32(offsetX).I32(offsetY).I32(left).I32(top).I32(width).I32(height);
}

DesktopFileWriter& DesktopFileWriter::BuffBar(int32_t x, int32_t y, uint8_t open) {
    return Window(26, x, y, open);
}

DesktopFileWriter& DesktopFileWriter::Obsolete() {
    w_.U8(19).Zeros(24);
    return *this;
}

DesktopFileWriter& DesktopFileWriter::Tag(uint8_t tag) {
    w_.U8(tag);
    return *this;
}

DesktopFileWriter& DesktopFileWriter::Raw(std::span<const uint8_t> bytes) {
    w_.Bytes(bytes);
    return *this;
}

// The min keeps the unsigned subtraction from wrapping: an n beyond the size gives an empty file.
// With the serial and one Window record the file has 14 bytes, and Cut(3) leaves 11, ending inside
// y.
std::vector<uint8_t> DesktopFileWriter::Cut(size_t n) const {
    std::vector<uint8_t> bytes = w_.Data();
    bytes.resize(bytes.size() - std::min(n, bytes.size()));
    return bytes;
}

}  // namespace testkit
