/*
 * Fetches art and animation entries from the indexed data files and hands them out through static
 * records, so a returned pointer holds its values only until the same getter runs again. The art
 * getters differ in files and entry number and share one look-up. For a body,
 * LocateAnimationFrames first picks group and frame, a fixed animation on the object may replace
 * both, and then the group is read and one frame decoded. A missing group is tried once more with
 * the body type's default action.
 */
#include <cstdint>

#include "app/data/anim_data.h"
#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/data/def_remap.h"
#include "gfx/world/anim_frames.h"
#include "world/objects/item.h"

namespace {

// The record is cleared first so that nothing of the previous id stays in it, and a failed look-up
// gives null rather than a record without data.
const ArtEntry* Fetch(ArtEntry& record, int indexRow, int dataRow, uint32_t id) {
    record = ArtEntry{};
    record.data = LookupIndexedEntry(indexRow, dataRow, id, &record.length, &record.extra);
    return record.data ? &record : nullptr;
}

}  // namespace

// Land and static art share one index: land ids are entry numbers as they stand, static art starts
// at entry 0x4000.
const ArtEntry* GetLandArtEntry(uint32_t id) {
    static ArtEntry record;
    return Fetch(record, DataFile::ArtIdx, DataFile::Art, id);
}

const ArtEntry* GetStaticArtEntry(uint32_t id) {
    static ArtEntry record;
    // The sum must not wrap: id 0xFFFFC000 would become entry 0 and return land art. The largest
    // id let through is 0xFFFFBFFF.
    if (id > UINT32_MAX - 0x4000)
        return nullptr;
    return Fetch(record, DataFile::ArtIdx, DataFile::Art, id + 0x4000);
}

const ArtEntry* GetGumpArtEntry(uint32_t id) {
    static ArtEntry record;
    return Fetch(record, DataFile::GumpIdx, DataFile::GumpArt, id);
}

namespace {

// A group entry begins with 256 two-byte colours, then at byte 512 the frame count in a four-byte
// field, then from byte 516 one four-byte offset per frame.
constexpr size_t kPaletteBytes = 512;
constexpr size_t kFrameTable = kPaletteBytes + 4;
constexpr size_t kFrameHeaderBytes = 8;
// Stored direction of each facing: facings 0..2 mirror 3..1 and 4 is the last stored one.
constexpr int32_t kDirectionOffset[8] = {3, 2, 1, 0, 1, 2, 3, 4};

// The body a fixed animation uses and the animation set it lives in.
uint32_t FixedAnimationBody(uint32_t body, uint8_t& set) {
    // The remap sees only the low 16 bits, while the conversion table below is asked with the body
    // as passed in.
    uint32_t converted = body & 0xFFFF;
    const CBodyDefRemapTable& remap = GetDefRemapSet().body;
    if (remap.Contains(converted))
        converted = remap.Lookup(converted, 0);
    // Runs after the remap, so a body remapped to 402 also ends as 400.
    switch (converted) {
        case 402:
            converted = 400;
            break;
        case 403:
            converted = 401;
            break;
        case 607:
            converted = 605;
            break;
        case 608:
            converted = 606;
            break;
        default:
            break;
    }
    set = 0;
    // The first column that is not -1 wins, in the order 0 to 3. Sets 1 and 2 also need both of
    // their files present; sets 3 and 4 go by the table alone.
    if (body < 2048) {
        bool anim2 = IsDataFilePresent(DataFile::Anim2Idx) && IsDataFilePresent(DataFile::Anim2);
        bool anim3 = IsDataFilePresent(DataFile::Anim3Idx) && IsDataFilePresent(DataFile::Anim3);
        if (anim2 && GetBodyConv(body, 0) != -1)
            set = 1;
        else if (anim3 && GetBodyConv(body, 1) != -1)
            set = 2;
        else if (GetBodyConv(body, 2) != -1)
            set = 3;
        else if (GetBodyConv(body, 3) != -1)
            set = 4;
        // Set n takes its body from column n - 1, and this replaces the result of the remap and
        // the switch.
        if (set)
            converted = static_cast<uint32_t>(GetBodyConv(body, set - 1));
    }
    return converted;
}

// The default action of a body's type for the retry, or -1 for equipment.
int32_t RetryAction(uint32_t body) {
    switch (GetBodyInfoTable().GetType(body)) {
        case kMobMonster:
            return 1;
        case kMobSeaMonster:
        case kMobAnimal:
            return 2;
        case kMobHuman:
            return 4;
        default:
            return -1;
    }
}

// The group comes in as 64 bits so that it is tested before narrowing; a cast of -1 would ask for
// entry 4294967295.
const uint8_t* LookupGroup(int64_t group, uint32_t& length, int32_t& extra) {
    if (group < 0 || group > UINT32_MAX)
        return nullptr;
    return LookupIndexedEntry(DataFile::AnimIdx, DataFile::Anim, static_cast<uint32_t>(group),
                              &length, &extra);
}

}  // namespace

// The smaller of the stored count and the offsets that fit. An entry of 536 bytes has room for
// (536 - 516) / 4 = 5 offsets, so a stored count of 10 gives 5, and each frame index below the
// result has its offset inside the entry.
uint32_t AnimationGroupFrameCount(std::span<const uint8_t> entry) {
    if (entry.size() < kFrameTable)
        return 0;
    uint32_t stored = ReadU16LE(entry.data() + kPaletteBytes);
    uint64_t fitting = (entry.size() - kFrameTable) / 4;
    return static_cast<uint32_t>(stored < fitting ? stored : fitting);
}

