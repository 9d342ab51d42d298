/*
 * Each packet is built in one pass: the id, a zero 16-bit word, the fields in big-endian order,
 * and FinishPacket as the last step. Counts and some lengths come from the caller, so a packet can
 * be made to disagree with its own contents.
 */
#include "testkit/shop_trade_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

std::vector<uint8_t> Chars(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> EndBuyPacket(uint32_t vendor, uint8_t keep) {
    ByteWriter w;
    w.U8(0x3B).U16BE(0).U32BE(vendor).U8(keep);
    return FinishPacket(w);
}

std::vector<uint8_t> BuyListPacket(uint32_t container, uint8_t count,
                                   const std::vector<BuyEntrySpec>& entries) {
    ByteWriter w;
    // The count is written as given and not taken from the entries.
    w.U8(0x74).U16BE(0).U32BE(container).U8(count);
    for (const BuyEntrySpec& e : entries) {
        // Without a given length the name's size is cut to one byte: a name of 300 bytes says 44,
        // yet all 300 follow.
        w.U32BE(e.price).U8(e.length.value_or(static_cast<uint8_t>(e.name.size())));
        w.Bytes(Chars(e.name));
    }
    return FinishPacket(w);
}

std::vector<uint8_t> SellListPacket(uint32_t vendor, uint16_t count,
                                    const std::vector<SellEntrySpec>& entries) {
    ByteWriter w;
    w.U8(0x9E).U16BE(0).U32BE(vendor).U16BE(count);
    for (const SellEntrySpec& e : entries) {
        w.U32BE(e.serial).U16BE(e.graphic).U16BE(e.hue).U16BE(e.amount).U16BE(e.price);
        w.U16BE(static_cast<uint16_t>(e.name.size())).Bytes(Chars(e.name));
    }
    return FinishPacket(w);
}

std::vector<uint8_t> SecureTradePacket(uint8_t action, uint32_t first, uint32_t second,
                                       uint32_t third, std::optional<std::string> name) {
    ByteWriter w;
    w.U8(0x6F).U16BE(0).U8(action).U32BE(first).U32BE(second).U32BE(third);
    // The optional decides, not the text: an empty name still writes 1 and the fixed field, while
    // no name ends the packet at the 0.
    w.U8(name ? 1 : 0);
    if (name) {
        w.FixedText(*name, 30);
    }
    return FinishPacket(w);
}

}  // namespace testkit
