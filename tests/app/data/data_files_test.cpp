/*
 * Checks the data-file table through its whole life: names are resolved in the data directory,
 * files are mapped, records are found by fixed size or through an index file, records are
 * rewritten, and everything is closed. Tests prepare the directory first and call OpenDataFiles
 * afterwards, because the lookups work on what that call mapped. An index entry is 12 bytes
 * holding an offset, a length and an extra value. Message boxes are captured by a sink, so the
 * tests can read the error text. The animation selector and the exiting flag are global state that
 * changes what later lookups return.
 */
#include "app/data/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/shell/startup.h"
#include "testkit/anim_writer.h"
#include "testkit/byte_writer.h"
#include "testkit/map_writer.h"
#include "testkit/message_box_sink.h"
#include "testkit/report_sink.h"
#include "tests/app/data/data_dir_fixture.h"
#include "tools/mkdata/demo_set.h"
#include "tools/mkdata/statics.h"

namespace {

// The text's terminator is not included, so a record is exactly as long as its visible letters.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A missing record gives "<null>" and a present record of length 0 gives an empty string, so the
// comparisons can tell the two apart.
std::string Text(const uint8_t* p, uint32_t n) {
    return p ? std::string(reinterpret_cast<const char*>(p), n) : "<null>";
}

using DataFiles = DataDirTest;

// Uses no fixture, because the demo set supplies the whole directory itself in place of the
// fixture's minimal files.
TEST(DataFilesDemo, DemoDirectoryOpensWithEveryRequiredRowMapped) {
    testkit::TempUserDirs userDirs;
    testkit::FileManagerDataDir dir;
    mkdata::WriteDemoDataDirectory(dir.Path());
    testkit::RecordingMessageBoxSink boxes;
    OpenDataFiles();
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            EXPECT_TRUE(info->present) << info->name;
            EXPECT_FALSE(GetDataFileBytes(row).empty()) << info->name;
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // The corner of facet 0 reads back as written.
    const uint8_t* block = GetDataRecord(DataFile::Map0, MapBlockNumber(17, 9, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(DecodeMapCell(block, MapCellIndex(17, 9)).tileId, mkdata::DemoLandTile(17, 9));
    // The town's chest stands at (54, 60), in the run of its block.
    uint32_t length = 0;
    const uint8_t* statics = LookupIndexedEntry(DataFile::Staidx0, DataFile::Statics0,
                                                MapBlockNumber(54, 60, 4096), &length, nullptr);
    ASSERT_NE(statics, nullptr);
    // The run of a block stores no count; the number of statics is its length divided by the
    // record size, so a remainder would mean a damaged run.
    ASSERT_EQ(length % kStaticRecordSize, 0u);
    bool chest = false;
    for (uint32_t at = 0; at < length; at += kStaticRecordSize) {
        StaticRecord r = DecodeStaticRecord(statics + at);
        // A static keeps only its place inside its 8 by 8 block, so the chest at (54, 60) is
        // sought at 54 % 8 = 6 and 60 % 8 = 4.
        chest = chest || (r.graphic == mkdata::item::kChest && r.x == 54 % 8 && r.y == 60 % 8);
    }
    EXPECT_TRUE(chest);
    // No fixture closes the table here, so it is done by hand before the temporary directory goes
    // out of scope.
    CloseDataFiles();
}

TEST_F(DataFiles, MissingRequiredFileEndsTheProgramNamingIt) {
    std::filesystem::remove(dir.Path() / "texmaps.mul");
    testkit::ReportSink sink;
    // OpenDataFiles does not return when a required file is missing, so it runs inside
    // ExitStatusOf, which hands back the exit status; the box is read from the sink afterwards.
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf([] { OpenDataFiles(); }), 1);
    auto boxes = sink.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Failed to open '" + (dir.Path() / "texmaps.mul").string() +
                                 "' from HD using a maximum install."),
              std::string::npos)
        << boxes[0].text;
}

