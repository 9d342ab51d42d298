/*
 * Tests the movie player and the windows that show its pictures, with the music, subtitles and
 * main menu around them. Most tests install an opener that hands out fake movies, draw frames
 * through the harness, and read what the player asked for from a shared log; the last ones play
 * real files against the harness clock. Movie sound must be set up before a movie opens, and only
 * one can be open at a time. When a window goes, what its sequence number asks for follows, and
 * music comes back if it was on before.
 */
#include "audio/movie/movie_gump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/language/language.h"
#include "app/language/string_table.h"
#include "app/settings/settings.h"
#include "app/shell/main_loop.h"
#include "app/shell/startup.h"
#include "audio/movie/intro_movie_gump.h"
#include "audio/movie/movie_player.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "frontend/main_menu_buttons.h"
#include "frontend/main_menu_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump_system.h"
#include "platform/midi_player.h"
#include "testkit/audio_probe.h"
#include "testkit/gump_harness.h"
#include "testkit/language_files.h"
#include "testkit/midi_writer.h"
#include "testkit/movie_writer.h"
#include "testkit/scoped_env.h"
#include "testkit/scoped_value.h"
#include "testkit/soundfont_writer.h"
#include "testkit/unifont_writer.h"

namespace {

constexpr uint32_t kOutputRate = 44100;
// A fake writes one pixel of this value at the top left corner of its picture, which shows where
// the picture landed on the screen.
constexpr uint16_t kFakePicture = 0x2345;

// What the fake movies were asked to do.
struct FakeLog {
    int decodes = 0;
    int copies = 0;
    std::string path;
    // The arguments of the latest copy only; pitch is in bytes.
    int32_t pitch = 0, height = 0, x = 0, y = 0;
    bool doubled = false;
};

// A movie of `count` frames (0: unknown) of which `decodable` decode, numbered from `first`.
class FakeMovie final : public platform::Movie {
public:
    // The flag and the log belong to the caller and must outlive the movie. The flag is read at
    // each Wait, so a test can change it while the movie is open.
    FakeMovie(int32_t count, int32_t decodable, int32_t first, bool* waiting, FakeLog& log)
        : count_(count),
          decodable_(decodable),
          first_(first),
          number_(first),
          waiting_(waiting),
          log_(log) {}
    int32_t FrameCount() const override { return count_; }
    int32_t FrameNumber() const override { return number_; }
    bool Wait() override { return *waiting_; }
    bool DoFrame() override {
        // The limit counts from the first number, not from zero: a movie starting at 126 with 1000
        // decodable frames fails at number 1126.
        if (number_ - first_ >= decodable_) {
            return false;
        }
        ++log_.decodes;
        return true;
    }
    void CopyToBuffer(uint16_t* destination, int32_t pitch, int32_t height, int32_t x, int32_t y,
                      bool doubled, platform::PixelFormat16) override {
        ++log_.copies;
        // Replaces the whole entry but carries over the counters and the path, so the geometry is
        // always that of the last copy.
        log_ = FakeLog{log_.decodes, log_.copies, log_.path, pitch, height, x, y, doubled};
        // The pitch is in bytes and a pixel takes two, hence the halving: with pitch 1280, row 54
        // starts at pixel 54 * 640 = 34560.
        destination[y * (pitch / 2) + x] = kFakePicture;
    }
    void NextFrame() override { ++number_; }

private:
    int32_t count_, decodable_, first_, number_;
    bool* waiting_;
    FakeLog& log_;
};

// The gump framework, the sound device and the music (every MIDI song a short tone on a sine
// soundfont) around the movie windows; movies come from fakes unless a test plays files.
class MovieGumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        const testkit::MidiNote note[] = {{69, 0, 200}};
        const auto song = testkit::WriteMidiFile(note);
        for (int32_t id = 0; id < kMidiSongCount; ++id) {
            harness.DataDir().Write("Music/" + GetMidiName(id), song);
        }
        soundFont_ = std::make_unique<testkit::ScopedEnv>(
            "QM_SOUNDFONT",
            harness.DataDir().Write("sine.sf2", testkit::WriteSineSoundFont()).c_str());
        harness.DataDir().Write("unifont.mul",
                                testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont()));
        testkit::StringTableSpec intro;
        intro.tableName = "intro";
        intro.characterSize = 2;
        intro.strings = {u"HELLO"};
        // One subtitle covers times 680 and 681, which frames 126 and 127 look up; frame 128 is
        // already past it.
        intro.times = {{680, 681}};
        harness.DataDir().Write("intro.enu", testkit::WriteStringTableIff(intro));
        // The songs, font and string table are written above, so they are in place before the data
        // is opened and the fonts and music are started.
        harness.OpenData();
        LoadUnicodeFonts();
        InitDirectSound(std::make_unique<platform::SoundDevice>(kOutputRate));
        InitMusic(MusicFeeding::kCaller);
        ASSERT_TRUE(GetMidiPlayer());
        ASSERT_NE(GetCurrentMusicId(), -1) << "music plays before the movie";
    }
    void TearDown() override {
        ShutdownMovieSound();
        // The opener set by UseFakes captures this fixture, so it must not stay installed after
        // the test.
        SetMovieOpener({});
        ShutdownMusic();
        ShutdownSound();
        UnloadUnicodeFonts();
        FreeStringTables();
    }

    // Movies are fakes of `count` frames.
    void UseFakes(int32_t count, int32_t decodable = 1000, int32_t first = 0) {
        SetMovieOpener([this, count, decodable, first](const std::string& path,
                                                       platform::SoundDevice*,
                                                       platform::MovieOpenResult*) {
            log.path = path;
            return std::make_unique<FakeMovie>(count, decodable, first, &waiting, log);
        });
    }
    CMovieGump* TopMovie() {
        CGump* top = GetTopLevelGumps();
        // The cast is unchecked and relies on the movie window being the only other gump on top.
        // While a main menu exists the result is null, even if a movie plays over it.
        return top && !GetMainMenuGump() ? static_cast<CMovieGump*>(top) : nullptr;
    }
    // Frames until the movie window has gone (at most `most`); the count drawn.
    int FramesUntilGone(int most = 1000) {
        int frames = 0;
        while (TopMovie() && frames < most) {
            harness.Frame();
            ++frames;
        }
        return frames;
    }
    uint16_t Pixel(int32_t x, int32_t y) {
        return GetBackBufferStart()[y * GetBackBufferWidth() + x];
    }

    // Declared before the harness, so the setting is in force when the harness is built and is
    // restored only after the harness is destroyed.
    testkit::ScopedValue<uint8_t> music_{g_Music, 1};
    testkit::GumpHarness harness;
    std::unique_ptr<testkit::ScopedEnv> soundFont_;
    FakeLog log;
    bool waiting = false;
};

