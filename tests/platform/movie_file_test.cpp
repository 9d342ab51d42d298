/*
 * Opens movies from files and from memory, steps through them and checks pictures, timing and
 * sound. The usual cycle is DoFrame to decode a picture, CopyToBuffer to draw it, NextFrame to
 * move on and Wait to ask whether the next one is still to come. A manual clock decides when
 * pictures are due and the test pulls the sound itself, so results do not depend on the machine's
 * speed. Test movies are made with ffmpeg or written directly as Bink containers, and damaged
 * input must end early or be refused.
 */
#include "platform/movie/movie_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/sound_device.h"
#include "testkit/audio_probe.h"
#include "testkit/manual_clock.h"
#include "testkit/movie_writer.h"
#include "testkit/temp_dir.h"

namespace {

using platform::MovieOpenResult;
using platform::PixelFormat16;

constexpr uint32_t kOutputRate = 44100;

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class MovieFileTest : public ::testing::Test {
protected:
    std::filesystem::path Make(const testkit::TestMovieSpec& spec, const char* name = "m.avi") {
        const auto path = dir_.Path() / name;
        // A failure here is recorded but does not stop the test, which goes on with the path and
        // then fails to open it.
        EXPECT_TRUE(testkit::MakeTestMovie(path, spec)) << "ffmpeg could not make the movie";
        return path;
    }
    // Decodes every frame there is; the count of pictures.
    static int PlayOut(platform::Movie& movie, int most = 100) {
        // Never asks Wait, so it runs as fast as decoding allows, whatever the clock says. The
        // limit keeps a movie that never reports its end from looping forever.
        int pictures = 0;
        while (pictures < most && movie.DoFrame()) {
            movie.NextFrame();
            ++pictures;
        }
        return pictures;
    }

    testkit::TempDir dir_;
    testkit::ManualClock clock_;
    platform::SoundDevice device_{kOutputRate};
};

TEST_F(MovieFileTest, PicturesComeAtTheirPresentationTimes) {
    const auto path = Make({});
    MovieOpenResult result{};
    auto movie = platform::OpenMovieFile(path.string(), nullptr, &result);
    ASSERT_TRUE(movie);
    EXPECT_EQ(result, MovieOpenResult::kOpened);
    EXPECT_EQ(movie->FrameCount(), 12);
    EXPECT_EQ(movie->FrameNumber(), 0);
    // Wait returns true while the next picture is not yet due, so false means it can be shown now.
    EXPECT_FALSE(movie->Wait()) << "the first picture is due at once";
    ASSERT_TRUE(movie->DoFrame());
    movie->NextFrame();
    EXPECT_EQ(movie->FrameNumber(), 1);
    // 15 frames a second: the second picture is due 66 ms after the first was shown.
    EXPECT_TRUE(movie->Wait());
    clock_.Advance(60);
    EXPECT_TRUE(movie->Wait());
    // The clock is now at 67 ms, just past the 66 ms at which the second picture is due.
    clock_.Advance(7);
    EXPECT_FALSE(movie->Wait());
    ASSERT_TRUE(movie->DoFrame());
    movie->NextFrame();
    EXPECT_TRUE(movie->Wait()) << "the third is due at 133 ms";
    // 60 + 7 + 67 makes 134 ms, one past the due time. Times count from the first picture, so
    // lateness does not add up from one picture to the next.
    clock_.Advance(67);
    EXPECT_FALSE(movie->Wait());
    // Two of the twelve pictures have been taken already.
    EXPECT_EQ(PlayOut(*movie), 10);
    EXPECT_FALSE(movie->DoFrame()) << "the end stays the end";
}

TEST_F(MovieFileTest, ThePictureIsConvertedAndDoubled) {
    testkit::TestMovieSpec spec;
    spec.width = 32;
    spec.height = 16;
    spec.frames = 2;
    spec.toneHz = 0;
    spec.colour = 0xFF0000;
    spec.videoCodec = "rawvideo";  // exact colours
    spec.container = "nut";
    auto movie = platform::OpenMovieFile(Make(spec, "red.nut").string(), nullptr, nullptr);
    ASSERT_TRUE(movie);
    // The buffer is 100 pixels wide, and the pitch of 200 given below is in bytes, two for each
    // pixel. The fill value shows which pixels were left alone.
    std::vector<uint16_t> buffer(100 * 50, 0x1234);
    movie->CopyToBuffer(buffer.data(), 200, 50, 0, 0, true, PixelFormat16::Rgb555);
    EXPECT_EQ(buffer[0], 0x1234) << "nothing before the first picture";
    ASSERT_TRUE(movie->DoFrame());
    for (PixelFormat16 format : {PixelFormat16::Rgb555, PixelFormat16::Rgb565}) {
        // Placed at column 10 and row 5, the doubled picture covers columns 10 to 73 and rows 5 to
        // 36. The checks take two opposite corners and the pixels just outside.
        movie->CopyToBuffer(buffer.data(), 200, 50, 10, 5, true, format);
        // Full red is five set bits, which start at bit 11 in the 565 format and at bit 10 in the
        // 555 format.
        const uint16_t red = format == PixelFormat16::Rgb565 ? 0xF800 : 0x7C00;
        EXPECT_EQ(buffer[5 * 100 + 10], red);
        EXPECT_EQ(buffer[(5 + 31) * 100 + 10 + 63], red) << "the doubled picture is 64x32";
        EXPECT_EQ(buffer[(5 + 32) * 100 + 10], 0x1234);
        EXPECT_EQ(buffer[5 * 100 + 10 + 64], 0x1234);
        EXPECT_EQ(buffer[4 * 100 + 10], 0x1234);
    }
}

TEST_F(MovieFileTest, TheSoundPlaysOnTheDeviceAtItsPitch) {
    auto movie = platform::OpenMovieFile(Make({}).string(), &device_, nullptr,
                                         platform::MovieSoundFeeding::kCaller);
    ASSERT_TRUE(movie);
    std::vector<int16_t> heard;
    // Two channels at 44100 / 50 = 882 frames each give 1764 samples.
    std::vector<int16_t> pull(2 * kOutputRate / 50);  // 20 ms
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(movie->DoFrame());
        movie->NextFrame();
        // Each picture takes 60 ms of sound from the device while the clock moves on by 66 ms,
        // about one picture at 15 a second. The decoded sound therefore stays ahead of what is
        // pulled.
        for (int i = 0; i < 3; ++i) {
            device_.Mix(pull);
            heard.insert(heard.end(), pull.begin(), pull.end());
            clock_.Advance(22);
            // The answer is ignored: the call is made as a player would make it between pictures,
            // giving the movie its regular turn.
            movie->Wait();
        }
    }
    const auto left = testkit::Channel(heard, 2, 0);
    EXPECT_GT(testkit::Rms(left), 1000.0);
    EXPECT_NEAR(testkit::ToneFrequency(left, kOutputRate), 440.0, 5.0);
    movie.reset();
    device_.Mix(pull);
    EXPECT_EQ(testkit::Peak(pull), 0) << "the sound stops with the movie";
}