TEST_F(DataFiles, CacheFileLivesInTheDataDirectoryUntilTheFilesClose) {
    MakeCacheFileName();
    EXPECT_EQ(GetCacheFileName(), (dir.Path() / "cache0.qm").string());
    // The test writes the cache file itself, so that there is something to delete. Opening must
    // leave the name set, since closing finds the file by it, removes it and then empties the
    // name.
    dir.WriteText("cache0.qm", "cached");
    OpenDataFiles();
    CloseDataFiles();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "cache0.qm"));
    EXPECT_TRUE(GetCacheFileName().empty());
}

TEST_F(DataFiles, NamesResolveWhateverTheirCase) {
    // On a file system that respects case, these spellings differ from those the other tests use,
    // so opening a file by one exact spelling would miss one of them.
    std::filesystem::rename(dir.Path() / "map0.mul", dir.Path() / "Map0.MUL");
    Write("MAP2.mul", std::vector<uint8_t>(196, 7));
    OpenDataFiles();
    EXPECT_TRUE(IsDataFilePresent(DataFile::Map0));
    EXPECT_TRUE(IsDataFilePresent(DataFile::Map2));
    // Map3 was never written. It is not a required file, so its absence is only recorded and does
    // not end the program.
    EXPECT_FALSE(IsDataFilePresent(DataFile::Map3));
}

// The table's names are looked up in one listing of the directory; a file written just after
// that listing, within the directory time's step, is still found at the next opening.
TEST_F(DataFiles, AFileWrittenJustAfterAnOpeningIsFoundAtTheNext) {
    OpenDataFiles();
    EXPECT_FALSE(IsDataFilePresent(DataFile::Map2));
    CloseDataFiles();
    Write("map2.mul", std::vector<uint8_t>(196, 7));
    OpenDataFiles();
    EXPECT_TRUE(IsDataFilePresent(DataFile::Map2));
    EXPECT_EQ(GetDataFileBytes(DataFile::Map2).size(), 196u);
}

TEST_F(DataFiles, EmptyRequiredFileGetsAFileErrorBoxAndStaysUnmapped) {
    // Error 22 is EINVAL on Linux, which is what mapping zero bytes gives. Unlike a missing file
    // this does not end the program: the row counts as present but has no bytes, so lookups must
    // cope with that combination.
    Write("skills.mul", {});
    testkit::RecordingMessageBoxSink boxes;
    OpenDataFiles();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "File Error");
    EXPECT_EQ(boxes.Boxes()[0].text, "Failed to create mapping for file " +
                                         (dir.Path() / "skills.mul").string() + ": Error 22.");
    EXPECT_TRUE(IsDataFilePresent(DataFile::Skills));
    EXPECT_TRUE(GetDataFileBytes(DataFile::Skills).empty());
    EXPECT_EQ(LookupIndexedEntry(DataFile::SkillsIdx, DataFile::Skills, 0, nullptr, nullptr),
              nullptr);
}

TEST_F(DataFiles, AFileThatOpensButCannotBeMappedSaysSo) {
    // A system file that opens and claims a size but refuses to be mapped.
    const std::filesystem::path unmappable = "/sys/devices/system/cpu/online";
    // The path exists only where Linux exposes its sysfs tree; elsewhere the case cannot be
    // produced and is skipped.
    if (!std::filesystem::exists(unmappable))
        GTEST_SKIP() << "no " << unmappable;
    // The fixture has already written this file, and create_symlink fails if the name is taken.
    // Error 19 further down is ENODEV, the answer of a file that does not support mapping.
    std::filesystem::remove(dir.Path() / "skills.mul");
    std::filesystem::create_symlink(unmappable, dir.Path() / "skills.mul");
    testkit::RecordingMessageBoxSink boxes;
    OpenDataFiles();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "File Error");
    EXPECT_EQ(boxes.Boxes()[0].text, "Failed to create mapping for file " +
                                         (dir.Path() / "skills.mul").string() + ": Error 19.");
    EXPECT_TRUE(GetDataFileBytes(DataFile::Skills).empty());
}