TEST_F(MovieGumpTest, ThePlayerEndsOnTheFrameBeforeTheLast) {
    struct Case {
        int32_t count;
        int32_t decodable;
        std::vector<int32_t> results;
    };
    // With a count of 5, the fourth decode already reports the end: three results of 1, then 3,
    // and the fifth frame is never decoded. With a count of 2 the first decode is also the last.
    // Where decoding fails first, as with 3 decodable frames and no count, the failing call itself
    // gives the 3.
    const Case cases[] = {
        {5, 1000, {1, 1, 1, 3}},
        {2, 1000, {3}},
        // A count the container does not give, or one the stream falls short of: the end of
        // the pictures is the end.
        {0, 3, {1, 1, 1, 3}},
        {10, 2, {1, 1, 3}},
    };
    std::vector<uint16_t> screen(640 * 480);
    for (const Case& c : cases) {
        UseFakes(c.count, c.decodable);
        log = {};
        InitMovieSound();
        ASSERT_EQ(OpenMovie("m", true), kMovieOpened);
        EXPECT_TRUE(IsMoviePlaying());
        std::vector<int32_t> results;
        // The cap of 20 results stops the loop if the end is never reported.
        while (results.size() < 20 && (results.empty() || results.back() != kMovieFinished)) {
            results.push_back(DecodeMovieFrame(screen.data(), 1280, 480, 0, 54));
        }
        EXPECT_EQ(results, c.results) << c.count;
        EXPECT_EQ(log.decodes, std::min<int>(c.decodable, c.count ? c.count - 1 : 1000));
        // A finished movie keeps reporting its end until it is closed; after that there is no
        // movie to report on.
        EXPECT_EQ(DecodeMovieFrame(screen.data(), 1280, 480, 0, 54), kMovieFinished);
        CloseMovie();
        EXPECT_FALSE(IsMoviePlaying());
        EXPECT_EQ(DecodeMovieFrame(screen.data(), 1280, 480, 0, 54), kMovieNone);
    }
}

