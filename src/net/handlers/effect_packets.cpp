/*
 * Reads effect and animation packets and starts what they ask for. It also holds the one effect
 * sequence being collected: a sequence packet with value 0 starts it, AppendEffectSequenceEntry
 * adds to it, and a packet with another value ends and plays it. The flag and the pointer change
 * together, and the sequence belongs to this code until it is played, deleted as empty or
 * discarded.
 */
#include "net/handlers/effect_packets.h"

#include "app/data/byte_reader.h"
#include "app/report/report.h"
#include "gfx/effects/effect_sequence.h"
#include "net/handlers/packet_fields.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

namespace {

int32_t g_sequencing = 0;
CEffectSequence* g_sequence = nullptr;
// Limits the error to one per sequence, however many entries are dropped; starting a new sequence
// clears it.
bool g_reportedFullSequence = false;

CMobile* FindMobile(uint32_t serial) {
    CItem* object = FindObjectBySerial(serial);
    return object && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
}

}  // namespace

bool IsRecordingEffectSequence() {
    return g_sequencing != 0;
}

CEffectSequence* GetRecordingEffectSequence() {
    return g_sequencing ? g_sequence : nullptr;
}

void AppendEffectSequenceEntry(int32_t type, std::span<const uint8_t> data) {
    CEffectSequence* sequence = GetRecordingEffectSequence();
    if (!sequence) {
        return;
    }
    if (sequence->entries.size() >= kMaxEffectSequenceEntries) {
        if (!g_reportedFullSequence) {
            ReportError("Effect sequence full at %zu entries: further requests dropped",
                        kMaxEffectSequenceEntries);
            g_reportedFullSequence = true;
        }
        return;
    }
    sequence->Append(type, data);
}

void DiscardEffectSequence() {
    // Also works when nothing is being collected, as deleting null does nothing.
    delete g_sequence;
    g_sequence = nullptr;
    g_sequencing = 0;
}

bool ReadEffectRequest(std::span<const uint8_t> packet, EffectRequest& out) {
    out = EffectRequest{};
    if (packet.empty()) {
        return false;
    }
    // The id decides how much is read: 0x70 stops after the parameters, the others add two 32-bit
    // words, and 0xC7 has 13 more bytes (6 + 4 + 3).
    const uint8_t id = packet[0];
    ByteReader r = PacketFields(packet);
    out.type = r.U8();
    const uint32_t source = r.U32BE();
    const uint32_t target = r.U32BE();
    out.graphic = r.U16BE();
    out.sourceX = r.I16BE();
    out.sourceY = r.I16BE();
    out.sourceZ = r.I8();
    out.targetX = r.I16BE();
    out.targetY = r.I16BE();
    out.targetZ = r.I8();
    for (uint8_t& b : out.parameters) {
        b = r.U8();
    }
    if (id != 0x70) {
        // Values in a braced list are evaluated from left to right, so the first word on the wire
        // becomes the first element.
        out.words = {r.U32BE(), r.U32BE()};
    }
    if (id == 0xC7) {
        // Three words, a long and three bytes that are read and not used.
        r.Skip(13);
    }
    if (!r.Ok()) {
        out = EffectRequest{};
        return false;
    }
    out.source = FindMobile(source);
    out.target = FindMobile(target);
    // Here false comes with `out` still filled in, unlike after a short packet, so callers must go
    // by the return value.
    return !(id == 0xC7 && out.graphic <= 1);
}

void HandleGraphicEffectPacket(std::span<const uint8_t> packet) {
    EffectRequest request;
    if (ReadEffectRequest(packet, request)) {
        CreateEffectFromPacket(request);
    }
}

void HandleHuedEffectPacket(std::span<const uint8_t> packet) {
    EffectRequest request;
    if (ReadEffectRequest(packet, request)) {
        CreateEffect(request);
    }
}

void HandleParticleEffectPacket(std::span<const uint8_t> packet) {
    // Both packets share this path because ReadEffectRequest tells them apart by the id byte.
    HandleHuedEffectPacket(packet);
}

void HandleSequencePacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t value = r.U8();
    if (!r.Ok()) {
        return;
    }
    // The server can send these out of order; a message box for each would be the server's
    // to raise at will, so they are only logged.
    if (value == 0) {
        if (g_sequencing) {
            ReportMessage("already sequencing!");
            return;
        }
        g_sequencing = 1;
        g_sequence = new CEffectSequence();
        g_reportedFullSequence = false;
        return;
    }
    if (!g_sequencing) {
        ReportMessage("not sequencing!");
        return;
    }
    // Recording ends before anything is played. If playing an entry reaches
    // AppendEffectSequenceEntry, it finds no sequence and cannot add to the one being played.
    g_sequencing = 0;
    CEffectSequence* sequence = g_sequence;
    g_sequence = nullptr;
    if (sequence->entries.empty()) {
        delete sequence;
        return;
    }
    // The value that ended the sequence, 1 to 255, is also its play count.
    sequence->playCount = value;
    sequence->current = 0;
    sequence->PlayCurrent();
}

void HandleAnimationPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint16_t action = r.U16BE();
    const uint16_t frameCount = r.U16BE();
    const uint16_t repeatCount = r.U16BE();
    const uint8_t backward = r.U8();
    const uint8_t repeat = r.U8();
    const uint8_t delay = r.U8();
    if (!r.Ok()) {
        return;
    }
    if (CMobile* mobile = FindMobile(serial)) {
        // The arguments are not in packet order: the delay is read last but passed third, and
        // backward comes before repeat.
        mobile->PlayAction(action, frameCount, delay, repeatCount, backward != 0, repeat != 0);
    }
}