TEST_F(DataFiles, FixedRecordsMustLieWhollyInsideTheFile) {
    std::vector<uint8_t> map(3 * kMapBlockSize + 100, 0);
    // The first cell starts 4 bytes into a block, and its tile id is stored low byte first, so
    // this single byte reads back as 0x34.
    map[2 * kMapBlockSize + 4] = 0x34;  // first cell of the last whole block
    Write("map0.mul", map);
    OpenDataFiles();
    const uint8_t* last = GetDataRecord(DataFile::Map0, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(DecodeMapCell(last, 0).tileId, 0x34);
    EXPECT_EQ(GetDataRecord(DataFile::Map0, 3), nullptr);  // only 100 bytes of it
    // This number times the block size does not fit in 32 bits, so a bounds check made on a
    // wrapped product could let it through.
    EXPECT_EQ(GetDataRecord(DataFile::Map0, 0xFFFFFFFF), nullptr);
    EXPECT_EQ(GetDataRecord(DataFile::Map2, 0), nullptr);  // not present
    EXPECT_EQ(GetDataRecord(DataFile::Art, 0), nullptr);   // no fixed record size
    // Row numbers outside the table are refused as well, below zero and above the last row.
    EXPECT_EQ(GetDataRecord(-1, 0), nullptr);
    EXPECT_EQ(GetDataRecord(49, 0), nullptr);
}

TEST_F(DataFiles, IndexedLookupsAreBoundedByBothFiles) {
    // The data file holds "first" and "second", 5 + 6 = 11 bytes. Entry 3 would end at 5 + 100 =
    // 105 and is refused, entry 4 ends exactly at 11 and is allowed, and entry 7 starts at 12.
    // Offset plus length of entry 5 exceeds a signed 32-bit value, so a sum that turned negative
    // would look as if it fitted.
    testkit::IndexedFileWriter gumps;
    gumps.Add(0, Bytes("first"), 0x00100020)
        .Add(1, Bytes("second"), 7)
        .SetEntry(2, -1, 50, 0x1234)
        .SetEntry(3, 5, 100, 9)  // runs past the data's end
        .SetEntry(4, 11, 0, 5)   // empty record at the very end
        .SetEntry(5, 0x7FFFFFFF, 0x7FFFFFFF, 1)
        .SetEntry(6, 0, -1, 2)
        .SetEntry(7, 12, 0, 3);  // starts past the end
    WritePair("gumpidx.mul", "gumpart.mul", gumps.Build());
    OpenDataFiles();

    struct Case {
        uint32_t id;
        const char* record;  // nullptr: no record
        uint32_t length;
        int32_t extra;
    } cases[] = {
        {0, "first", 5, 0x00100020},
        {1, "second", 6, 7},
        {2, nullptr, 0, 0x1234},
        {3, nullptr, 0, 9},
        {4, "", 0, 5},
        {5, nullptr, 0, 1},
        {6, nullptr, 0, 2},
        {7, nullptr, 0, 3},
        {8, nullptr, 0, -77},
        {0xFFFFFFFF, nullptr, 0, -77},
    };
    for (const Case& c : cases) {
        // Both outputs start with marker values. Length is set to 0 whenever there is no record.
        // Extra is filled in for an id the index holds, even if its record is refused, and is left
        // alone for ids past the index, which is why ids 8 and 0xFFFFFFFF still show -77.
        uint32_t length = 99;
        int32_t extra = -77;
        const uint8_t* p =
            LookupIndexedEntry(DataFile::GumpIdx, DataFile::GumpArt, c.id, &length, &extra);
        EXPECT_EQ(p != nullptr, c.record != nullptr) << c.id;
        if (c.record) {
            EXPECT_EQ(Text(p, length), c.record) << c.id;
        }
        EXPECT_EQ(length, c.length) << c.id;
        EXPECT_EQ(extra, c.extra) << c.id;
    }
}

TEST_F(DataFiles, AnimationSelectorRedirectsOnlyToAPresentSet) {
    WritePair("anim.idx", "anim.mul", testkit::IndexedFileWriter().Add(0, Bytes("main")).Build());
    WritePair("anim4.idx", "anim4.mul",
              testkit::IndexedFileWriter().Add(0, Bytes("fourth")).Build());
    OpenDataFiles();
    uint32_t length = 0;
    // Asks for the same row and id each time, so the text that comes back tells which file served
    // the lookup.
    auto look = [&] {
        const uint8_t* p =
            LookupIndexedEntry(DataFile::AnimIdx, DataFile::Anim, 0, &length, nullptr);
        return Text(p, length);
    };

    SetAnimFileSelector(2);  // anim3 is absent: the main file serves and the selector stays
    EXPECT_EQ(look(), "main");
    EXPECT_EQ(GetAnimFileSelector(), 2);
    // Selector 3 stands for anim4. A redirect works once: the lookup that uses it sets the
    // selector back to 0, so the next one reads the main file. Code that needs several records
    // from an alternate set has to set the selector before each lookup.
    SetAnimFileSelector(3);
    EXPECT_EQ(look(), "fourth");
    EXPECT_EQ(GetAnimFileSelector(), 0);
    EXPECT_EQ(look(), "main");

    // Other index rows never redirect nor reset the selector.
    SetAnimFileSelector(3);
    LookupIndexedEntry(DataFile::GumpIdx, DataFile::GumpArt, 0, &length, nullptr);
    EXPECT_EQ(GetAnimFileSelector(), 3);
}

TEST_F(DataFiles, LookupsStopOnceTheProcessIsExiting) {
    WritePair("artidx.mul", "art.mul", testkit::IndexedFileWriter().Add(0, Bytes("art")).Build());
    OpenDataFiles();
    // The flag is global and would make lookups fail in later tests. The checks up to
    // ClearExitingFlag use EXPECT, which carries on after a failure, so the flag is cleared either
    // way.
    SetExitingFlag();
    uint32_t length = 5;
    EXPECT_EQ(LookupIndexedEntry(DataFile::ArtIdx, DataFile::Art, 0, &length, nullptr), nullptr);
    EXPECT_EQ(length, 0u);
    ClearExitingFlag();
    EXPECT_NE(LookupIndexedEntry(DataFile::ArtIdx, DataFile::Art, 0, &length, nullptr), nullptr);
}

// Works on data reading "aaaaaabbbb": id 0 is 6 bytes at offset 0, id 1 is 4 bytes at offset 6,
// and id 2 is a damaged entry. Results are checked both through the mapped files and in the files
// on disk, because a write has to change the two together.
class DataRecordWrites : public DataDirTest {
protected:
    // Called by the tests and not from SetUp, since one of them builds its own index entries. The
    // pair is written before OpenDataFiles so that these files are the ones mapped.
    void Open() {
        testkit::IndexedFileWriter multis;
        multis.Add(0, Bytes("aaaaaa"), 1).Add(1, Bytes("bbbb"), 2).SetEntry(2, -1, 50, 3);
        WritePair("multi.idx", "multi.mul", multis.Build());
        OpenDataFiles();
    }

    // Goes through the mapped files, so it shows what the program would read after a write,
    // without any reopening by the test.
    std::string Record(uint32_t id, int32_t* extra = nullptr) {
        uint32_t length = 0;
        const uint8_t* p =
            LookupIndexedEntry(DataFile::MultiIdx, DataFile::Multi, id, &length, extra);
        return Text(p, length);
    }

    // Decodes the entry straight from the index file on disk, which also shows entries that a
    // lookup refuses, such as one with offset -1. The id must lie within the file.
    IndexEntry Entry(uint32_t id) {
        std::string index = dir.ReadText("multi.idx");
        EXPECT_GE(index.size(), (id + 1) * kIndexEntrySize);
        return DecodeIndexEntry(reinterpret_cast<const uint8_t*>(index.data()) + id * 12);
    }
};

TEST_F(DataRecordWrites, ShorterRecordsStayInPlaceLongerOnesAreAppended) {
    Open();
    // Three bytes fit into the old six, so they are written at offset 0 and the tail "aaa" stays
    // behind unused. Six bytes do not fit into the four of id 1, so they go to the end at offset
    // 10 and "bbbb" is left as dead data. The file never shrinks here.
    ASSERT_TRUE(WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, 0, 11, Bytes("xyz")));
    ASSERT_TRUE(WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, 1, 12, Bytes("longer")));
    EXPECT_EQ(dir.ReadText("multi.mul"), "xyzaaabbbblonger");
    int32_t extra = 0;
    EXPECT_EQ(Record(0, &extra), "xyz");
    EXPECT_EQ(extra, 11);
    EXPECT_EQ(Record(1, &extra), "longer");
    EXPECT_EQ(extra, 12);
    EXPECT_EQ(Entry(1).offset, 10);
}

