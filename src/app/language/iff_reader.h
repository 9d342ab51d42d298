// Walks an IFF file held in memory: nested FORM and CHUNK elements, each a four-character tag and
// a big-endian size. Every read is bounded by the innermost element and by the buffer, so sizes
// and strings of a damaged file cannot lead outside it; a read that runs short yields 0 or what
// was there and marks the reader failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A tag as the big-endian number of its four characters: IffTag("FORM").
constexpr uint32_t IffTag(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

class CIffReader {
public:
    CIffReader(const uint8_t* buffer, size_t length);
    explicit CIffReader(std::span<const uint8_t> buffer)
        : CIffReader(buffer.data(), buffer.size()) {}

    void SetName(std::string_view name) { name_ = name; }
    const std::string& Name() const { return name_; }

    // The tag of the next element, or 0 when fewer than four bytes are left.
    uint32_t PeekTag() const;
    // At a FORM whose type is `type` (any type when 0).
    bool IsForm(uint32_t type) const;
    bool IsTag(uint32_t tag) const;

    bool EnterForm(uint32_t type);
    bool EnterChunk(uint32_t tag);
    // Leaves the innermost element, moving past its pad byte when its size is odd. With `check`
    // the chunk should have been read to its end; it is left either way.
    bool ExitChunk(uint32_t tag, bool check = false);
    bool ExitForm(uint32_t type);
    // Enters and leaves the next element whole; false when there is no complete element header.
    bool SkipElement();

    bool AtEnd() const;
    uint32_t BytesLeft() const;
    // Bytes from the cursor up to the terminating zero, which is consumed. Without a terminator
    // inside the element the rest of the element is taken and the reader fails.
    std::string ReadString();
    uint32_t ReadU32(bool bigEndian = false);
    const uint8_t* GetCursor() const { return base_ + cursor_; }
    // The unread bytes of the innermost element.
    std::span<const uint8_t> Remaining() const { return {base_ + cursor_, BytesLeft()}; }
    // Moves the cursor on by `count` bytes, at most to the end of the innermost element.
    void Skip(size_t count);

    size_t Depth() const { return stack_.size(); }
    size_t StackCapacity() const { return capacity_; }
    size_t Offset() const { return cursor_; }
    uint32_t LastFormSize() const { return lastFormSize_; }
    uint32_t LastChunkSize() const { return lastChunkSize_; }
    // False once a read ran past the innermost element.
    bool Ok() const { return !failed_; }

private:
    struct Element {
        size_t start;
        uint32_t size;  // as the file gives it
        uint32_t tag;
        size_t end;  // start + 8 + size, held within the enclosing element
    };

    size_t Limit() const { return stack_.empty() ? length_ : stack_.back().end; }
    uint32_t U32BEAt(size_t offset) const;
    void Push(uint32_t tag, size_t bodyOffset);
    void Pop(bool pad);

    std::string name_;
    const uint8_t* base_;
    size_t length_;
    size_t cursor_ = 0;
    uint32_t lastFormSize_ = 0;
    uint32_t lastChunkSize_ = 0;
    size_t capacity_ = 64;
    std::vector<Element> stack_;
    bool failed_ = false;
};
