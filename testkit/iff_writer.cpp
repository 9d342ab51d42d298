/*
 * Writes nested IFF forms and chunks, keeping a stack of open ones whose sizes are filled in as
 * they close.
 */
#include "testkit/iff_writer.h"

namespace testkit {

void IffWriter::Tag(std::string_view tag) {
    w_.FixedText(tag, 4);
}

IffWriter& IffWriter::BeginForm(std::string_view type) {
    Tag("FORM");
    // Remembers where the size goes; the zero written next is overwritten by End.
    open_.push_back({w_.Size(), false});
    w_.U32BE(0);
    Tag(type);
    return *this;
}

IffWriter& IffWriter::BeginChunk(std::string_view tag) {
    Tag(tag);
    open_.push_back({w_.Size(), true});
    w_.U32BE(0);
    return *this;
}

IffWriter& IffWriter::End() {
    Open e = open_.back();
    open_.pop_back();
    // The size leaves out the tag and the size field itself, but a form's type counts.
    uint32_t size = static_cast<uint32_t>(w_.Size() - e.sizeOffset - 4);
    w_.PatchU16BE(e.sizeOffset, static_cast<uint16_t>(size >> 16));
    w_.PatchU16BE(e.sizeOffset + 2, static_cast<uint16_t>(size & 0xFFFF));
    // The pad byte comes after the size is fixed: 5 data bytes state 5 but occupy 6, and the
    // enclosing form counts 6.
    if (e.chunk && (size & 1))
        w_.U8(0);
    return *this;
}

IffWriter& IffWriter::Chunk(std::string_view tag, std::span<const uint8_t> data) {
    return BeginChunk(tag).Bytes(data).End();
}

IffWriter& IffWriter::Text(std::string_view text) {
    for (char c : text)
        w_.U8(static_cast<uint8_t>(c));
    w_.U8(0);
    return *this;
}

IffWriter& IffWriter::WideText(std::u16string_view text) {
    for (char16_t c : text)
        w_.U16LE(c);
    w_.U16LE(0);
    return *this;
}

std::vector<uint8_t> IffWriter::Take() {
    // Closes whatever is still open, innermost first.
    while (!open_.empty())
        End();
    return w_.Take();
}

}  // namespace testkit
