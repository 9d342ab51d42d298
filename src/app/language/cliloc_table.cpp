/*
 * Reads cliloc files into entries sorted by id, whose texts lie end to end in one shared buffer,
 * and finds them by binary search. Each load is merged over what is already there, so files must
 * be loaded from the most general to the most specific. The shared table lives for the whole run,
 * and Free empties it.
 */
#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/data/file_manager.h"
#include "app/language/cliloc.h"
#include "app/report/report.h"

namespace {

constexpr size_t kHeaderBytes = 6;

}  // namespace

bool CClilocTable::Load(std::string_view fileName) {
    auto bytes = FileManager::ReadWholeFile(fileName);
    if (!bytes) {
        ReportError("Couldn't open file (%.*s)!", static_cast<int>(fileName.size()),
                    fileName.data());
        return false;
    }
    LoadBytes(*bytes);
    return true;
}

void CClilocTable::LoadBytes(std::span<const uint8_t> bytes) {
    ByteReader r(bytes);
    r.Skip(kHeaderBytes);
    std::vector<Entry> fresh;
    text_.reserve(text_.size() + bytes.size());
    while (r.Ok() && r.Remaining() > 0) {
        uint32_t id = r.U32LE();
        r.U8();
        uint16_t length = r.U16LE();
        auto body = r.Bytes(length);
        if (!r.Ok())
            break;
        // The record's full length has been read by now, so shortening the kept text does not
        // disturb the start of the next record.
        size_t kept = std::min<size_t>(length, kClilocMaxTextBytes);
        fresh.push_back({id, static_cast<uint32_t>(text_.size()), static_cast<uint16_t>(kept)});
        text_.append(reinterpret_cast<const char*>(body.data()), kept);
    }
    auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
    // The sort must be stable: the merge below takes the last of equal ids, which has to be the
    // later record in the file.
    if (!std::is_sorted(fresh.begin(), fresh.end(), byId))
        std::stable_sort(fresh.begin(), fresh.end(), byId);

    // One entry per id, the later record of a file winning; then the new file wins over the
    // table's earlier texts.
    std::vector<Entry> merged;
    merged.reserve(entries_.size() + fresh.size());
    auto old = entries_.begin();
    for (size_t i = 0; i < fresh.size(); ++i) {
        // With ids 5, 5, 9 loaded over 3, 5, 7, the first new 5 is passed over, 3 is copied, the
        // old 5 is dropped for the second new one, and 7 and 9 follow. The dropped text stays in
        // text_, without an entry, until Free.
        if (i + 1 < fresh.size() && fresh[i + 1].id == fresh[i].id)
            continue;
        while (old != entries_.end() && old->id < fresh[i].id)
            merged.push_back(*old++);
        if (old != entries_.end() && old->id == fresh[i].id)
            ++old;
        merged.push_back(fresh[i]);
    }
    merged.insert(merged.end(), old, entries_.end());
    entries_ = std::move(merged);
}

void CClilocTable::Free() {
    entries_.clear();
    entries_.shrink_to_fit();
    text_.clear();
    text_.shrink_to_fit();
    missing_.clear();
}

bool CClilocTable::NoteMissing(uint32_t id) {
    auto it = std::lower_bound(missing_.begin(), missing_.end(), id);
    if (it != missing_.end() && *it == id)
        return false;
    // Inserting at the lower bound keeps the list sorted for the next search.
    missing_.insert(it, id);
    return true;
}

std::optional<std::string_view> CClilocTable::Find(uint32_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, uint32_t v) { return e.id < v; });
    if (it == entries_.end() || it->id != id)
        return std::nullopt;
    // The view points into text_, so it must not be kept across a later load or Free.
    return std::string_view(text_).substr(it->offset, it->length);
}

CClilocTable& ClilocTable() {
    static CClilocTable table;
    return table;
}