TEST_F(DataRecordWrites, EmptyRecordRemovesTheIdAndDamagedEntriesAreAppended) {
    Open();
    // Removal touches only the index: the offset becomes -1 and the length 0, while the extra
    // value is still stored. The six bytes of data remain in the file, as the text compared below
    // shows.
    ASSERT_TRUE(WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, 0, 21, {}));
    IndexEntry removed = Entry(0);
    EXPECT_EQ(removed.offset, -1);
    EXPECT_EQ(removed.length, 0);
    EXPECT_EQ(removed.extra, 21);
    EXPECT_EQ(Record(0), "<null>");

    // Entry 2 claims 50 bytes at offset -1: its record goes to the end, not to offset -1.
    ASSERT_TRUE(WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, 2, 22, Bytes("cc")));
    EXPECT_EQ(dir.ReadText("multi.mul"), "aaaaaabbbbcc");
    EXPECT_EQ(Record(2), "cc");
}

TEST_F(DataRecordWrites, EntriesReachingPastTheDataAreDamagedAndAppended) {
    struct Case {
        int32_t offset;
        int32_t length;
    } cases[] = {
        {0x01000000, 50},  // far past the end: rewriting in place would grow the file to it
        {10, 50},          // starts inside, ends past the end
        {11, 2},           // starts past the end
    };
    for (const Case& c : cases) {
        testkit::IndexedFileWriter multis;
        // The new record has 2 bytes and each entry claims more or the same, so comparing lengths
        // alone would choose to rewrite in place. The claimed range has to be checked against the
        // 10 bytes of data first.
        multis.Add(0, Bytes("aaaaaa"), 1).Add(1, Bytes("bbbb"), 2).SetEntry(2, c.offset, c.length);
        WritePair("multi.idx", "multi.mul", multis.Build());
        // On the first pass nothing is open yet and the call has no effect; on later passes it
        // drops the previous mapping before the new files are opened.
        CloseDataFiles();
        OpenDataFiles();
        ASSERT_TRUE(WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, 2, 22, Bytes("cc")))
            << c.offset;
        // Checked before the text and with ASSERT, so that a file grown to 0x01000000 bytes, 16
        // MB, is not read in and printed as a mismatch.
        ASSERT_EQ(std::filesystem::file_size(dir.Path() / "multi.mul"), 12u) << c.offset;
        EXPECT_EQ(dir.ReadText("multi.mul"), "aaaaaabbbbcc") << c.offset;
        EXPECT_EQ(Entry(2).offset, 10) << c.offset;
        EXPECT_EQ(Record(2), "cc") << c.offset;
    }
}

