/*
 * Builds the server's book and bulletin board packets as raw bytes for tests. Numbers go out
 * big-endian, and each text is stored in one of three ways: padded to a fixed field, preceded by
 * its length, or ended by a zero byte. Packets of variable length write a zero word after the id
 * and leave through FinishPacket, while the old book header has a fixed size and is returned
 * directly. The three board packets share id 0x71 and differ in the byte after that word.
 */
#include "testkit/book_board_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

std::vector<uint8_t> Chars(const std::string& text) {
    // The bytes are copied as they stand, with no conversion and no terminator; a caller that
    // needs a zero adds it.
    return std::vector<uint8_t>(text.begin(), text.end());
}

void Counted8(ByteWriter& w, const std::string& text) {
    // The length is one byte and counts only the text, so the text must stay within 255 bytes.
    w.U8(static_cast<uint8_t>(text.size())).Bytes(Chars(text));
}

}  // namespace

std::vector<uint8_t> BookHeaderPacket(uint32_t serial, uint8_t wholeBook, uint8_t writable,
                                      uint16_t pages, const std::string& title,
                                      const std::string& author) {
    ByteWriter w;
    w.U8(0x93).U32BE(serial).U8(wholeBook).U8(writable).U16BE(pages);
    // Nine bytes come before the title, and both texts have set widths, so no lengths are stored.
    w.FixedText(title, 60).FixedText(author, 30);
    return w.Take();
}

std::vector<uint8_t> NewBookHeaderPacket(uint32_t serial, uint8_t wholeBook, uint8_t writable,
                                         uint16_t pages, const std::string& title,
                                         const std::string& author) {
    ByteWriter w;
    w.U8(0xD4).U16BE(0).U32BE(serial).U8(wholeBook).U8(writable).U16BE(pages);
    // Here the lengths are 16-bit and count bytes without a terminator, so the author's position
    // depends on the title.
    w.U16BE(static_cast<uint16_t>(title.size())).Bytes(Chars(title));
    w.U16BE(static_cast<uint16_t>(author.size())).Bytes(Chars(author));
    return FinishPacket(w);
}

std::vector<uint8_t> BookPagesPacket(uint32_t serial, const std::vector<BookPageSpec>& pages) {
    ByteWriter w;
    w.U8(0x66).U16BE(0).U32BE(serial).U16BE(static_cast<uint16_t>(pages.size()));
    for (const BookPageSpec& page : pages) {
        // The line count comes first, then the lines one after another. Page 1 with "ab" and "c"
        // becomes 00 01 00 02 61 62 00 63 00.
        w.U16BE(page.number).U16BE(static_cast<uint16_t>(page.lines.size()));
        for (const std::string& line : page.lines) {
            w.Bytes(Chars(line)).U8(0);
        }
    }
    return FinishPacket(w);
}

std::vector<uint8_t> BoardOpenPacket(uint32_t board, const std::string& name) {
    ByteWriter w;
    w.U8(0x71).U16BE(0).U8(0).U32BE(board).FixedText(name, 30);
    return FinishPacket(w);
}

std::vector<uint8_t> BoardSummaryPacket(uint32_t board, uint32_t message, uint32_t parent,
                                        const std::string& poster, const std::string& subject,
                                        const std::string& time) {
    ByteWriter w;
    // Only the summary carries the parent message; the body packet goes straight from the message
    // serial to the texts.
    w.U8(0x71).U16BE(0).U8(1).U32BE(board).U32BE(message).U32BE(parent);
    Counted8(w, poster);
    Counted8(w, subject);
    Counted8(w, time);
    return FinishPacket(w);
}

std::vector<uint8_t> BoardBodyPacket(uint32_t board, uint32_t message, const std::string& poster,
                                     const std::string& subject, const std::string& time,
                                     const std::vector<std::string>& lines) {
    ByteWriter w;
    w.U8(0x71).U16BE(0).U8(2).U32BE(board).U32BE(message);
    Counted8(w, poster);
    Counted8(w, subject);
    Counted8(w, time);
    // Thirteen fixed bytes stand between the texts and the lines. The six words hold 1 to 6, so a
    // field read from the wrong place shows in its value.
    w.U16BE(1).U16BE(2).U8(2).U16BE(3).U16BE(4).U16BE(5).U16BE(6);
    w.U8(static_cast<uint8_t>(lines.size()));
    for (const std::string& line : lines) {
        // Unlike the texts above, a line's length includes its closing zero: "abc" becomes 04 61
        // 62 63 00. That leaves at most 254 bytes for the text, and an empty line has length 1.
        w.U8(static_cast<uint8_t>(line.size() + 1)).Bytes(Chars(line)).U8(0);
    }
    return FinishPacket(w);
}

}  // namespace testkit
