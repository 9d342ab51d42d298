// The skills 0x3A: one skill's update (0xFF, 0xDF with its cap), the skill names (0xFE), the
// full list (0, 2) into the tables and the skills window, and a snapshot list (1, 3) shown in a
// window of its own. Skill numbers outside the tables are read and dropped.
#include <algorithm>
#include <vector>

#include "net/handlers/mobile_window_packets.h"
#include "net/handlers/packet_fields.h"
#include "windows/character/skills/skill_change_report.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/character/skills/skill_names.h"

namespace {

constexpr uint8_t kSingleUpdate = 0xFF;
constexpr uint8_t kSingleUpdateWithCap = 0xDF;
constexpr uint8_t kNames = 0xFE;
constexpr int32_t kWindowX = 100, kWindowY = 100;

// The one set of skill values, shared by the packet handlers and the functions at the end.
// GetSkillTables hands out a reference to it, so its callers see later changes.
SkillTables g_skills;

// The cap's default stands when the packet form carries none.
struct SkillEntry {
    int32_t number = 0;  // 0-based
    uint16_t value = 0, base = 0, cap = kDefaultSkillCap;
    uint8_t lock = 0;
};

bool InTable(int32_t number) {
    return number >= 0 && number < kSkillCount;
}

// Does not test the number: callers must have passed it through InTable.
void Store(const SkillEntry& e) {
    const auto i = static_cast<size_t>(e.number);
    g_skills.value[i] = e.value;
    g_skills.base[i] = e.base;
    g_skills.lock[i] = e.lock;
    g_skills.cap[i] = e.cap;
}

// numberBase turns the sent number into a 0-based one. Lists count from 1, so their number 1
// becomes 0; single updates already count from 0. An entry takes 7 bytes, or 9 with a cap.
SkillEntry ReadEntry(ByteReader& r, int32_t numberBase, bool withCap) {
    SkillEntry e;
    e.number = r.U16BE() - numberBase;
    e.value = r.U16BE();
    e.base = r.U16BE();
    e.lock = r.U8();
    if (withCap) {
        e.cap = r.U16BE();
    }
    return e;
}

void GiveToSkillsWindow(const SkillEntry& e) {
    if (CSkillGump* window = GetSkillGump()) {
        window->SetSnapshotMode(false);
        window->SetSkillValues(e.number, e.value, e.base, e.lock, e.cap);
    }
}

void HandleSingleUpdate(ByteReader& r, bool withCap) {
    const SkillEntry e = ReadEntry(r, 0, withCap);
    if (!r.Ok() || !InTable(e.number)) {
        return;
    }
    // Runs before Store, while the tables still hold the skill's previous value.
    ReportSkillChange(e.number, e.value);
    Store(e);
    GiveToSkillsWindow(e);
    if (CSkillGump* window = GetSkillGump()) {
        window->LayoutList(-1);
    }
}

// Collects all names before storing any, so a packet cut short leaves the old names in place. The
// collected spans point into the packet and are valid only during this call.
void HandleNames(ByteReader& r) {
    struct Name {
        uint8_t flag;
        std::span<const uint8_t> text;
    };
    const uint16_t count = r.U16BE();
    std::vector<Name> names;
    for (uint16_t i = 0; i < count && r.Ok(); ++i) {
        const uint8_t flag = r.U8();
        names.push_back({flag, r.Bytes(r.U8())});
    }
    if (!r.Ok()) {
        return;
    }
    g_skills.nameCount = std::min<int32_t>(count, kSkillCount);
    for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kSkillCount); ++i) {
        g_skills.buttonFlag[i] = names[i].flag;
        char16_t* slot = SkillNameTable[i];
        const size_t length = std::min(names[i].text.size(), kSkillNameUnits - 1);
        // Writes the whole slot: the rest of a longer old name is wiped, and the last unit is
        // always 0.
        for (size_t c = 0; c < kSkillNameUnits; ++c) {
            slot[c] = c < length ? names[i].text[c] : u'\0';
        }
    }
}

// The skills window the player asked for comes forward, or is made.
void ShowAskedForSkillsWindow() {
    if (!GetSkillListFlag()) {
        return;
    }
    if (CSkillGump* window = GetSkillGump()) {
        window->BringToFront(false);
        if (window->minimized) {
            window->Restore();
        }
        window->ClampToScreen();
    } else {
        auto* made = new CSkillGump(kWindowX, kWindowY);
        SetSkillGump(made);
        made->Link(nullptr);
    }
    // Cleared once served, so that the next list does not bring the window forward again unasked.
    SetSkillListFlag(false);
}

// A type above 3 is read like type 0 but stores no values, as it is neither a full list nor a
// snapshot.
void HandleList(ByteReader& r, uint8_t type) {
    const bool fullList = type == 0 || type == 2;
    const bool snapshotList = type == 1 || type == 3;
    const bool withCap = type >= 1 && type <= 3;
    std::vector<SkillEntry> entries;
    while (entries.size() < static_cast<size_t>(kSkillCount) && r.Remaining() > 0) {
        // Two zero bytes end the list. They are looked at without being read; a single byte left
        // over goes on to ReadEntry, fails the reader and drops the list.
        if (r.Remaining() >= 2 && r.Data()[r.Position()] == 0 && r.Data()[r.Position() + 1] == 0) {
            break;
        }
        entries.push_back(ReadEntry(r, 1, withCap));
    }
    if (!r.Ok()) {
        return;
    }
    // Comes before the values are handed out, so that a window made here receives them too.
    ShowAskedForSkillsWindow();
    CSkillGump* snapshot = nullptr;
    if (fullList) {
        // A full list replaces everything: a skill it does not name ends with zeros in the tables,
        // its cap included.
        g_skills.value = g_skills.base = g_skills.cap = {};
        g_skills.lock = {};
    } else if (snapshotList) {
        snapshot = new CSkillGump(kWindowX, kWindowY);
        snapshot->Link(nullptr);
        snapshot->snapshot = true;
        snapshot->rows = {};
        snapshot->SetSnapshotMode(true);
    }
    for (const SkillEntry& e : entries) {
        if (!InTable(e.number)) {
            continue;
        }
        if (snapshot) {
            snapshot->SetSkillValues(e.number, e.value, e.base, e.lock, e.cap);
        } else if (fullList) {
            GiveToSkillsWindow(e);
            Store(e);
        }
    }
    // One layout after all the values, not one for each skill.
    if (CSkillGump* window = GetSkillGump()) {
        window->LayoutList(-1);
    }
    if (snapshot) {
        snapshot->LayoutList(-1);
    }
}

}  // namespace

const SkillTables& GetSkillTables() {
    return g_skills;
}

// Changes the table alone; an open skills window is not told. A number outside the table is
// ignored.
void SetPlayerSkillLock(int32_t number, uint8_t lock) {
    if (InTable(number)) {
        g_skills.lock[static_cast<size_t>(number)] = lock;
    }
}

void ResetSkillTables() {
    g_skills = {};
}

void HandleSkillsPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t type = r.U8();
    if (!r.Ok()) {
        return;
    }
    switch (type) {
        case kSingleUpdate:
            HandleSingleUpdate(r, false);
            break;
        case kSingleUpdateWithCap:
            HandleSingleUpdate(r, true);
            break;
        case kNames:
            HandleNames(r);
            break;
        default:
            // Every other type byte is taken as a list, and HandleList sorts out which kinds it
            // knows.
            HandleList(r, type);
    }
}
