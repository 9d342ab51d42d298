/*
 * Turns an art id into a record looked up in the data files; each getter refills its own static
 * ArtEntry, so a result lasts only until that getter's next call.
 */
#include "app/anim_data.h"
#include "app/data_files.h"

namespace {

const ArtEntry* Fetch(ArtEntry& record, int indexRow, int dataRow, uint32_t id) {
    record = ArtEntry{};
    record.data = LookupIndexedEntry(indexRow, dataRow, id, &record.length, &record.extra);
    return record.data ? &record : nullptr;
}

}  // namespace

const ArtEntry* GetLandArtEntry(uint32_t id) {
    static ArtEntry record;
    return Fetch(record, DataFile::ArtIdx, DataFile::Art, id);
}

const ArtEntry* GetStaticArtEntry(uint32_t id) {
    static ArtEntry record;
    // Static ids start 0x4000 into the index, so the sum must not wrap round to a land entry.
    if (id > UINT32_MAX - 0x4000)
        return nullptr;
    return Fetch(record, DataFile::ArtIdx, DataFile::Art, id + 0x4000);
}

const ArtEntry* GetGumpArtEntry(uint32_t id) {
    static ArtEntry record;
    return Fetch(record, DataFile::GumpIdx, DataFile::GumpArt, id);
}
