/*
 * Appends records behind the header that the constructor writes. Add passes the text's real size
 * to AddClaiming, so both kinds share one layout.
 */
#include "testkit/cliloc_writer.h"

namespace testkit {

ClilocWriter::ClilocWriter() {
    w_.U32LE(2).U16LE(1);
}

ClilocWriter& ClilocWriter::Add(uint32_t id, std::string_view utf8) {
    return AddClaiming(id, static_cast<uint16_t>(utf8.size()), utf8);
}

ClilocWriter& ClilocWriter::AddClaiming(uint32_t id, uint16_t claimed, std::string_view text) {
    w_.U32LE(id).U8(0).U16LE(claimed);
    for (char c : text)
        w_.U8(static_cast<uint8_t>(c));
    return *this;
}

}  // namespace testkit