TEST_F(MovieGumpTest, APictureThatMustStayIsCopiedAgainWithoutDecoding) {
    UseFakes(100);
    InitMovieSound();
    ASSERT_EQ(OpenMovie("m", true), kMovieOpened);
    std::vector<uint16_t> screen(640 * 480);
    EXPECT_EQ(DecodeMovieFrame(screen.data(), 1280, 480, 0, 54), kMovieFramesLeft);
    waiting = true;
    // The screen still has to be filled on each draw, so two calls while waiting add two copies
    // but no decode.
    EXPECT_EQ(DecodeMovieFrame(screen.data(), 1280, 480, 0, 54), kMovieFramesLeft);
    EXPECT_EQ(DecodeMovieFrame(screen.data(), 1280, 480, 0, 54), kMovieFramesLeft);
    EXPECT_EQ(log.decodes, 1);
    EXPECT_EQ(log.copies, 3);
    // The number moves on with the decode, so it names the frame after the one on the screen.
    EXPECT_EQ(GetMovieFrame(), 1);
    waiting = false;
    DecodeMovieFrame(screen.data(), 1280, 480, 0, 54);
    EXPECT_EQ(log.decodes, 2);
    EXPECT_EQ(GetMovieFrame(), 2);
}

TEST_F(MovieGumpTest, OpeningIsRefusedOrFailsWithItsReason) {
    UseFakes(10);
    EXPECT_EQ(OpenMovie("m", true), kMovieRefused) << "no sound set up";
    InitMovieSound();
    ASSERT_EQ(OpenMovie("m", true), kMovieOpened);
    EXPECT_EQ(OpenMovie("m", true), kMovieRefused) << "one movie at a time";
    CloseMovie();
    struct Case {
        platform::MovieOpenResult result;
        int32_t expected;
    };
    for (Case c : {Case{platform::MovieOpenResult::kNotFound, kMovieNotFound},
                   Case{platform::MovieOpenResult::kTooLarge, kMovieNoPicture},
                   Case{platform::MovieOpenResult::kBroken, kMovieOpenFailed},
                   Case{platform::MovieOpenResult::kNoModule, kMovieNotFound}}) {
        // The opener reports its reason through the result and returns no movie. A failed opening
        // leaves nothing open, so the next round can open without a close in between.
        SetMovieOpener(
            [c](const std::string&, platform::SoundDevice*, platform::MovieOpenResult* result) {
                *result = c.result;
                return nullptr;
            });
        EXPECT_EQ(OpenMovie("m", true), c.expected);
        EXPECT_FALSE(IsMoviePlaying());
    }
}

