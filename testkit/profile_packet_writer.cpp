/*
 * Builds the 0xB8 answer from one set of fields; `terminated` switches all three terminators
 * together, so without them title and texts follow one another with no separator.
 */
#include "testkit/profile_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> WriteProfilePacket(const ProfileFields& f) {
    ByteWriter w = VariablePacket(0xB8);
    w.U32BE(f.serial).FixedText(f.title, f.title.size());
    if (f.terminated) {
        w.U8(0);
    }
    for (const std::u16string* text : {&f.first, &f.second}) {
        for (char16_t unit : *text) {
            w.U16BE(unit);
        }
        if (f.terminated) {
            w.U16BE(0);
        }
    }
    return FinishPacket(w);
}

}  // namespace testkit
