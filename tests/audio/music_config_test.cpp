/*
 * Feeds literal text to the music list parser and compares the whole resulting map, then checks
 * how one entry becomes a file name. These are separate steps: the parser keeps an entry such as
 * "b,loop" as it stands, and SplitMusicEntry and MusicFileName, tried on their own here, turn it
 * into a name and a loop flag.
 */
#include "audio/music_config.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/music_writer.h"

namespace {

// An id with no entries ("2") leaves no key, a repeated id (5) adds to what it has, and the last
// line needs no newline. A first word that is not a number counts as id 0, so "x stray.mp3" adds a
// name to the list the indented hash began.
TEST(MusicConfig, ReadsIdsAndEntriesSkippingCommentsAndEmptyLines) {
    const std::string text =
        "# music list\n"
        "\n"
        "1 intro.mp3 intro2,loop\r\n"
        "  # an indented hash is an id of 0 with a file\n"
        "2\n"
        "5 first.mp3   \t\n"
        "5  second,lop\n"
        "x stray.mp3\n"
        "7 tab\tname.mp3 caf\xc3\xa9\x01\x02\n"
        "-3 negative.mp3";
    const MusicFileMap files = ParseMusicConfig(text);
    const MusicFileMap expected = {
        {0,
         {"an", "indented", "hash", "is", "an", "id", "of", "0", "with", "a", "file", "stray.mp3"}},
        {1, {"intro.mp3", "intro2,loop"}},
        {5, {"first.mp3", "second,lop"}},
        // Only blanks and control bytes are cut from the end: a name may end in UTF-8.
        {7, {"tab\tname.mp3", "caf\xc3\xa9"}},
        {-3, {"negative.mp3"}},
    };
    EXPECT_EQ(files, expected);
}

TEST(MusicConfig, ALineLongerThanTheReaderGoesOnAsTheNextLine) {
    const std::string longName(600, 'a');
    const MusicFileMap files = ParseMusicConfig("9 " + longName + "\n4 b.mp3\n");
    // 511 characters make the first line ("9 " and 509 letters); the other 91 letters begin a
    // line of their own, read as id 0.
    ASSERT_EQ(files.at(9).size(), 1u);
    EXPECT_EQ(files.at(9)[0].size(), 509u);
    // The leftover 91 letters are a first word with nothing after it, so they give no entry.
    EXPECT_EQ(files.count(0), 0u);
    EXPECT_EQ(files.at(4), std::vector<std::string>{"b.mp3"});
}

TEST(MusicConfig, WriterAndParserAgree) {
    const std::vector<testkit::MusicListLine> lines = {{3, {"a.mp3", "b,loop"}}, {66, {"c"}}};
    const MusicFileMap files = ParseMusicConfig(testkit::MusicConfigText(lines));
    EXPECT_EQ(files, (MusicFileMap{{3, {"a.mp3", "b,loop"}}, {66, {"c"}}}));
}

// Case matters for the option ("LOOP" does not loop) but not for the extension ("LOUD.MP3" is
// taken as it is). A second comma spoils the option.
TEST(MusicConfig, EntriesSplitTheirOptionAndNameTheirMp3File) {
    struct Case {
        const char* entry;
        const char* file;  // "" when refused
        bool loop;
    } cases[] = {
        {"track", "track.mp3", false},
        {"track.mp3,loop", "track.mp3", true},
        {"track,lop", "track.mp3", true},
        {"track,LOOP", "track.mp3", false},
        {"track,fade", "track.mp3", false},
        {"LOUD.MP3", "LOUD.MP3", false},
        {"song.wav", "", false},
        {"abc.mp", "", false},
        {"old.version.track", "old.version.track.mp3", false},
        {"a", "a.mp3", false},
        {"x,loop,more", "x.mp3", false},
    };
    for (const Case& c : cases) {
        const MusicEntry split = SplitMusicEntry(c.entry);
        EXPECT_EQ(MusicFileName(split.name), c.file) << c.entry;
        EXPECT_EQ(split.loop, c.loop) << c.entry;
    }
}

}  // namespace