TEST_F(MovieGumpTest, TheIntroPlaysDoubledBelowTheTopThenTheMainMenuFollows) {
    UseFakes(5);
    CreateMovieGump("intro.bik", kMovieSequenceMainMenu, true);
    CMovieGump* movie = TopMovie();
    ASSERT_TRUE(movie);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_EQ(GetKeyboardFocus(), movie);
    // The opener gets the full path in the music folder, although no such file exists here.
    EXPECT_EQ(log.path, (harness.DataDir().Path() / "music/intro.bik").string());
    EXPECT_FALSE(MusicEnabled()) << "no music during the movie";
    EXPECT_FALSE(GetMidiPlayer()->IsPlaying());
    harness.Frame();
    EXPECT_EQ(log.x, 0);
    EXPECT_EQ(log.y, 54);
    EXPECT_TRUE(log.doubled);
    EXPECT_EQ(log.pitch, GetBackBufferWidth() * 2);
    EXPECT_EQ(log.height, GetBackBufferHeight());
    EXPECT_EQ(harness.ShownPixel(0, 54), kFakePicture);
    // Frames 1 to 3 follow; the fourth frame's draw finds the movie over and the window goes.
    EXPECT_EQ(FramesUntilGone(), 4);
    EXPECT_EQ(log.decodes, 4) << "the last frame is never shown";
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_NE(GetMainMenuGump(), nullptr);
    EXPECT_TRUE(MusicEnabled());
    EXPECT_EQ(GetCurrentMusicId(), 1);
}

TEST_F(MovieGumpTest, AClickOrAKeyEndsASkippableMovie) {
    const std::function<void()> skips[] = {
        [&] { harness.Click(300, 200); },
        [&] {
            harness.RightDown(5, 5);
            harness.RightUp(5, 5);
        },
        [] { HandleGameKey(27); },
        [] { HandleGameKey(u'x'); },
    };
    for (const auto& skip : skips) {
        // The menu left by the previous round would make TopMovie return null, so it goes first.
        // In the first round there is none, and deleting null does nothing.
        delete GetMainMenuGump();
        UseFakes(100);
        CreateMovieGump("intro.bik", kMovieSequenceMainMenu, true);
        harness.Frame();
        harness.Frame();
        skip();
        // The skip takes effect on the next frame, which closes the window without decoding: the
        // count stays at the two frames drawn before.
        EXPECT_EQ(FramesUntilGone(), 1);
        EXPECT_EQ(log.decodes, 2);
        EXPECT_NE(GetMainMenuGump(), nullptr);
        EXPECT_EQ(GetCurrentMusicId(), 1);
        log = {};
    }
}

TEST_F(MovieGumpTest, AMovieThatCannotBeSkippedIgnoresClicksAndKeys) {
    UseFakes(4);
    CreateMovieGump("intro.bik", kMovieSequenceNone, false);
    harness.Frame();
    harness.Click(300, 200);
    HandleGameKey(27);
    // One frame was drawn above, so four draws in all: three that decode, and a fourth that finds
    // the movie over and closes the window.
    EXPECT_EQ(FramesUntilGone(), 3);
    EXPECT_EQ(log.decodes, 3);
    EXPECT_EQ(GetMainMenuGump(), nullptr) << "sequence 0: nothing follows";
}

TEST_F(MovieGumpTest, MusicThatWasOffStaysOff) {
    // The end of a movie brings back the music state from before it, not music as such, so the
    // menu appears here without a song.
    EnableMusic(false);
    UseFakes(3);
    CreateMovieGump("intro.bik", kMovieSequenceMainMenu, true);
    FramesUntilGone();
    EXPECT_FALSE(MusicEnabled());
    EXPECT_EQ(GetCurrentMusicId(), -1);
    EXPECT_NE(GetMainMenuGump(), nullptr);
}

TEST_F(MovieGumpTest, ABackBufferTooSmallForTheIntroEndsItAtOnce) {
    UseFakes(100);
    CreateMovieGump("intro.bik", kMovieSequenceMainMenu, true);
    // The doubled picture covers rows 54 to 373 and so needs 374 rows; this is one too few.
    SetBackBufferSize(640, 373);
    harness.Frame();
    SetBackBufferSize(640, 480);
    EXPECT_EQ(TopMovie(), nullptr);
    EXPECT_EQ(log.decodes, 0);
    EXPECT_NE(GetMainMenuGump(), nullptr);
}

