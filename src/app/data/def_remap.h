// Definition remap tables: ten small ".def" files let an installation replace a missing or
// unwanted graphic, sound or animation id by one of several stand-by ids, with a hue. Every
// place that turns an id into a picture, an animation or a sound asks its table first. With
// several alternatives the choice is random but repeatable for the caller's seed (usually the
// object's serial), so an object always shows the same replacement.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CDefRemapEntry {
    std::vector<uint16_t> alternatives;  // in file order; may be empty
    int32_t hue = 0;
};

// One line of a ".def" file: "id {a, b, ...} hue [# comment]". Comments, empty lines and lines
// missing their "{", "}" or hue, or with anything but a comment after the hue, are refused.
bool ParseDefLine(std::string_view line, uint16_t& id, CDefRemapEntry& entry);

class CDefRemapTable {
public:
    virtual ~CDefRemapTable() = default;

    // Reads the file (a missing one leaves the table empty); the first line for an id wins.
    virtual void Load(const std::filesystem::path& path);
    virtual bool Contains(uint32_t id) const;
    // Adds or replaces the entry.
    virtual void Insert(uint16_t id, CDefRemapEntry entry);

    // The replacement of an id: one of its alternatives, the same one for the same seed every
    // time; the id itself when it has no entry or an empty list.
    uint32_t Lookup(uint32_t id, uint32_t seed) const;
    const CDefRemapEntry* FindEntry(uint32_t id) const;
    int32_t AcceptedLines() const { return accepted_; }
    void Clear();

private:
    std::unordered_map<uint16_t, CDefRemapEntry> entries_;
    int32_t accepted_ = 0;
};

// Replaces only art that does not exist; its load also clears tile flag 0x40000 of items whose
// replacement lacks it.
class CArtDefRemapTable : public CDefRemapTable {
public:
    void Load(const std::filesystem::path& path) override;
    void Insert(uint16_t id, CDefRemapEntry entry) override;
};

// Replaces only sounds that are missing: no index entry, no offset, or nothing but the 40-byte
// header.
class CSoundDefRemapTable : public CDefRemapTable {
public:
    void Insert(uint16_t id, CDefRemapEntry entry) override;
};

// Never overrides a body below 2048 that "bodyconv.def" sends into an alternate animation set
// (anim2 and anim3 only when their files are present).
class CBodyDefRemapTable : public CDefRemapTable {
public:
    bool Contains(uint32_t id) const override;
};

// The ten tables of the program, read from the data directory.
struct CDefRemapSet {
    CSoundDefRemapTable sound;
    CDefRemapTable gump;
    CDefRemapTable anim1;
    CDefRemapTable anim2;
    CDefRemapTable anim3;
    CDefRemapTable anim4;
    CArtDefRemapTable art;
    CDefRemapTable texterr;
    CBodyDefRemapTable body;
    CBodyDefRemapTable corpse;

    // Reads all ten files; after the data files, "bodyconv.def" and the tile data.
    bool Load();
    // Empties all ten.
    void Destroy();

private:
    struct File {
        CDefRemapTable* table;
        const char* name;
    };
    std::array<File, 10> Files();
};

CDefRemapSet& GetDefRemapSet();
