/*
 * Produces movies in two unrelated ways. MakeTestMovie assembles an ffmpeg command line, runs it
 * and waits for it to end. WriteBinkMovie lays out a container in memory: it serializes the frames
 * first, then writes a header and index that depend on their sizes. The audio and video bytes are
 * copied as given, with no encoding.
 */
#include "testkit/movie_writer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "testkit/byte_writer.h"

// POSIX leaves this declaration to the program; the child process gets the same environment.
extern char** environ;

namespace testkit {

bool MakeTestMovie(const std::filesystem::path& path, const TestMovieSpec& spec) {
    char size[32], picture[128], tone[64], count[16];
    std::snprintf(size, sizeof size, "%dx%d", spec.width, spec.height);
    // Zero is a colour (black), so only negative values choose the test pattern. 255 is printed as
    // 0x0000ff.
    if (spec.colour >= 0) {
        std::snprintf(picture, sizeof picture, "color=c=0x%06llx:size=%s:rate=%d",
                      static_cast<unsigned long long>(spec.colour), size, spec.rate);
    } else {
        std::snprintf(picture, sizeof picture, "testsrc=size=%s:rate=%d", size, spec.rate);
    }
    std::snprintf(tone, sizeof tone, "sine=frequency=%d:sample_rate=22050", spec.toneHz);
    std::snprintf(count, sizeof count, "%d", spec.frames);
    const std::string out = path.string();
    std::vector<std::string> args = {"ffmpeg", "-v",    "error", "-nostdin", "-y",
                                     "-f",     "lavfi", "-i",    picture};
    if (spec.toneHz > 0) {
        // The tone has no end of its own; -shortest stops it once the video reaches its frame
        // limit.
        args.insert(args.end(), {"-f", "lavfi", "-i", tone, "-c:a", "pcm_s16le", "-shortest"});
    }
    args.insert(args.end(), {"-frames:v", count, "-c:v", spec.videoCodec, "-q:v", "3", "-f",
                             spec.container, out});
    // These pointers reach into the strings of args, so args must not change until the spawn. No
    // shell is involved, so spaces in the path need no quoting.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(path);
}

std::vector<uint8_t> WriteBinkMovie(const BinkSpec& spec) {
    // The frames first, to know their offsets and sizes.
    std::vector<std::vector<uint8_t>> frames;
    uint32_t largest = 0;
    for (const BinkFrame& frame : spec.frames) {
        ByteWriter w;
        for (size_t t = 0; t < spec.tracks.size(); ++t) {
            const std::vector<uint8_t> none;
            // A frame with fewer packets than tracks gets an empty packet, a bare size of 0, for
            // each missing one.
            const std::vector<uint8_t>& audio = t < frame.audio.size() ? frame.audio[t] : none;
            w.U32LE(static_cast<uint32_t>(audio.size())).Bytes(audio);
        }
        w.Bytes(frame.video);
        frames.push_back(w.Take());
        largest = std::max(largest, static_cast<uint32_t>(frames.back().size()));
    }
    const size_t tracks = spec.tracks.size();
    // Eleven 4-byte header fields, three 4-byte values per track and one index entry per frame.
    const size_t headerBytes = 44 + tracks * 12 + frames.size() * 4;
    size_t total = headerBytes;
    for (const auto& f : frames) {
        total += f.size();
    }

    ByteWriter w;
    w.U8('B').U8('I').U8('K').U8(static_cast<uint8_t>(spec.revision));
    // The stored size leaves out the tag and this field itself, 8 bytes.
    w.U32LE(static_cast<uint32_t>(total - 8));
    w.U32LE(static_cast<uint32_t>(frames.size()));
    w.U32LE(largest);
    w.U32LE(static_cast<uint32_t>(frames.size()));
    w.U32LE(spec.width).U32LE(spec.height);
    w.U32LE(spec.rateNumerator).U32LE(spec.rateDenominator);
    w.U32LE(spec.videoFlags);
    w.U32LE(static_cast<uint32_t>(tracks));
    for (size_t t = 0; t < tracks; ++t) {
        w.U32LE(0);  // the largest decoded size of a packet
    }
    for (const BinkAudioTrack& track : spec.tracks) {
        const uint16_t flags =
            0x4000 | (track.stereo ? 0x2000 : 0) | (track.dct ? 0x1000 : 0);  // 16-bit samples
        w.U16LE(track.sampleRate).U16LE(flags);
    }
    for (size_t t = 0; t < tracks; ++t) {
        w.U32LE(static_cast<uint32_t>(t));
    }
    size_t offset = headerBytes;
    for (size_t i = 0; i < frames.size(); ++i) {
        // The low bit marks a keyframe, so frame sizes should be even to keep offsets even. With
        // no tracks and two 10-byte keyframes, the offsets 52 and 62 are stored as 53 and 63.
        w.U32LE(static_cast<uint32_t>(offset) | (spec.frames[i].keyframe ? 1u : 0u));
        offset += frames[i].size();
    }
    for (const auto& f : frames) {
        w.Bytes(f);
    }
    return w.Take();
}

}  // namespace testkit
