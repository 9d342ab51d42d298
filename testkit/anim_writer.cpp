/*
 * Lays out animation test files byte by byte in memory, and each function returns the finished
 * bytes for the caller to store. For a group, the caller first joins the results of FrameRun,
 * closes them with FrameRunsEnd and puts them in a frame's pixels; AnimationGroupBytes then adds
 * the palette, offset table and frame headers. The two table writers instead fill every slot in
 * order, with defaults where the caller gave nothing, so an entry's position alone tells which
 * graphic or body it belongs to.
 */
#include "testkit/anim_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> AnimationGroupBytes(const AnimationGroupSpec& spec) {
    ByteWriter w;
    for (uint16_t colour : spec.palette)
        w.U16LE(colour);
    uint32_t count = static_cast<uint32_t>(spec.frames.size());
    // Only the stored number can be overridden. The offset table keeps one entry for each real
    // frame, so the layout below stays the same.
    w.U32LE(spec.storedFrameCount.value_or(count));
    // Offsets count from the end of the palette (byte 512); frames follow the offset table.
    uint32_t next = 4 + 4 * count;
    std::vector<uint32_t> offsets;
    for (const auto& frame : spec.frames) {
        // With two frames, the first holding 10 bytes of runs, the offsets are 12 and 12 + 8 + 10
        // = 30. A missing frame takes a table entry but no data.
        offsets.push_back(frame ? next : 0);
        if (frame)
            next += 8 + static_cast<uint32_t>(frame->pixels.size());
    }
    for (size_t i = 0; i < offsets.size(); ++i) {
        auto it = spec.offsetOverrides.find(i);
        w.U32LE(it != spec.offsetOverrides.end() ? it->second : offsets[i]);
    }
    for (const auto& frame : spec.frames) {
        if (!frame)
            continue;
        w.U16LE(static_cast<uint16_t>(frame->centreX))
            .U16LE(static_cast<uint16_t>(frame->centreY))
            .U16LE(frame->width)
            .U16LE(frame->height)
            .Bytes(frame->pixels);
    }
    return w.Take();
}

std::vector<uint8_t> FrameRun(int x, int y, const std::vector<uint8_t>& indexes) {
    // Masking keeps negative positions in ten bits: x -1, y 2 and three indexes give 0xFFC02003.
    // The count has twelve bits, so a run must stay within 4095 indexes.
    uint32_t header = (static_cast<uint32_t>(x) & 0x3FF) << 22 |
                      (static_cast<uint32_t>(y) & 0x3FF) << 12 |
                      (static_cast<uint32_t>(indexes.size()) & 0xFFF);
    ByteWriter w;
    w.U32LE(header).Bytes(indexes);
    return w.Take();
}

std::vector<uint8_t> FrameRunsEnd() {
    ByteWriter w;
    w.U32LE(0x7FFF7FFF);
    return w.Take();
}

AnimDataWriter& AnimDataWriter::Set(uint16_t graphic, const AnimDataSpec& spec) {
    // Setting a graphic again replaces its earlier entry.
    slots_[graphic] = spec;
    return *this;
}

std::vector<uint8_t> AnimDataWriter::Build() const {
    ByteWriter w;
    for (uint32_t group = 0; group < 2048; ++group) {
        w.U32LE(group);  // the header is not read; a recognisable value helps spot shifts
        for (uint32_t i = 0; i < 8; ++i) {
            // Slots cover graphics 0 to 16383. Graphic 10 is entry 2 of group 1, at byte 548 + 4 +
            // 2 * 68 = 688.
            auto it = slots_.find(static_cast<uint16_t>(group * 8 + i));
            AnimDataSpec spec = it != slots_.end() ? it->second : AnimDataSpec{};
            for (size_t f = 0; f < 64; ++f)
                w.U8(static_cast<uint8_t>(f < spec.offsets.size() ? spec.offsets[f] : 0));
            w.U8(spec.firstFrame).U8(spec.frameCount).U8(spec.interval).U8(spec.startDelay);
        }
    }
    return w.Take();
}

std::vector<uint8_t> AnimInfoBytes(const std::map<uint16_t, std::pair<uint8_t, uint8_t>>& bodies) {
    ByteWriter w;
    // Body n sits at byte 2n; keys of 1000 and above are not written.
    for (uint16_t body = 0; body < 1000; ++body) {
        auto it = bodies.find(body);
        auto frames = it != bodies.end() ? it->second : std::pair<uint8_t, uint8_t>{4, 2};
        w.U8(frames.first).U8(frames.second);
    }
    return w.Take();
}

}  // namespace testkit
