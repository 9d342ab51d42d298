/*
 * Reads the flags of house pieces from a text file and answers from them where a piece may stand
 * and whether two neighbouring walls join. Load fills the map, and the queries that need a record
 * go through Find, so before a load or without the file they answer false. IsSurfacePiece is
 * separate: it works from the graphic alone and needs no load. Load empties the map first, so a
 * pointer from Find must not be kept across it.
 */
#include "windows/world/house/supp_info_table.h"

#include <array>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/text/text_lines.h"
#include "windows/world/house/house_component_table.h"
#include "windows/world/house/house_pieces.h"

namespace {

// The name column is at most this long; it is not used.
constexpr size_t kMaxNameLength = 31;

// A line: a name, the graphic and the fourteen flags.
bool ParseLine(std::string_view line, int32_t& graphic, SuppInfoRecord& r) {
    LineScanner scan(line);
    std::string_view name;
    if (!scan.Word(name) || name.size() > kMaxNameLength || !scan.Int(graphic)) {
        return false;
    }
    // The order is that of the columns; spare takes up its column so that the later flags stay in
    // step.
    const std::array<bool*, 14> flags = {
        &r.spare,  &r.wall,    &r.minusYA, &r.minusYB,      &r.plusXA, &r.plusXB, &r.plusYA,
        &r.plusYB, &r.minusXA, &r.minusXB, &r.carriesFloor, &r.xEdge,  &r.yEdge,  &r.corner,
    };
    for (bool* flag : flags) {
        int32_t value = 0;
        if (!scan.Int(value)) {
            return false;
        }
        *flag = value != 0;
    }
    return true;
}

}  // namespace

void CSuppInfoTable::Load() {
    records_.clear();
    std::FILE* file = FileManager::Open("suppinfo.txt", "r");
    if (!file) {
        return;
    }
    int32_t line = 0;
    int32_t dropped = 0;
    ForEachLine(file, [&](std::string_view text) {
        // The first two lines are passed over and do not count as damaged.
        if (++line <= 2) {
            return;
        }
        int32_t graphic = 0;
        SuppInfoRecord record;
        if (text.size() <= kHouseTableMaxLine && ParseLine(text, graphic, record)) {
            // emplace keeps an existing entry, so the first of two lines for the same graphic
            // wins.
            records_.emplace(static_cast<uint32_t>(graphic), record);
        } else if (!text.empty()) {
            ++dropped;
        }
    });
    FileManager::Close(file);
    if (dropped > 0) {
        ReportError("house pieces: %d damaged line(s) of suppinfo.txt skipped", dropped);
    }
}

const SuppInfoRecord* CSuppInfoTable::Find(uint32_t graphic) const {
    const auto it = records_.find(graphic);
    return it == records_.end() ? nullptr : &it->second;
}

bool CSuppInfoTable::Connects(uint32_t a, uint32_t b, int32_t dx, int32_t dy) const {
    const SuppInfoRecord* ra = Find(a);
    const SuppInfoRecord* rb = Find(b);
    if (!ra || !rb) {
        return false;
    }
    // Point A meets only A and point B only B; one matching pair is enough.
    auto joins = [](bool a1, bool a2, bool b1, bool b2) { return (a1 && b1) || (a2 && b2); };
    // The side of a that faces the neighbour is matched with b's opposite side. As dx is asked
    // first, a diagonal step would be treated as one along x.
    if (dx == -1) {
        return joins(ra->minusXA, ra->minusXB, rb->plusXA, rb->plusXB);
    }
    if (dx == 1) {
        return joins(ra->plusXA, ra->plusXB, rb->minusXA, rb->minusXB);
    }
    if (dy == -1) {
        return joins(ra->minusYA, ra->minusYB, rb->plusYA, rb->plusYB);
    }
    if (dy == 1) {
        return joins(ra->plusYA, ra->plusYB, rb->minusYA, rb->minusYB);
    }
    return false;
}

bool CSuppInfoTable::AllowsMinXEdge(uint32_t graphic) const {
    const SuppInfoRecord* r = graphic ? Find(graphic) : nullptr;
    return r && r->xEdge;
}

bool CSuppInfoTable::AllowsMinYEdge(uint32_t graphic) const {
    const SuppInfoRecord* r = graphic ? Find(graphic) : nullptr;
    return r && r->yEdge;
}

bool CSuppInfoTable::AllowsCorner(uint32_t graphic) const {
    const SuppInfoRecord* r = graphic ? Find(graphic) : nullptr;
    return r && r->corner;
}

bool CSuppInfoTable::IsSurfacePiece(uint32_t graphic) {
    return !IsTallHousePiece(graphic) || IsSurfaceFlagged(graphic);
}

CSuppInfoTable& GetSuppInfoTable() {
    static CSuppInfoTable table;
    return table;
}
