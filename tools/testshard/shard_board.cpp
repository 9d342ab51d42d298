/*
 * Serves a bulletin board from one list of messages held in memory, whichever board serial the
 * packet names. Open turns the list into the window, its items and their summaries, while
 * OnBoardPacket looks a message up by serial or parses a post and appends it. Both build their
 * texts through Counted, and a new message is announced with the same kind of item and summary
 * that Open sends.
 */
#include "tools/testshard/shard_board.h"

#include <algorithm>
#include <cstdio>

namespace testshard {
namespace {

constexpr size_t kBoardNameField = 30;
constexpr uint16_t kMessageGraphic = 0x0EB0;

uint32_t Be32At(const Packet& p, size_t at) {
    return uint32_t{p[at]} << 24 | uint32_t{p[at + 1]} << 16 | uint32_t{p[at + 2]} << 8 | p[at + 3];
}

PacketBuilder& Counted(PacketBuilder& b, const std::string& text) {
    // The count includes the closing NUL and has to fit a byte, so the text is cut at 254: "Mira"
    // is sent with count 5, a text of 300 characters with 255.
    const std::string cut = text.substr(0, 254);
    b.U8(static_cast<uint8_t>(cut.size() + 1)).String(cut);
    return b;
}

// A counted UTF-8 text of the post (its count includes the NUL); false when cut off.
bool ReadCounted(const Packet& p, size_t& at, std::string& out) {
    if (at >= p.size()) {
        return false;
    }
    const size_t count = p[at++];
    if (count > p.size() - at) {
        return false;
    }
    out.assign(reinterpret_cast<const char*>(p.data() + at), count);
    // The text ends at its first NUL. Without one, find gives npos and min keeps the whole text.
    out.resize(std::min(out.size(), out.find('\0')));
    at += count;
    return true;
}

}  // namespace

Packet ShardBoard::Summary(uint32_t board, const Message& m) const {
    PacketBuilder summary(0x71, true);
    summary.U8(1).U32(board).U32(m.serial).U32(m.parent);
    Counted(summary, m.poster);
    Counted(summary, m.subject);
    Counted(summary, m.time);
    return summary.Take();
}

std::vector<Packet> ShardBoard::Open(uint32_t board) const {
    std::vector<Packet> out;
    out.push_back(
        PacketBuilder(0x71, true).U8(0).U32(board).Text("Harbour notices", kBoardNameField).Take());
    std::vector<ContainedItem> items;
    for (const Message& m : messages_) {
        items.push_back({m.serial, kMessageGraphic, 1, 20, 20});
    }
    out.push_back(ContainerContents(board, items));
    for (const Message& m : messages_) {
        out.push_back(Summary(board, m));
    }
    return out;
}

std::vector<Packet> ShardBoard::OnBoardPacket(const Packet& p, const std::string& poster,
                                              std::string& note) {
    // The sub-command at byte 3 and the board's serial at bytes 4 to 7 are read without further
    // checks.
    if (p.size() < 8) {
        note = "short board message";
        return {};
    }
    const uint8_t sub = p[3];
    const uint32_t board = Be32At(p, 4);
    char text[160];
    // A request too short to hold a serial falls through to the test for posts and is noted as a
    // plain board message 3.
    if (sub == 3 && p.size() >= 12) {
        const uint32_t serial = Be32At(p, 8);
        const auto m = std::find_if(messages_.begin(), messages_.end(),
                                    [serial](const Message& m) { return m.serial == serial; });
        std::snprintf(text, sizeof text, "board message 0x%08X asked", serial);
        note = text;
        if (m == messages_.end()) {
            return {};
        }
        PacketBuilder body(0x71, true);
        body.U8(2).U32(board).U32(m->serial);
        Counted(body, m->poster);
        Counted(body, m->subject);
        Counted(body, m->time);
        // The poster's body and hue, then no equipment.
        body.U16(400).U16(0).U8(0).U8(static_cast<uint8_t>(m->body.size()));
        for (const std::string& line : m->body) {
            Counted(body, line);
        }
        return {body.Take()};
    }
    if (sub != 5 || p.size() < 12) {
        std::snprintf(text, sizeof text, "board message %u", unsigned{sub});
        note = text;
        return {};
    }
    // Takes the next serial without using it up; nextSerial_ moves on only once the whole post has
    // been read, so a cut post leaves no gap and stores nothing.
    Message m{nextSerial_, Be32At(p, 8), poster, "", "now", {}};
    size_t at = 12;
    if (!ReadCounted(p, at, m.subject) || at >= p.size()) {
        note = "cut board post";
        return {};
    }
    for (uint8_t lines = p[at++]; lines > 0; --lines) {
        if (!ReadCounted(p, at, m.body.emplace_back())) {
            note = "cut board post";
            return {};
        }
    }
    ++nextSerial_;
    std::snprintf(text, sizeof text, "board post 0x%08X reply to 0x%08X \"%s\" %zu lines", m.serial,
                  m.parent, m.subject.c_str(), m.body.size());
    note = text;
    messages_.push_back(std::move(m));
    // m has been moved from, so the answer is built from the stored message.
    const Message& added = messages_.back();
    return {ContainerItem(board, {added.serial, kMessageGraphic, 1, 20, 20}),
            Summary(board, added)};
}

}  // namespace testshard
