/*
 * Turns book and bulletin-board packets into window changes in two steps: a decoder reads the
 * bytes into a plain struct, then a handler looks the objects up by serial and opens or updates
 * their gump. A decoder clears its output first and again after a failed read, so a handler acts
 * on a full record or on none. Pages are given only to a book window that is already open, so the
 * header has to come before them. For a board, sub-command 0 opens or raises its window, 1 adds a
 * summary line to an open one, and 2 opens a message window, using up the pending board request.
 */
#include "net/handlers/book_board_packets.h"

#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/text/wide_text.h"
#include "chat/boards/bulletin_board_gump.h"
#include "gump/core/gump_system.h"
#include "net/handlers/packet_body.h"
#include "windows/character/books/book_gump.h"
#include "world/objects/item.h"

namespace {

// Widths in bytes on the wire. The whole field is consumed even when its text ends early at a NUL;
// the limits in characters are applied separately.
constexpr size_t kFixedTitleBytes = 60;
constexpr size_t kFixedAuthorBytes = 30;
constexpr size_t kBoardNameBytes = 30;

// The UTF-16 form of UTF-8 bytes up to their first NUL, at most `limit` characters.
std::u16string Text(std::span<const uint8_t> bytes, size_t limit) {
    // Without a NUL this is the end of the span, so a completely filled field is taken whole.
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    std::u16string text = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<size_t>(end - bytes.begin())));
    // The limit counts UTF-16 units after the conversion, not bytes: a two-byte UTF-8 character
    // uses up one of them.
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

// A NUL-terminated line; one that the packet ends before its NUL fails the reader.
std::u16string Line(ByteReader& r, size_t limit) {
    std::string bytes;
    // The Ok test ends the loop when the bytes run out before a NUL; the failed reader then makes
    // the decoder drop the whole packet.
    for (uint8_t c = r.U8(); c != 0 && r.Ok(); c = r.U8()) {
        bytes.push_back(static_cast<char>(c));
    }
    return Text(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), limit);
}

// One length byte, then that many bytes. The reader moves past all of them even if the text inside
// stops at a NUL or is cut to the limit.
std::u16string Counted8(ByteReader& r, size_t limit) {
    return Text(r.Bytes(r.U8()), limit);
}

// The cast is unchecked, so `kind` must be the CGump test that is true only for a Window. The
// search covers the top-level gumps and returns the first match.
template <typename Window>
Window* FindWindowOf(bool (CGump::*kind)() const, const CItem* owner) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if ((g->*kind)() && g->owner == owner) {
            return static_cast<Window*>(g);
        }
    }
    return nullptr;
}

// `kind` is 1 for the fixed-size header and 2 for the one with counted texts, and it only reaches
// a newly made window. If the book is open already, just its title and author are passed on; the
// page count and flags of the repeated header are not used.
void ApplyBookHeader(const BookHeaderPacket& h, int32_t kind) {
    CItem* book = FindObjectBySerial(h.serial);
    if (!book) {
        return;
    }
    if (auto* window = FindWindowOf<CBookGump>(&CGump::IsBookGump, book)) {
        window->SetHeader(h.title, h.author);
        return;
    }
    (new CBookGump(0, 0, kBookArt, book, h.title, h.author, h.pageCount, h.wholeBook, h.writable,
                   kind))
        ->Link(nullptr);
}

}  // namespace

bool DecodeBookHeaderPacket(std::span<const uint8_t> packet, BookHeaderPacket& out) {
    out = BookHeaderPacket{};
    // The fields take 4 + 1 + 1 + 2 + 60 + 30 = 98 bytes of the body; a shorter one fails the
    // reader.
    ByteReader r(FixedPacketBody(packet));
    out.serial = r.U32BE();
    out.wholeBook = r.U8();
    out.writable = r.U8();
    out.pageCount = r.U16BE();
    out.title = Text(r.Bytes(kFixedTitleBytes), kBookTitleChars);
    out.author = Text(r.Bytes(kFixedAuthorBytes), kBookAuthorChars);
    if (!r.Ok()) {
        out = BookHeaderPacket{};
        return false;
    }
    return true;
}

bool DecodeNewBookHeaderPacket(std::span<const uint8_t> packet, BookHeaderPacket& out) {
    out = BookHeaderPacket{};
    ByteReader r(VariablePacketBody(packet));
    out.serial = r.U32BE();
    out.wholeBook = r.U8();
    out.writable = r.U8();
    out.pageCount = r.U16BE();
    // Title and author each follow a 16-bit count of bytes. A count above the character limit
    // still consumes all its bytes, so the author is read from the right place.
    out.title = Text(r.Bytes(r.U16BE()), kBookTitleChars);
    out.author = Text(r.Bytes(r.U16BE()), kBookAuthorChars);
    if (!r.Ok()) {
        out = BookHeaderPacket{};
        return false;
    }
    return true;
}

bool DecodeBookPagesPacket(std::span<const uint8_t> packet, BookPagesPacket& out) {
    out = BookPagesPacket{};
    ByteReader r(VariablePacketBody(packet));
    out.serial = r.U32BE();
    // Both counts come from the packet, so the loops also test the reader: a count of 65535 in a
    // short packet stops at the first failed read.
    for (uint16_t pages = r.U16BE(); pages > 0 && r.Ok(); --pages) {
        // The reference holds only until the next emplace_back, which may move the pages; it is
        // used within this pass alone.
        BookPagePacket& page = out.pages.emplace_back();
        page.number = r.U16BE();
        for (uint16_t lines = r.U16BE(); lines > 0 && r.Ok(); --lines) {
            std::u16string line = Line(r, kBookLineChars);
            // Lines beyond the page's limit are read but not stored, because the next page's
            // number follows directly after them.
            if (page.lines.size() < kBookPageLines) {
                page.lines.push_back(std::move(line));
            }
        }
    }
    if (!r.Ok()) {
        out = BookPagesPacket{};
        return false;
    }
    return true;
}