TEST_F(MovieGumpTest, SubtitlesFollowTheFrameAfterFrame126) {
    struct Case {
        int32_t first;  // the frame the movie starts at; one more after the decode
        bool shown;
    };
    // Frame 126 is too early although its time (680) has a subtitle; 127 looks up 681.
    for (Case c : {Case{125, false}, Case{126, true}, Case{127, false}}) {
        // The first decode moves the number on by one, so starting at 126 puts the movie at 127
        // when the subtitle is looked up.
        UseFakes(1000, 1000, c.first);
        CreateIntroMovieGump(kMovieSequenceNone, true);
        harness.Frame();
        ASSERT_NE(TopMovie(), nullptr);
        EXPECT_EQ(GetMovieFrame(), c.first + 1);
        int white = 0;
        // These rows lie below the picture, and the fake writes only its one pixel at row 54, so
        // white here comes from the subtitle.
        for (int32_t y = 400; y < 420; ++y) {
            for (int32_t x = 0; x < 640; ++x) {
                white += harness.ShownPixel(x, y) == 0xFFFF;
            }
        }
        EXPECT_EQ(white > 0, c.shown) << c.first;
        // The fake has hundreds of frames left, so the window is removed by hand. That must end
        // the movie too, or the next case could not open its own.
        delete TopMovie();
    }
}

TEST_F(MovieGumpTest, AMissingMovieGoesStraightToTheMainMenu) {
    // No fake is installed and no movie file was written, so the opening fails.
    CreateMovieGump("intro.bik", kMovieSequenceMainMenu, true);
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_NE(GetMainMenuGump(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), GetMainMenuGump()) << "no movie window is left";
    EXPECT_TRUE(MusicEnabled());
    EXPECT_EQ(GetCurrentMusicId(), 1);
}

TEST_F(MovieGumpTest, TheStartUpAndTheMainMenuButtonPlayTheIntro) {
    testkit::ScopedValue<uint8_t> showIntro{g_ShowIntroAnim, 1};
    UseFakes(3);
    OnIntroFinished();
    ASSERT_NE(TopMovie(), nullptr) << "the start-up shows the intro first";
    EXPECT_TRUE(IsMoviePlaying());
    EXPECT_EQ(FramesUntilGone(), 3) << "two frames shown, the third draw ends it";
    ASSERT_NE(GetMainMenuGump(), nullptr);

    // Starting at 126 makes the first drawn frame number 127, the one that has a subtitle.
    UseFakes(1000, 1000, 126);
    OnMainMenuIntroMovie(GetMainMenuGump());
    // TopMovie is no use here, since it returns null while the main menu exists.
    CGump* top = GetTopLevelGumps();
    ASSERT_NE(top, static_cast<CGump*>(GetMainMenuGump())) << "the intro plays over the menu";
    harness.Frame();
    EXPECT_EQ(GetMovieFrame(), 127);
    EXPECT_EQ(harness.ShownPixel(0, 0), 0) << "the menu is hidden";
    int white = 0;
    for (int32_t y = 400; y < 420; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            white += harness.ShownPixel(x, y) == 0xFFFF;
        }
    }
    EXPECT_GT(white, 0) << "with its subtitles";
    harness.Click(10, 10);
    harness.Frame();
    EXPECT_EQ(GetTopLevelGumps(), static_cast<CGump*>(GetMainMenuGump()));
    EXPECT_FALSE(IsMoviePlaying());
}