TEST_F(DataRecordWrites, IdsBeyondTheIndexGrowItOnlyWithinTheIdSpace) {
    Open();
    // A refused id must change nothing: the index keeps its three entries. For 0xFFFFFFFF, id + 1
    // wraps to 0 in 32 bits, so the limit has to be tested on the id itself.
    EXPECT_FALSE(
        WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, kMaxPatchedId + 1, 0, Bytes("no")));
    EXPECT_FALSE(WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, 0xFFFFFFFF, 0, Bytes("no")));
    EXPECT_EQ(dir.ReadText("multi.idx").size(), 3 * kIndexEntrySize);
    EXPECT_EQ(Record(0), "aaaaaa");  // still mapped after the refusals

    // Id 5 needs six entries, so 3 and 4 are created as a gap. They get offset -1, because a gap
    // of zeros would mean offset 0 with length 0, which a lookup accepts as an empty record.
    ASSERT_TRUE(WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, 5, 0, Bytes("new")));
    EXPECT_EQ(dir.ReadText("multi.idx").size(), 6 * kIndexEntrySize);
    EXPECT_EQ(Entry(3).offset, -1);
    EXPECT_EQ(Entry(4).offset, -1);
    EXPECT_EQ(Record(4), "<null>");
    EXPECT_EQ(Record(5), "new");
}