bool DecodeBulletinBoardPacket(std::span<const uint8_t> packet, BoardPacket& out) {
    out = BoardPacket{};
    ByteReader r(VariablePacketBody(packet));
    out.subCommand = r.U8();
    out.board = r.U32BE();
    // Any sub-command other than 0, 1 and 2 decodes successfully with just the board serial filled
    // in, and the handler then does nothing with it.
    if (out.subCommand == 0) {
        out.name = Text(r.Bytes(kBoardNameBytes), kBoardNameChars);
    } else if (out.subCommand == 1 || out.subCommand == 2) {
        out.message = r.U32BE();
        // Only a summary carries a parent serial. Reading one for a message body would shift every
        // text after it by four bytes.
        if (out.subCommand == 1) {
            out.parentMessage = r.U32BE();
        }
        out.poster = Counted8(r, kBoardPosterChars);
        out.subject = Counted8(r, kBoardTextChars);
        out.time = Counted8(r, kBoardTextChars);
        if (out.subCommand == 2) {
            r.Skip(4);
            // A count byte followed by that many four-byte entries, none of them used: a count of
            // 3 skips 12 bytes.
            r.Skip(size_t{r.U8()} * 4);
            for (uint8_t lines = r.U8(); lines > 0 && r.Ok(); --lines) {
                const uint8_t length = r.U8();
                const std::span<const uint8_t> bytes = r.Bytes(length);
                // A length of 6 gives five bytes of text and a length of 0 an empty line; without
                // the test for empty, size() - 1 would wrap around. Lines past the limit are still
                // read, to keep the reader in step.
                if (out.body.size() < kBoardBodyLines) {
                    // The last byte of a line is its terminator.
                    out.body.push_back(
                        Text(bytes.first(bytes.empty() ? 0 : bytes.size() - 1), kBoardTextChars));
                }
            }
        }
    }
    if (!r.Ok()) {
        out = BoardPacket{};
        return false;
    }
    return true;
}

void HandleBookHeaderPacket(std::span<const uint8_t> packet) {
    BookHeaderPacket h;
    if (DecodeBookHeaderPacket(packet, h)) {
        ApplyBookHeader(h, 1);
    }
}

void HandleNewBookHeaderPacket(std::span<const uint8_t> packet) {
    BookHeaderPacket h;
    if (DecodeNewBookHeaderPacket(packet, h)) {
        ApplyBookHeader(h, 2);
    }
}

void HandleBookPagesPacket(std::span<const uint8_t> packet) {
    BookPagesPacket p;
    if (!DecodeBookPagesPacket(packet, p)) {
        return;
    }
    const CItem* book = FindObjectBySerial(p.serial);
    auto* window = book ? FindWindowOf<CBookGump>(&CGump::IsBookGump, book) : nullptr;
    if (!window) {
        return;
    }
    for (const BookPagePacket& page : p.pages) {
        window->ReceivePage(page.number, page.lines);
    }
}

void HandleBulletinBoardPacket(std::span<const uint8_t> packet) {
    BoardPacket b;
    if (!DecodeBulletinBoardPacket(packet, b)) {
        return;
    }
    if (b.subCommand == 0) {
        CItem* board = FindObjectBySerial(b.board);
        if (!board) {
            return;
        }
        bool open = false;
        for (CGump* g = GetTopLevelGumps(); g;) {
            // Taken before BringToFront, so the walk does not depend on where the raised gump ends
            // up in the list.
            CGump* next = g->nextSibling;
            if (g->IsBulletinBoardGump() && g->owner == board) {
                g->BringToFront(false);
                g->ClampToScreen();
                open = true;
            }
            g = next;
        }
        if (!open) {
            (new CBulletinBoardGump(board, b.name))->Link(nullptr);
        }
    } else if (b.subCommand == 1) {
        CItem* board = FindObjectBySerial(b.board);
        CItem* message = FindObjectBySerial(b.message);
        auto* window = board && board->IsContainer()
                           ? FindWindowOf<CBulletinBoardGump>(&CGump::IsBulletinBoardGump, board)
                           : nullptr;
        // The message must exist, but its parent need not: a parent serial that is not found is
        // passed on as null.
        if (window && message) {
            window->AddLine(message, FindObjectBySerial(b.parentMessage), b.poster, b.subject,
                            b.time);
        }
    } else if (b.subCommand == 2) {
        CItem* message = FindObjectBySerial(b.message);
        if (!message) {
            return;
        }
        PendingBoardRequest& request = GetPendingBoardRequest();
        auto* window = new CBBMsgGump(message, request.serial, b.poster, b.subject, b.time, false);
        // `request` refers to the shared record, so it is cleared only after the window has been
        // given its serial; clearing it earlier would pass on an empty one.
        request = {};
        for (std::u16string& line : b.body) {
            window->AddBodyLine(std::move(line));
        }
        window->DrawLines();
    }
}
