/*
 * Turns notes into a single-track file. Each note becomes an on and an off event, the events are
 * sorted by time, and each is written with its distance from the one before. The track is built
 * first because its chunk header needs the byte count.
 */
#include "testkit/midi_writer.h"

#include <algorithm>

#include "testkit/byte_writer.h"

namespace testkit {
namespace {

struct Event {
    uint32_t tick;
    uint8_t status;
    uint8_t key;
    uint8_t velocity;
};

// Seven bits a byte, high group first, with the top bit set on all but the last. 200 gives 81 48;
// five bytes hold any 32-bit value.
void VariableLength(ByteWriter& w, uint32_t value) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = value & 0x7F;
    while (value >>= 7) {
        bytes[n++] = 0x80 | (value & 0x7F);
    }
    while (n > 0) {
        w.U8(bytes[--n]);
    }
}

}  // namespace

std::vector<uint8_t> WriteMidiFile(std::span<const MidiNote> notes, uint8_t program) {
    std::vector<Event> events;
    for (const MidiNote& n : notes) {
        events.push_back({n.startMs, 0x90, n.key, n.velocity});
        events.push_back({n.startMs + n.lengthMs, 0x80, n.key, 64});
    }
    // Note-offs before note-ons at the same tick, so a repeated key is not cut short.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.status < b.status;
    });

    ByteWriter track;
    VariableLength(track, 0);
    track.U8(0xFF).U8(0x51).U8(3).U8(0x07).U8(0xA1).U8(0x20);  // 500000 us to the quarter
    VariableLength(track, 0);
    track.U8(0xC0).U8(program);
    uint32_t tick = 0;
    for (const Event& e : events) {
        // Sorting keeps this difference from going below zero: ticks 100 and 250 are written as
        // 100 and 150.
        VariableLength(track, e.tick - tick);
        tick = e.tick;
        track.U8(e.status).U8(e.key).U8(e.velocity);
    }
    VariableLength(track, 0);
    track.U8(0xFF).U8(0x2F).U8(0);

    ByteWriter file;
    file.FixedText("MThd", 4).U32BE(6).U16BE(0).U16BE(1).U16BE(500);
    file.FixedText("MTrk", 4).U32BE(static_cast<uint32_t>(track.Size())).Bytes(track.Data());
    return file.Take();
}

}  // namespace testkit
