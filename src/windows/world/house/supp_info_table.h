// The supplementary tile information of "suppinfo.txt": for each house piece graphic how it
// joins its neighbours, whether it carries the floor above and on which of the house's minimum
// edges it may stand. One global table, loaded at start-up and again for every placement grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

struct SuppInfoRecord {
    bool spare = false;
    // A wall whose legality the placement grid decides.
    bool wall = false;
    // Connection points A and B on each side, in the order minus y, plus x, plus y, minus x.
    bool minusYA = false, minusYB = false;
    bool plusXA = false, plusXB = false;
    bool plusYA = false, plusYB = false;
    bool minusXA = false, minusXB = false;
    // A legal wall with it supports the cell above it.
    bool carriesFloor = false;
    // May stand on the minimum-x edge, the minimum-y edge, the corner of both.
    bool xEdge = false;
    bool yEdge = false;
    bool corner = false;
};

class CSuppInfoTable {
public:
    // Reads "suppinfo.txt" again; a missing file leaves the table empty. Damaged lines are
    // skipped and told in one report line.
    void Load();
    void Clear() { records_.clear(); }
    // Null for graphics without a record.
    const SuppInfoRecord* Find(uint32_t graphic) const;
    // Whether wall a joins wall b of its neighbour at (dx, dy) (one of the four sides).
    bool Connects(uint32_t a, uint32_t b, int32_t dx, int32_t dy) const;
    // The graphic's edge flags; false for graphic 0 and graphics without a record.
    bool AllowsMinXEdge(uint32_t graphic) const;
    bool AllowsMinYEdge(uint32_t graphic) const;
    bool AllowsCorner(uint32_t graphic) const;
    // Height 1 or less, or else the tile data's surface flag; the table is not read.
    static bool IsSurfacePiece(uint32_t graphic);
    size_t Size() const { return records_.size(); }

private:
    std::map<uint32_t, SuppInfoRecord> records_;
};

CSuppInfoTable& GetSuppInfoTable();
