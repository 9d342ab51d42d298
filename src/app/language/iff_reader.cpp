/*
 * Steps through nested IFF elements with one cursor and a stack of open elements. Entering pushes
 * an element and puts the cursor on its body; leaving moves the cursor past it, however much was
 * read. Reads stop at Limit(), the end of the innermost element or of the buffer. The cursor never
 * passes that limit, so the many "Limit() - cursor_" subtractions cannot wrap.
 */
#include "app/language/iff_reader.h"

#include <algorithm>
#include <cstring>

namespace {
// Stands in for a null buffer, so that base_ is always a real pointer even when the length is 0.
const uint8_t kNoBytes[1] = {0};
constexpr uint32_t kFormTag = IffTag("FORM");
constexpr size_t kHeaderSize = 8;
constexpr size_t kFormHeaderSize = 12;
}  // namespace

CIffReader::CIffReader(const uint8_t* buffer, size_t length)
    : base_(buffer ? buffer : kNoBytes), length_(buffer ? length : 0) {
    stack_.reserve(capacity_);
}

uint32_t CIffReader::U32BEAt(size_t offset) const {
    const uint8_t* p = base_ + offset;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t CIffReader::PeekTag() const {
    if (Limit() - cursor_ < 4)
        return 0;
    return U32BEAt(cursor_);
}

bool CIffReader::IsForm(uint32_t type) const {
    // A form header takes 12 bytes: the FORM tag, the size and the type. The type is read only
    // once all of them are known to be there.
    if (Limit() - cursor_ < kFormHeaderSize || U32BEAt(cursor_) != kFormTag)
        return false;
    return type == 0 || U32BEAt(cursor_ + 8) == type;
}

bool CIffReader::IsTag(uint32_t tag) const {
    return tag != 0 && PeekTag() == tag;
}

// Callers must have checked that at least the 8 header bytes are left, or the subtraction for
// `end` would wrap.
void CIffReader::Push(uint32_t tag, size_t bodyOffset) {
    if (stack_.size() == capacity_) {
        capacity_ *= 2;
        stack_.reserve(capacity_);
    }
    uint32_t size = U32BEAt(cursor_ + 4);
    // A size larger than what is left is cut to fit: 100 given with 20 bytes after the header ends
    // the element at those 20.
    size_t end = cursor_ + kHeaderSize + std::min<size_t>(size, Limit() - cursor_ - kHeaderSize);
    stack_.push_back({cursor_, size, tag, end});
    // A form's size includes its type word. With size 20 at offset 0 the end is 28 and the cursor
    // goes to 12, leaving 16 bytes; a size under 4 leaves the cursor at the end.
    cursor_ = std::min(cursor_ + bodyOffset, end);
}

bool CIffReader::EnterForm(uint32_t type) {
    if (!IsForm(type))
        return false;
    uint32_t formType = U32BEAt(cursor_ + 8);
    lastFormSize_ = U32BEAt(cursor_ + 4);
    Push(formType, kFormHeaderSize);
    return true;
}

bool CIffReader::EnterChunk(uint32_t tag) {
    if (tag == 0 || Limit() - cursor_ < kHeaderSize || U32BEAt(cursor_) != tag)
        return false;
    lastChunkSize_ = U32BEAt(cursor_ + 4);
    Push(tag, kHeaderSize);
    return true;
}

void CIffReader::Pop(bool pad) {
    Element e = stack_.back();
    stack_.pop_back();
    // The next element is placed from the size in the header, so an unread body is skipped. A
    // chunk of 5 bytes at offset 0 is followed at 14: 8 for the header, 5 for the body and 1 for
    // the pad.
    size_t next = e.start + kHeaderSize + e.size + (pad ? (e.size & 1) : 0);
    cursor_ = std::min(next, Limit());
}

// Pops whichever element is innermost, so callers must pair each successful enter with one exit.
bool CIffReader::ExitChunk(uint32_t, bool) {
    if (stack_.empty())
        return false;
    Pop(true);
    return true;
}

bool CIffReader::ExitForm(uint32_t) {
    if (stack_.empty())
        return false;
    Pop(false);
    return true;
}

bool CIffReader::SkipElement() {
    if (IsForm(0))
        return EnterForm(0) && ExitForm(0);
    // A zero tag makes EnterChunk fail without moving the cursor; a caller looping over elements
    // must stop on false.
    uint32_t tag = PeekTag();
    return EnterChunk(tag) && ExitChunk(tag);
}

bool CIffReader::AtEnd() const {
    return !stack_.empty() && cursor_ >= stack_.back().end;
}

uint32_t CIffReader::BytesLeft() const {
    if (stack_.empty())
        return 0;
    return static_cast<uint32_t>(stack_.back().end - cursor_);
}

std::string CIffReader::ReadString() {
    size_t limit = Limit();
    const char* start = reinterpret_cast<const char*>(base_ + cursor_);
    const void* zero = std::memchr(start, 0, limit - cursor_);
    if (!zero) {
        std::string text(start, limit - cursor_);
        failed_ = true;
        cursor_ = limit;
        return text;
    }
    size_t len = static_cast<const char*>(zero) - start;
    cursor_ += len + 1;
    return std::string(start, len);
}

uint32_t CIffReader::ReadU32(bool bigEndian) {
    if (Limit() - cursor_ < 4) {
        failed_ = true;
        // Going to the end lets a loop that tests AtEnd inside an element finish after a short
        // read.
        cursor_ = Limit();
        return 0;
    }
    uint32_t v = U32BEAt(cursor_);
    cursor_ += 4;
    // Reverses the bytes: 65 00 00 00 in the file is read as 0x65000000 and becomes 0x65.
    if (!bigEndian)
        v = (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
    return v;
}

void CIffReader::Skip(size_t count) {
    size_t left = Limit() - cursor_;
    if (count > left) {
        failed_ = true;
        count = left;
    }
    cursor_ += count;
}