TEST_F(MovieFileTest, ACutOffFileEndsEarlyWithoutHarm) {
    const auto whole = ReadFile(Make({}));
    // The cuts range from well into the pictures down to 600 bytes, where little more than the
    // start of the file is left.
    for (size_t keep : {whole.size() * 3 / 5, whole.size() / 4, size_t{600}}) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(keep));
        MovieOpenResult result{};
        auto movie = platform::OpenMovieBytes(cut, &device_, &result);
        // A cut file may also be refused outright, but then the result must not claim that it was
        // opened.
        if (!movie) {
            EXPECT_NE(result, MovieOpenResult::kOpened);
            continue;
        }
        const int pictures = PlayOut(*movie);
        EXPECT_LT(pictures, 12) << keep;
        EXPECT_FALSE(movie->DoFrame());
        if (keep == whole.size() * 3 / 5) {
            EXPECT_GT(pictures, 2) << "what was kept still plays";
        }
    }
}

TEST_F(MovieFileTest, WhatIsNoMovieIsNotFound) {
    MovieOpenResult result{};
    EXPECT_FALSE(platform::OpenMovieFile((dir_.Path() / "none.bik").string(), nullptr, &result));
    EXPECT_EQ(result, MovieOpenResult::kNotFound);
    // A directory is a path that exists, yet it gets the same answer as a missing file.
    EXPECT_FALSE(platform::OpenMovieFile(dir_.Path().string(), nullptr, &result));
    EXPECT_EQ(result, MovieOpenResult::kNotFound);
    const std::vector<uint8_t> noise(3000, 0x5A);
    EXPECT_FALSE(platform::OpenMovieBytes(noise, nullptr, &result));
    EXPECT_EQ(result, MovieOpenResult::kNotFound);
    EXPECT_FALSE(platform::OpenMovieBytes({}, nullptr, &result));
}

