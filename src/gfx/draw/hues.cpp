/*
 * Fills the hue table from file bytes, recolours pixel rows from it and searches it for the
 * nearest colour. Loading clears the table, reads and normalises the records, then converts the
 * pending highlight settings, because the search behind that step needs a filled table. A setting
 * stored after loading takes effect only at the next ApplyPendingNotorietyColours.
 */
#include "gfx/draw/hues.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "app/data/byte_reader.h"
#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "gfx/draw/colour.h"

namespace hues_detail {
HueEntry g_hues[kHueCount];
}

namespace {

using hues_detail::g_hues;

constexpr int kPendingCount = 7;

constexpr std::array<int32_t, kNotorietyCount> kInitialNotoriety = {0,   89, 63, 946, 946,
                                                                    144, 34, 53, 0};
std::array<int32_t, kNotorietyCount> g_notoriety = kInitialNotoriety;
int32_t g_pending[kPendingCount];

void ReadRecord(ByteReader& r, HueEntry& e) {
    for (uint16_t& c : e.colours)
        c = r.U16LE();
    e.tableStart = r.U16LE();
    e.tableEnd = r.U16LE();
    auto name = r.Bytes(sizeof e.name);
    std::copy(name.begin(), name.end(), e.name);
}

bool IsEmptySlot(const HueEntry& e) {
    return e.tableStart == 0 && e.tableEnd == 0;
}

}  // namespace

void ResetHues() {
    std::memset(g_hues, 0, sizeof g_hues);
    g_notoriety = kInitialNotoriety;
    std::fill(std::begin(g_pending), std::end(g_pending), 0);
}

bool LoadHuesFrom(std::span<const uint8_t> bytes) {
    std::memset(g_hues, 0, sizeof g_hues);
    ByteReader r(bytes);
    bool complete = true;
    for (int i = 0; i < kHueCount && complete; ++i) {
        // Four bytes precede each group of eight records, so record 8 starts at byte 4 + 8 * 88 +
        // 4 = 712.
        if (i % kHueGroupSize == 0)
            r.Skip(4);
        // Read into a local first, so that a half-read record never reaches the table.
        HueEntry e{};
        ReadRecord(r, e);
        if (!r.Ok()) {
            complete = false;  // a record cut by the end of the file counts as absent
            break;
        }
        if (!IsEmptySlot(e)) {
            for (uint16_t& c : e.colours)
                c = c == 0 ? 1 : c;
        }
        g_hues[i] = e;
    }
    // Covers the records never read as well. A hued pixel therefore never comes out as 0, the
    // value that stands for transparent.
    for (HueEntry& e : g_hues) {
        for (uint16_t& c : e.colours) {
            if (c == 0 || (c & 0x8000))
                c = 1;
        }
    }
    ApplyPendingNotorietyColours();
    return complete;
}

void LoadHues() {
    auto bytes = FileManager::ReadWholeFile("hues.mul");
    if (!bytes) {
        LoadHuesFrom({});
    } else if (!LoadHuesFrom(*bytes)) {
        ReportError("hues.mul ends early (%zu bytes): the hues past its end are empty\n",
                    bytes->size());
    }
}

int32_t FindNearestHue(uint16_t colour) {
    int32_t best = 0;
    // Above any real distance: fields differ by at most 31, giving 3 * 31 * 31 = 2883, so the
    // first filled record is always taken.
    int32_t bestDistance = 320000;
    for (int i = 1; i <= 1000; ++i) {
        const HueEntry& e = g_hues[i];
        if (IsEmptySlot(e))
            continue;
        int dr = RedField(e.tableEnd) - RedField(colour);
        int dg = GreenField(e.tableEnd) - GreenField(colour);
        int db = BlueField(e.tableEnd) - BlueField(colour);
        int32_t d = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best & 0xFFFF;
}

void HueRemap16(uint16_t* dst, const uint16_t* src, int count, int32_t recordIndex) {
    const HueEntry& e = GetHueEntry(recordIndex);
    for (int i = 0; i < count; ++i) {
        uint16_t s = src[i];
        if (s == 0)
            continue;
        int r = RedField(s);
        // 0x4210 has all three fields at 16 and becomes colours[16]; a pixel with unequal fields
        // keeps its own colour.
        dst[i] = (r == GreenField(s) && r == BlueField(s)) ? e.colours[r] : s;
    }
}

int32_t GetNotorietyHue(int notoriety) {
    return notoriety >= 0 && notoriety < kNotorietyCount ? g_notoriety[notoriety] : 0;
}

void SetNotorietyHue(int notoriety, int32_t hue) {
    if (notoriety >= 0 && notoriety < kNotorietyCount)
        g_notoriety[notoriety] = hue;
}

void SetPendingNotorietyColour(int notoriety, int32_t value) {
    // Pending slots cover notorieties 0..6 only; 7 and 8 change through SetNotorietyHue or a
    // reset.
    if (notoriety >= 0 && notoriety < kPendingCount)
        g_pending[notoriety] = value;
}

void ApplyPendingNotorietyColours() {
    for (int i = 0; i < kPendingCount; ++i) {
        int32_t v = g_pending[i];
        // Zero means nothing is pending, so the present hue stays.
        if (v == 0)
            continue;
        // The search answers a record index; the table holds hue numbers (index + 1).
        if (v < 0) {
            // A setting of -34 stores hue 34 without a search.
            g_notoriety[i] = -v;
        } else {
            int32_t found = FindNearestHue(static_cast<uint16_t>(v & 0x7FFF));
            g_notoriety[i] = found != 0 ? found + 1 : 0;
        }
        // Cleared once used, so that a later call does not overwrite a hue set in the meantime.
        g_pending[i] = 0;
    }
}
