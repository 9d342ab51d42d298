/*
 * A complete sound font with one looping sine tone is assembled in memory from the inside out.
 * Each table is filled first, wrapped by Chunk, gathered by List, and the three lists are joined
 * under one RIFF chunk. The tables refer to each other by index, so adding an entry to one means
 * changing the closing records of those that point into it.
 */
#include "testkit/soundfont_writer.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "testkit/byte_writer.h"

namespace testkit {
namespace {

// 440 Hz at 44000 samples a second is exactly 100 samples a period.
constexpr uint32_t kSampleRate = 44000;
constexpr uint32_t kPeriod = 100;
constexpr uint32_t kSamples = 10 * kPeriod;
// The loop runs from 100 to 900, eight whole periods, so the jump back lands on the same phase and
// makes no click.
constexpr uint32_t kLoopStart = kPeriod;
constexpr uint32_t kLoopEnd = 9 * kPeriod;
// MIDI key 69 is the A at 440 Hz, the pitch the samples have, so that key plays them unshifted.
constexpr uint8_t kRootKey = 69;

// Generator numbers of the format.
constexpr uint16_t kGenInstrument = 41;
constexpr uint16_t kGenSampleModes = 54;
constexpr uint16_t kGenSampleId = 53;

ByteWriter Chunk(std::string_view id, const ByteWriter& body) {
    ByteWriter w;
    w.FixedText(id, 4).U32LE(static_cast<uint32_t>(body.Size())).Bytes(body.Data());
    // The padding keeps the next chunk on an even offset and is not counted in the size: a body of
    // 5 bytes says 5 and takes 14 in all.
    if (body.Size() % 2) {
        w.U8(0);
    }
    return w;
}

ByteWriter List(std::string_view type, std::initializer_list<ByteWriter> chunks) {
    ByteWriter body;
    // The type is part of the body, so its four bytes count in the list's size.
    body.FixedText(type, 4);
    for (const ByteWriter& c : chunks) {
        body.Bytes(c.Data());
    }
    return Chunk("LIST", body);
}

}  // namespace

std::vector<uint8_t> WriteSineSoundFont() {
    ByteWriter version;
    version.U16LE(2).U16LE(1);
    ByteWriter engine;
    engine.FixedText("EMU8000", 8);
    ByteWriter name;
    name.FixedText("Sine", 6);
    ByteWriter info =
        List("INFO", {Chunk("ifil", version), Chunk("isng", engine), Chunk("INAM", name)});

    ByteWriter samples;
    for (uint32_t i = 0; i < kSamples; ++i) {
        const double phase = 2.0 * std::numbers::pi * i / kPeriod;
        // Going through int16_t keeps the sign as two's complement; the wave peaks at 20000 for i
        // = 25 and at -20000 for i = 75.
        samples.U16LE(
            static_cast<uint16_t>(static_cast<int16_t>(std::lround(20000 * std::sin(phase)))));
    }
    samples.Zeros(46 * 2);  // the format asks for 46 zero samples after each sample
    ByteWriter sdta = List("sdta", {Chunk("smpl", samples)});

    ByteWriter phdr;
    phdr.FixedText("Sine", 20).U16LE(0).U16LE(0).U16LE(0).U32LE(0).U32LE(0).U32LE(0);
    // The closing record's bag index of 1 ends the range of the preset before it, which therefore
    // owns bag 0 alone.
    phdr.FixedText("EOP", 20).U16LE(0).U16LE(0).U16LE(1).U32LE(0).U32LE(0).U32LE(0);
    ByteWriter pbag;
    pbag.U16LE(0).U16LE(0).U16LE(1).U16LE(0);
    ByteWriter pmod;
    pmod.Zeros(10);
    ByteWriter pgen;
    pgen.U16LE(kGenInstrument).U16LE(0).U16LE(0).U16LE(0);
    ByteWriter inst;
    inst.FixedText("Sine", 20).U16LE(0);
    inst.FixedText("EOI", 20).U16LE(1);
    ByteWriter ibag;
    // The closing bag points at generator 2 because the instrument has two, the loop mode and the
    // sample.
    ibag.U16LE(0).U16LE(0).U16LE(2).U16LE(0);
    ByteWriter imod;
    imod.Zeros(10);
    ByteWriter igen;
    igen.U16LE(kGenSampleModes).U16LE(1);  // loop continuously
    // The sample number has to be the last generator of its zone, so new ones go before it.
    igen.U16LE(kGenSampleId).U16LE(0);
    igen.U16LE(0).U16LE(0);
    ByteWriter shdr;
    shdr.FixedText("Sine", 20).U32LE(0).U32LE(kSamples).U32LE(kLoopStart).U32LE(kLoopEnd);
    shdr.U32LE(kSampleRate).U8(kRootKey).U8(0).U16LE(0).U16LE(1);
    shdr.FixedText("EOS", 20).Zeros(26);
    ByteWriter pdta = List("pdta", {Chunk("phdr", phdr), Chunk("pbag", pbag), Chunk("pmod", pmod),
                                    Chunk("pgen", pgen), Chunk("inst", inst), Chunk("ibag", ibag),
                                    Chunk("imod", imod), Chunk("igen", igen), Chunk("shdr", shdr)});

    ByteWriter body;
    body.FixedText("sfbk", 4).Bytes(info.Data()).Bytes(sdta.Data()).Bytes(pdta.Data());
    return Chunk("RIFF", body).Take();
}

}  // namespace testkit