// Builds a well-formed Bink container whose audio and video data are all zero. Each frame carries
// one audio block because there is one track. Tests then change the size or the data to break just
// one thing.
testkit::BinkSpec ZeroBink(int frames) {
    testkit::BinkSpec spec;
    spec.tracks = {{22050, false, false}};
    for (int i = 0; i < frames; ++i) {
        testkit::BinkFrame frame;
        frame.audio = {std::vector<uint8_t>(64, 0)};
        frame.video = std::vector<uint8_t>(256, 0);
        spec.frames.push_back(frame);
    }
    return spec;
}

TEST_F(MovieFileTest, ABinkContainerPlaysThroughTheBinkDecoders) {
    const auto bytes = testkit::WriteBinkMovie(ZeroBink(3));
    auto movie = platform::OpenMovieBytes(bytes, &device_, nullptr);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->FrameCount(), 3);
    ASSERT_TRUE(movie->DoFrame());
    // An all-zero Bink picture has Y, U and V at 0: a dark green.
    std::vector<uint16_t> buffer(64 * 32);
    movie->CopyToBuffer(buffer.data(), 128, 32, 0, 0, true, PixelFormat16::Rgb565);
    // This is the last pixel of the 64 by 32 buffer, so the doubled picture has to reach the far
    // corner.
    const uint16_t p = buffer[31 * 64 + 63];
    EXPECT_EQ(p >> 11, 0);
    EXPECT_EQ(p & 0x1F, 0);
    // With U and V at 0, red and blue fall below zero and are clamped, while green rises. The
    // usual BT.601 weights give about 135 of 255, or 33 in six bits, well above the limit of 16.
    EXPECT_GT((p >> 5) & 0x3F, 16);
    movie->NextFrame();
    EXPECT_EQ(PlayOut(*movie), 2);
}

TEST_F(MovieFileTest, ABrokenBinkStreamEndsTheMovie) {
    auto spec = ZeroBink(4);
    // Only the video data is overwritten. The container around it stays valid, so opening succeeds
    // and the fault appears while decoding.
    for (auto& frame : spec.frames) {
        for (size_t i = 0; i < frame.video.size(); ++i) {
            // A fixed formula in place of random bytes keeps the failure the same on every run.
            frame.video[i] = static_cast<uint8_t>(i * 37 + 11);
        }
    }
    const auto bytes = testkit::WriteBinkMovie(spec);
    auto movie = platform::OpenMovieBytes(bytes, &device_, nullptr);
    ASSERT_TRUE(movie);
    EXPECT_LT(PlayOut(*movie), 4);
}

TEST_F(MovieFileTest, PicturesTooLargeOrEmptyAreRefused) {
    // One case is too wide, one too tall and one has no width at all, each with the other side
    // acceptable.
    for (auto [width, height] : {std::pair{5000u, 16u}, {32u, 4097u}, {0u, 16u}}) {
        auto spec = ZeroBink(2);
        spec.width = width;
        spec.height = height;
        const auto bytes = testkit::WriteBinkMovie(spec);
        MovieOpenResult result{};
        EXPECT_FALSE(platform::OpenMovieBytes(bytes, nullptr, &result));
        EXPECT_NE(result, MovieOpenResult::kOpened) << width << "x" << height;
        // For an empty picture the test asks only for a refusal and leaves the reason open.
        if (width != 0) {
            EXPECT_EQ(result, MovieOpenResult::kTooLarge) << width << "x" << height;
        }
    }
}

// The fuzz seeds: a flag byte and a place (9 bytes), then a movie that opens and has pictures.
TEST_F(MovieFileTest, TheFuzzSeedsAreMovies) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(QM_FUZZ_CORPUS_DIR) / "fuzz_movie")) {
        const auto bytes = ReadFile(entry.path());
        // This must come before the subtraction below, which would wrap around for a shorter file.
        ASSERT_GT(bytes.size(), 9u);
        const std::span<const uint8_t> movieBytes(bytes.data() + 9, bytes.size() - 9);
        auto movie = platform::OpenMovieBytes(movieBytes, &device_, nullptr,
                                              platform::MovieSoundFeeding::kCaller);
        ASSERT_TRUE(movie) << entry.path();
        const int32_t count = movie->FrameCount();
        const int pictures = PlayOut(*movie);
        EXPECT_GT(pictures, 1) << entry.path();
        if (entry.path().filename().string().starts_with("bink")) {
            // Bink seeds must decode completely, while the others need only more than one picture.
            // PlayOut stops at 100, so a Bink seed with more frames than that would fail here.
            EXPECT_EQ(pictures, count) << entry.path() << ": every frame of the index decodes";
        }
        ++seeds;
    }
    // Without this check an empty corpus folder would pass unnoticed, as the loop would never run.
    EXPECT_GE(seeds, 4);
}

}  // namespace
