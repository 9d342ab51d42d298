/*
 * Keeps one player's containers in a map from serial to graphic, gump and item list. Stock fills
 * it and has to run before the other calls find anything. A drop is a Take, which removes the item
 * from its list, followed by a Put, which adds it to another and builds the packet that shows it.
 * Property lists get their name from NameOf, which looks through ground items, containers and
 * contents alike.
 */
#include "tools/testshard/shard_containers.h"

namespace testshard {
namespace {

constexpr uint16_t kAnyPlace = 0xFFFF;
// The property list lines: a name with one argument, then a durability and a weight.
constexpr uint32_t kNameLine = 1042971;
constexpr uint32_t kDurabilityLine = 1060639;
constexpr uint32_t kWeightLine = 1072788;

// A UTF-16 argument in little-endian units, as property lists carry them.
void Argument(PacketBuilder& p, std::string_view text) {
    // The length counts bytes, not characters: "bag" is sent as 6. Each char is widened with a
    // zero high byte, which suits the plain ASCII texts used here.
    p.U16(static_cast<uint16_t>(text.size() * 2));
    for (char c : text)
        p.U8(static_cast<uint8_t>(c)).U8(0);
}

std::string GraphicName(uint16_t graphic) {
    switch (graphic) {
        case 0x0E75:
            return "backpack";
        case kBagGraphic:
            return "bag";
        case kChestGraphic:
            return "metal chest";
        case kCorpseGraphic:
            return "corpse of a brigand";
        case kBankBoxGraphic:
            return "bank box";
        case 0x0EED:
            return "gold coins";
        case 0x0FAE:
            return "barrel";
        case 0x0EEE:
            return "silver coins";
        // Never an empty name, so an empty result from NameOf can mean an unknown serial.
        default:
            return "item";
    }
}

}  // namespace

void ShardContainers::Stock(uint32_t backpack, uint32_t chest, uint32_t corpse, uint32_t bank) {
    // The bag is both an item of the backpack and a container of its own under the same serial,
    // which is what lets it open from there.
    const uint32_t bag = backpack + 4;
    // The item at backpack + 3 has the chest's graphic but no entry in the map, so it is a plain
    // item that does not open.
    containers_[backpack] = {0x0E75,
                             60,
                             {{backpack + 1, 0x0EED, 120, 44, 65},
                              {backpack + 2, 0x0FAE, 1, 80, 90},
                              {backpack + 3, 0x0E40, 1, 60, 100},
                              {bag, kBagGraphic, 1, 120, 110}}};
    containers_[bag] = {
        kBagGraphic, 61, {{bag + 1, 0x0EED, 30, 50, 60}, {bag + 2, 0x0FAE, 1, 90, 70}}};
    // The serials after the chest's and the corpse's are those of ground items (the mahjong table
    // follows the corpse): their contents take the ones after the bank box's item.
    containers_[chest] = {
        kChestGraphic, 66, {{bank + 2, 0x0EED, 500, 40, 120}, {bank + 3, 0x0FAE, 1, 90, 130}}};
    containers_[corpse] = {
        kCorpseGraphic, 9, {{bank + 4, 0x0EED, 12, 40, 110}, {bank + 5, 0x0FAE, 1, 70, 140}}};
    containers_[bank] = {kBankBoxGraphic, 62, {{bank + 1, 0x0EED, 1000, 50, 60}}};
    bankBox_ = bank;
}

// The pointer leads into the map and stays valid, as no entry is ever removed, but Take, Put and
// Stock change what it points to.
const ShardContainers::Container* ShardContainers::Find(uint32_t serial) const {
    const auto it = containers_.find(serial);
    return it == containers_.end() ? nullptr : &it->second;
}

std::vector<Packet> ShardContainers::Open(uint32_t serial) const {
    const Container* c = Find(serial);
    if (!c)
        return {};
    std::vector<Packet> out{OpenContainer(serial, c->gump)};
    // An empty container gets the window alone, whereas Contents sends a list even when it is
    // empty or the serial is unknown.
    if (!c->items.empty())
        out.push_back(ContainerContents(serial, c->items));
    return out;
}

Packet ShardContainers::Contents(uint32_t serial) const {
    const Container* c = Find(serial);
    return ContainerContents(serial, c ? c->items : std::vector<ContainedItem>{});
}

// The item is in no container afterwards, so the caller has to put it somewhere or it is lost. A
// moved bag keeps its contents, because they hang on its serial in the map. When nothing is found,
// out stays as it was.
bool ShardContainers::Take(uint32_t item, ContainedItem& out) {
    for (auto& [serial, c] : containers_) {
        for (auto it = c.items.begin(); it != c.items.end(); ++it) {
            if (it->serial == item) {
                out = *it;
                c.items.erase(it);
                return true;
            }
        }
    }
    return false;
}

bool ShardContainers::Put(uint32_t container, ContainedItem item, Packet& shown) {
    const auto it = containers_.find(container);
    // Refuses to put a container into itself; shown is then left untouched.
    if (it == containers_.end() || container == item.serial)
        return false;
    if (item.x == kAnyPlace || item.y == kAnyPlace) {
        // Spreads items by how many are already inside: with 7, x is 40 + 10 * 1 = 50 and y is 60
        // + 8 * 2 = 76. The places repeat after 30 items.
        item.x = static_cast<uint16_t>(40 + 10 * (it->second.items.size() % 6));
        item.y = static_cast<uint16_t>(60 + 8 * (it->second.items.size() % 5));
    }
    it->second.items.push_back(item);
    shown = ContainerItem(container, item);
    return true;
}

std::string ShardContainers::NameOf(uint32_t serial) const {
    if (const auto g = groundGraphics.find(serial); g != groundGraphics.end())
        return GraphicName(g->second);
    if (const Container* c = Find(serial))
        return GraphicName(c->graphic);
    for (const auto& [holder, c] : containers_)
        for (const ContainedItem& item : c.items)
            if (item.serial == serial)
                return GraphicName(item.graphic);
    return {};
}

bool ShardContainers::PropertyList(uint32_t serial, Packet& out) const {
    const std::string name = NameOf(serial);
    if (name.empty())
        return false;
    PacketBuilder p(0xD6, true);
    // The revision is the low half of the serial, so it stays the same for as long as the object
    // exists.
    p.U16(1).U32(serial).U16(0).U32(serial & 0xFFFF);
    p.U32(kNameLine);
    Argument(p, name);
    p.U32(kDurabilityLine);
    // The tab parts the line's two arguments, 25 and 40. Each object gets these same values.
    Argument(p, "25\t40");
    p.U32(kWeightLine);
    Argument(p, "3");
    // A zero in place of a text number ends the list.
    p.U32(0);
    out = p.Take();
    return true;
}

}  // namespace testshard
