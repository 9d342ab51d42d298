// The answer to a generic gump, packet 0xB1: the gump's serial and id, the button, the switches
// that are on and every text entry, all in tree order (children before their parent). The
// packet never passes the 65,535 bytes its length can say: entries that would are left out.
#include <vector>

#include "gump/generic/generic_gump.h"
#include "net/transport/connections.h"
#include "net/transport/packet_codec.h"

namespace {

constexpr size_t kMaxPacket = 65535;

void Collect(CGenericGumpElement* e, std::vector<CGenericGumpElement*>& switches,
             std::vector<CGenericGumpElement*>& entries) {
    for (CGenericGumpElement* c = e->children; c; c = c->next) {
        Collect(c, switches, entries);
    }
    if ((e->kind == kGumpCheckbox || e->kind == kGumpRadio) && e->state) {
        switches.push_back(e);
    } else if (e->kind == kGumpTextEntry) {
        entries.push_back(e);
    }
}

}  // namespace

bool CGenericGump::SendReply(int32_t buttonId) {
    if (serial == 0 || !GetCurrentConnection()) {
        return false;
    }
    // A pending repaint first: drawing cuts a focused entry to its limit.
    Image();
    std::vector<CGenericGumpElement*> switches, entries;
    for (CGenericGumpElement* e = elements; e; e = e->next) {
        Collect(e, switches, entries);
    }
    size_t size = 3 + 4 * 3 + 4 + 4 * switches.size() + 4;
    size_t kept = 0;
    for (; kept < entries.size(); ++kept) {
        const size_t units = std::min(entries[kept]->text.size(), kGenericEntryMaxUnits);
        if (size + 4 + 2 * units > kMaxPacket) {
            break;
        }
        size += 4 + 2 * units;
    }
    std::vector<uint8_t> buffer(size);
    PacketWriter w = PacketBegin(buffer, 0xB1);
    PacketWriteLong(w, serial);
    PacketWriteLong(w, gumpId);
    PacketWriteLong(w, static_cast<uint32_t>(buttonId));
    PacketWriteLong(w, static_cast<uint32_t>(switches.size()));
    for (const CGenericGumpElement* s : switches) {
        PacketWriteLong(w, static_cast<uint32_t>(s->id));
    }
    PacketWriteLong(w, static_cast<uint32_t>(kept));
    for (size_t i = 0; i < kept; ++i) {
        const std::u16string& text = entries[i]->text;
        const size_t units = std::min(text.size(), kGenericEntryMaxUnits);
        PacketWriteShort(w, static_cast<uint16_t>(entries[i]->id));
        PacketWriteShort(w, static_cast<uint16_t>(units));
        for (size_t u = 0; u < units; ++u) {
            PacketWriteShort(w, text[u]);
        }
    }
    return SendPacket(w);
}