// The movie files themselves: a short movie made with ffmpeg, in the data directory's music
// folder under another case.
class MovieFileGumpTest : public MovieGumpTest {
protected:
    void Make(const testkit::TestMovieSpec& spec) {
        path_ = harness.DataDir().Path() / "Music" / "Intro.BIK";
        // A fatal failure returns only from this helper, so the calling test goes on and fails at
        // its own checks.
        ASSERT_TRUE(testkit::MakeTestMovie(path_, spec)) << "ffmpeg could not make the movie";
    }
    std::vector<int16_t> Mix(uint32_t ms) {
        // Two interleaved channels: 40 ms give 2 * 44100 * 40 / 1000 = 3528 values.
        std::vector<int16_t> out(2 * kOutputRate * ms / 1000);
        GetSoundDevice()->Mix(out);
        return out;
    }
    std::filesystem::path path_;
};

TEST_F(MovieFileGumpTest, FramesArePresentedAtTheirTimesWithTheirSound) {
    Make({});
    CreateMovieGump("intro.bik", kMovieSequenceMainMenu, true);
    ASSERT_NE(TopMovie(), nullptr);
    ASSERT_TRUE(IsMoviePlaying());
    harness.Frame();
    EXPECT_EQ(GetMovieFrame(), 1);
    EXPECT_EQ(harness.display.frames, 1);
    // Above and below the movie the screen is black; the picture is doubled.
    EXPECT_EQ(harness.ShownPixel(100, 53), 0);
    EXPECT_EQ(harness.ShownPixel(100, 374), 0);
    int lit = 0;
    // Each step of two is one source pixel shown as a 2 x 2 block, so the loop visits 320 * 160
    // blocks and compares pixels within each.
    for (int32_t y = 54; y < 374; y += 2) {
        for (int32_t x = 0; x < 640; x += 2) {
            const uint16_t p = harness.ShownPixel(x, y);
            ASSERT_EQ(harness.ShownPixel(x + 1, y + 1), p) << x << "," << y;
            ASSERT_EQ(harness.ShownPixel(x + 1, y), p) << x << "," << y;
            lit += p != 0;
        }
    }
    EXPECT_GT(lit, 320 * 160 / 2) << "the test pattern is mostly bright";
    // The clock has not moved since the last frame, so the same picture must be drawn again.
    harness.Frame();
    EXPECT_EQ(GetMovieFrame(), 1) << "the first picture stays its 66 ms";
    harness.clock.Advance(67);
    harness.Frame();
    EXPECT_EQ(GetMovieFrame(), 2);
    std::vector<int16_t> heard;
    // Each round mixes 40 ms of sound and moves the clock by as much, keeping sound and picture in
    // step. The 320 ms in all are enough to carry the movie past frame 5.
    for (int i = 0; i < 8; ++i) {
        const auto part = Mix(40);
        heard.insert(heard.end(), part.begin(), part.end());
        harness.clock.Advance(40);
        harness.Frame();
    }
    EXPECT_GT(GetMovieFrame(), 5);
    const auto left = testkit::Channel(heard, 2, 0);
    EXPECT_GT(testkit::Rms(left), 1000.0) << "the movie's tone reaches the mixer";
    HandleGameKey(27);
    EXPECT_EQ(FramesUntilGone(), 1);
    EXPECT_NE(GetMainMenuGump(), nullptr);
    EXPECT_EQ(GetCurrentMusicId(), 1);
}

TEST_F(MovieFileGumpTest, ACutOffMovieEndsCleanlyAndTheMainMenuFollows) {
    Make({});
    const auto size = std::filesystem::file_size(path_);
    std::filesystem::resize_file(path_, size / 2);
    CreateMovieGump("intro.bik", kMovieSequenceMainMenu, true);
    ASSERT_NE(TopMovie(), nullptr);
    int frames = 0;
    while (TopMovie() && frames < 100) {
        harness.Frame();
        // A step of 70 ms is longer than a picture's 66 ms, so every draw is due a new picture and
        // the window closes within a few frames.
        harness.clock.Advance(70);
        ++frames;
    }
    EXPECT_LT(frames, 12);
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_NE(GetMainMenuGump(), nullptr);
}

}  // namespace