TEST_F(DataRecordWrites, DataFileThatCannotBeOpenedLeavesTheIndexAlone) {
    Open();
    std::string before = dir.ReadText("multi.idx");
    std::filesystem::remove(dir.Path() / "multi.mul");
    // A directory under the file's name cannot be opened for writing, whatever rights the user
    // running the test has.
    std::filesystem::create_directory(dir.Path() / "multi.mul");
    testkit::RecordingMessageBoxSink boxes;
    EXPECT_FALSE(WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, 0, 0, Bytes("x")));
    // If the index were changed before the data file is known to open, it would describe a record
    // that was never written.
    EXPECT_EQ(dir.ReadText("multi.idx"), before);
    EXPECT_EQ(GetDataFileBytes(DataFile::MultiIdx).size(), before.size());  // mapped again
    EXPECT_EQ(boxes.Boxes().size(), 1u);  // the data file could not be mapped again
}

TEST_F(DataFiles, StepFramesDefaultForMissingAndDamagedEntries) {
    testkit::RecordingMessageBoxSink boxes;
    LoadAnimInfo();  // no animinfo.mul: defaults, silently
    EXPECT_EQ(GetStepFrames(400).walk, 4);
    EXPECT_EQ(GetStepFrames(400).run, 2);
    EXPECT_TRUE(boxes.Boxes().empty());

    // Each pair is walk and run. The zero walk of body 7 discards its run of 9 as well, so both
    // fall back to 4 and 2.
    std::map<uint16_t, std::pair<uint8_t, uint8_t>> bodies = {
        {50, {6, 3}}, {400, {5, 1}}, {7, {0, 9}}};
    Write("animinfo.mul", testkit::AnimInfoBytes(bodies));
    LoadAnimInfo();
    EXPECT_EQ(GetStepFrames(400).walk, 5);
    EXPECT_EQ(GetStepFrames(400).run, 1);
    EXPECT_EQ(GetStepFrames(7).walk, 4);  // the zero makes the entry default
    EXPECT_EQ(GetStepFrames(7).run, 2);
    EXPECT_EQ(GetStepFrames(1000).walk, 6);  // bodies past the table use body 50
    EXPECT_EQ(GetStepFrames(0xFFFFFFFF).run, 3);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "File Error");
    EXPECT_EQ(boxes.Boxes()[0].kind, platform::MessageBoxKind::Warning);
    EXPECT_NE(boxes.Boxes()[0].text.find("\"animinfo.mul\" file is corrupted"), std::string::npos);

    Write("animinfo.mul", Bytes("\x05\x05"));  // a short file: the rest is damaged
    LoadAnimInfo();
    EXPECT_EQ(GetStepFrames(0).walk, 5);
    EXPECT_EQ(GetStepFrames(1).walk, 4);
    // A load shows one box however many entries are damaged: the two-byte file covers body 0
    // alone, and the count rises only from 1 to 2.
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

TEST(MappedFileErrors, OpenFailuresShowTheirBoxOnlyWhenAsked) {
    testkit::TempDir dir;
    testkit::RecordingMessageBoxSink boxes;
    CMappedFile file;
    // An empty path fails without a box even when one is asked for; a path that names no file
    // shows one only on request, with error 2, ENOENT.
    file.Init("");
    EXPECT_EQ(file.Open(true), nullptr);
    std::string missing = (dir.Path() / "light.mul").string();
    file.Init(missing);
    EXPECT_EQ(file.Open(false), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(file.Open(true), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Failed to open file " + missing + ": Error 2.");

    file.Init(dir.WriteText("lightidx.mul", "abc").string());
    ASSERT_NE(file.Open(true), nullptr);
    EXPECT_EQ(file.Size(), 3u);
    // Unmap drops the view but keeps the path, so Open works again without Init. Close clears the
    // path too.
    file.Unmap();
    EXPECT_EQ(file.View(), nullptr);
    EXPECT_NE(file.Open(true), nullptr);  // the path is kept for the next mapping
    file.Close();
    EXPECT_TRUE(file.Path().empty());
}

}  // namespace