bool DecodeAnimationFrame(std::span<const uint8_t> entry, uint32_t frameIndex,
                          AnimationEntry& record) {
    if (frameIndex >= AnimationGroupFrameCount(entry))
        return false;
    // A frame count above zero proves that the entry reaches past the palette, so these reads stay
    // inside it.
    for (size_t i = 0; i < 256; ++i)
        record.palette[i] = ReadU16LE(entry.data() + 2 * i);
    // Offsets count from the end of the palette: 44 puts the frame header at byte 556. Zero marks
    // a frame without data.
    uint64_t offset = ReadU32LE(entry.data() + kFrameTable + 4 * size_t{frameIndex});
    if (offset == 0)
        return false;
    // Kept in 64 bits, so a huge offset fails the size test instead of wrapping to a small
    // position.
    uint64_t header = kPaletteBytes + offset;
    if (header + kFrameHeaderBytes > entry.size())
        return false;
    const uint8_t* p = entry.data() + header;
    record.centreX = static_cast<int16_t>(ReadU16LE(p));
    record.centreY = static_cast<int16_t>(ReadU16LE(p + 2));
    record.width = static_cast<int16_t>(ReadU16LE(p + 4));
    record.height = static_cast<int16_t>(ReadU16LE(p + 6));
    // A view into the entry, not a copy. It reaches to the entry's end, past this frame's own runs
    // when others follow.
    record.runs = entry.subspan(header + kFrameHeaderBytes);
    return true;
}

const AnimationEntry* GetBodyAnimationEntry(uint32_t body, uint8_t facing, int32_t stepCounter,
                                            int32_t serverFrame, int32_t frameCount,
                                            int32_t& action, int32_t repeatIndex, bool running,
                                            int32_t& groupIndex, int32_t& frameIndex, CItem* object,
                                            int32_t* locatorResult, bool retry) {
    static AnimationEntry record;
    int32_t located =
        LocateAnimationFrames(body, facing, stepCounter, serverFrame, frameCount, action,
                              repeatIndex, running, groupIndex, frameIndex, object);
    if (locatorResult)
        *locatorResult = located;
    record = AnimationEntry{};

    bool fixed = object && object->fixedAnimation;
    uint32_t length = 0;
    int32_t extra = 0;
    const uint8_t* data = nullptr;
    if (fixed) {
        uint8_t set = 0;
        uint32_t animBody = FixedAnimationBody(body, set);
        SetAnimFileSelector(set);
        // Bodies below 200 give a negative group: no such group, never a read before the index.
        int64_t group = 175 * (int64_t{animBody} - 200) + 5 * int64_t{object->fixedAction} +
                        kDirectionOffset[facing & 7];
        // Body 400 with fixed action 4 and facing 0 gives 175 * 200 + 5 * 4 + 3 = 35023. The
        // caller sees -1 when the number does not fit.
        groupIndex = group >= INT32_MIN && group <= INT32_MAX ? static_cast<int32_t>(group) : -1;
        data = LookupGroup(group, length, extra);
    } else {
        data = LookupGroup(groupIndex, length, extra);
    }

    if (!data) {
        int32_t fallback = retry ? RetryAction(body) : -1;
        if (fallback < 0)
            return nullptr;
        action = fallback;
        frameIndex = 0;
        // Passes retry as false, so there is at most one second attempt. The caller's action and
        // frameIndex keep the fallback values.
        return GetBodyAnimationEntry(body, facing, 1, 0, 1, action, 0, false, groupIndex,
                                     frameIndex, object, locatorResult, false);
    }

    std::span<const uint8_t> entry(data, length);
    uint32_t count = AnimationGroupFrameCount(entry);
    if (object)
        object->animationFrameCount = static_cast<int32_t>(count);
    // A frame past the end starts over at 0. With a count of 0 the decode below still refuses it.
    if (frameIndex < 0 || static_cast<uint32_t>(frameIndex) >= count)
        frameIndex = 0;
    if (fixed) {
        frameIndex = object->fixedFrame >= 0 && static_cast<uint32_t>(object->fixedFrame) < count
                         ? object->fixedFrame
                         : 0;
        // Replaces the count stored above, since a fixed animation shows a single frame.
        object->animationFrameCount = 1;
    }
    if (!DecodeAnimationFrame(entry, static_cast<uint32_t>(frameIndex), record))
        return nullptr;
    record.data = data;
    record.length = length;
    record.extra = extra;
    return &record;
}

// Has its own record, so it leaves the one from GetBodyAnimationEntry alone. It selects no
// animation set itself, and a frame out of range gives null instead of frame 0.
const AnimationEntry* GetAnimationGroupFrame(int32_t groupIndex, int32_t frameIndex) {
    static AnimationEntry record;
    record = AnimationEntry{};
    uint32_t length = 0;
    int32_t extra = 0;
    const uint8_t* data = LookupGroup(groupIndex, length, extra);
    if (!data || frameIndex < 0)
        return nullptr;
    if (!DecodeAnimationFrame({data, length}, static_cast<uint32_t>(frameIndex), record))
        return nullptr;
    record.data = data;
    record.length = length;
    record.extra = extra;
    return &record;
}
