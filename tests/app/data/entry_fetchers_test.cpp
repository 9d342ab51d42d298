/*
 * Art and gump records are read here through the typed fetchers, from small index and data file
 * pairs written into the fixture's data directory. A pair must be on disk before OpenDataFiles
 * runs; after that a row number leads to a record or to null.
 */
#include <gtest/gtest.h>

#include "app/data/anim_data.h"
#include "tests/app/data/data_dir_fixture.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

using EntryFetchers = DataDirTest;

TEST_F(EntryFetchers, ArtAndGumpRecordsComeFromTheirRows) {
    testkit::IndexedFileWriter art;
    // Land and static art share one index file, with statics 0x4000 rows further on: static 5 is
    // row 0x4005.
    art.Add(5, Bytes("land five")).Add(0x4000 + 5, Bytes("static five"));
    WritePair("artidx.mul", "art.mul", art.Build());
    WritePair("gumpidx.mul", "gumpart.mul",
              testkit::IndexedFileWriter().Add(5, Bytes("gump"), 0x00200010).Build());
    OpenDataFiles();

    const ArtEntry* land = GetLandArtEntry(5);
    ASSERT_NE(land, nullptr);
    EXPECT_EQ(std::string(land->Bytes().begin(), land->Bytes().end()), "land five");
    const ArtEntry* item = GetStaticArtEntry(5);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->length, 11u);
    const ArtEntry* gump = GetGumpArtEntry(5);
    ASSERT_NE(gump, nullptr);
    EXPECT_EQ(gump->extra, 0x00200010);

    EXPECT_EQ(GetLandArtEntry(6), nullptr);
    EXPECT_EQ(GetStaticArtEntry(0xFFFFFFFF), nullptr);  // the 0x4000 offset must not wrap
    EXPECT_EQ(GetGumpArtEntry(4), nullptr);
}

TEST_F(EntryFetchers, EachFetcherKeepsOneRecordUntilItsNextCall) {
    testkit::IndexedFileWriter art;
    art.Add(1, Bytes("one")).Add(2, Bytes("two")).Add(0x4001, Bytes("static"));
    WritePair("artidx.mul", "art.mul", art.Build());
    OpenDataFiles();
    // Both pointers are kept on purpose across the second land call, which refills the record
    // behind first: "one" becomes "two".
    const ArtEntry* first = GetLandArtEntry(1);
    const ArtEntry* item = GetStaticArtEntry(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->length, 3u);
    GetLandArtEntry(2);
    EXPECT_EQ(std::string(first->Bytes().begin(), first->Bytes().end()), "two");
    EXPECT_EQ(item->length, 6u);  // another fetcher's record is untouched
}

}  // namespace
