/*
 * Runs one trade at a time as a small state machine around open_. Seat comes first, since the
 * packets are built from the serials it stores. OnDrop opens the trade and keeps the dropped item
 * in offered_; from there OnRequest either completes the exchange or hands over to Cancel, and
 * both leave the open state through Close.
 */
#include "tools/testshard/shard_trade.h"

namespace testshard {
namespace {

constexpr uint16_t kPartnerBody = 401;
constexpr uint8_t kOpen = 0, kClose = 1, kUpdate = 2;
constexpr size_t kNameField = 30;
constexpr uint16_t kBookGraphic = 0x0FF0;
const char* const kPartnerName = "Tamsin";

uint32_t U32At(const Packet& p, size_t at) {
    return at + 4 <= p.size() ? uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 |
                                    uint32_t(p[at + 2]) << 8 | p[at + 3]
                              : 0;
}

}  // namespace

// Takes three serials in a row: firstItem and firstItem + 1 for the two panes, firstItem + 2 for
// the book.
void ShardTrade::Seat(uint32_t partner, uint32_t player, uint32_t firstItem) {
    partner_ = partner;
    player_ = player;
    own_ = firstItem;
    theirs_ = firstItem + 1;
    offer_ = firstItem + 2;
    open_ = false;
}

Packet ShardTrade::Appear(uint16_t x, uint16_t y, int8_t z) const {
    return MobileIncoming(partner_, kPartnerBody, x, y, z, 2, 0x83F0, 1, {});
}

Packet ShardTrade::Message(uint8_t action, uint32_t first, uint32_t second, uint32_t third) const {
    PacketBuilder p(0x6F, true);
    p.U8(action).U32(first).U32(second).U32(third);
    // The byte after the three numbers says whether a name follows, so only the opening message
    // carries the fixed 30-byte field.
    if (action == kOpen)
        p.U8(1).Text(kPartnerName, kNameField);
    else
        p.U8(0);
    return p.Take();
}

std::vector<Packet> ShardTrade::OnDrop(const ContainedItem& item, std::string& note) {
    open_ = true;
    offered_ = item;
    offered_.x = 30;
    offered_.y = 30;
    note = "trade opened";
    // Both containers go out before the message that names them, and the two goods after the
    // containers they lie in.
    return {ContainerItem(player_, {own_, kTradeContainerGraphic, 1, 0, 0}),
            ContainerItem(partner_, {theirs_, kTradeContainerGraphic, 1, 0, 0}),
            Message(kOpen, partner_, own_, theirs_), ContainerItem(own_, offered_),
            ContainerItem(theirs_, {offer_, kBookGraphic, 1, 40, 30})};
}

std::vector<Packet> ShardTrade::Close() {
    open_ = false;
    return {Message(kClose, own_, 0, 0)};
}

std::vector<Packet> ShardTrade::Cancel(ShardContainers& containers, uint32_t backpack,
                                       std::string& note) {
    // A closed trade answers nothing and leaves the note empty, so a repeated cancel cannot give
    // the item back twice.
    if (!open_)
        return {};
    std::vector<Packet> out = Close();
    Packet back;
    ContainedItem item = offered_;
    item.x = item.y = 0xFFFF;
    if (containers.Put(backpack, item, back))
        out.push_back(back);
    note = "trade cancelled";
    return out;
}

std::vector<Packet> ShardTrade::OnRequest(const Packet& request, ShardContainers& containers,
                                          uint32_t backpack, std::string& note) {
    // The action lies at byte 3, the pane's serial at 4 and the accept flag at 8, all within the
    // 16 bytes asked for.
    if (!open_ || request.size() < 16 || U32At(request, 4) != own_)
        return {};
    if (request[3] == kClose)
        return Cancel(containers, backpack, note);
    if (request[3] != kUpdate)
        return {};
    // Unticking the box clears both flags but leaves the trade open.
    if (U32At(request, 8) == 0) {
        note = "trade accept withdrawn";
        return {Message(kUpdate, own_, 0, 0)};
    }
    // She accepts after the player, and the exchange is made.
    std::vector<Packet> out{Message(kUpdate, own_, 1, 0), Message(kUpdate, own_, 1, 1)};
    // offered_ is put nowhere on this path, which is how the player's item leaves the player.
    for (Packet& p : Close())
        out.push_back(std::move(p));
    Packet shown;
    if (containers.Put(backpack, {offer_, kBookGraphic, 1, 0xFFFF, 0xFFFF}, shown))
        out.push_back(shown);
    note = "trade completed";
    return out;
}

}  // namespace testshard
