// Animation data and the entry fetchers. "animdata.mul" makes some item graphics cycle through
// frames (water, fire, clocks); StepAnimatedTiles advances every animated world object by it.
// The fetchers turn an art, gump or body animation request into the record in the mapped data
// files. Each fetcher fills one record of its own and returns it: the record stays valid only
// until the next call of the same fetcher, so a caller copies what it needs to keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What an art or gump fetcher returns: the record's bytes as the index gives them.
struct ArtEntry {
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    int32_t extra = 0;  // gump art: width << 16 | height

    std::span<const uint8_t> Bytes() const { return {data, length}; }
};

// Land art (ids below 0x4000), static art (the id of the static, 0x4000 is added) and gump art.
// Null when the data files hold no such record.
const ArtEntry* GetLandArtEntry(uint32_t id);
const ArtEntry* GetStaticArtEntry(uint32_t id);
const ArtEntry* GetGumpArtEntry(uint32_t id);

// One slot of the animation data table: the frame cycle of an item graphic.
struct AnimDataSlot {
    int8_t frameOffsets[64] = {};  // added to the base graphic
    uint8_t currentFrame = 0;      // the file's value is the first frame shown
    uint8_t frameCount = 0;        // at most 64
    uint8_t frameInterval = 8;     // steps between frame changes; 0: not animated
    uint8_t startDelay = 0;        // added to the step counter before the interval test
    uint32_t lastStep = 0;         // step of the last advance
};

constexpr uint32_t kAnimDataSlots = 16384;

// Reads "animdata.mul" through the file manager (2048 groups of a 4-byte header and eight
// 68-byte entries); without it every slot keeps interval 8 and no frames.
void LoadAnimData();
void FreeAnimData();
// The slot of a graphic; graphics past the table share one slot that never animates.
const AnimDataSlot& GetAnimDataSlot(uint32_t graphic);
uint32_t GetAnimationStep();

// One world step: every animated object whose slot is due leaves the grid, takes its graphic's
// current frame (advanced once per step for all objects of that graphic) and enters it again.
void StepAnimatedTiles();

class CItem;

// What the body animation fetcher returns: the group entry's bytes and the chosen frame.
struct AnimationEntry {
    const uint8_t* data = nullptr;  // the whole group entry
    uint32_t length = 0;
    int32_t extra = 0;
    uint16_t palette[256] = {};
    int16_t centreX = 0;
    int16_t centreY = 0;
    int16_t width = 0;
    int16_t height = 0;
    std::span<const uint8_t> runs;  // from the frame's runs to the end of the entry
};

// Frames of a group entry whose offsets lie inside it: the stored count (low 16 bits), cut to
// the offsets that fit. 0 when even the palette and the count do not fit.
uint32_t AnimationGroupFrameCount(std::span<const uint8_t> entry);
// Copies the palette and reads the header of frame `frameIndex`; false when the frame is absent
// (offset 0) or its header does not lie inside the entry.
bool DecodeAnimationFrame(std::span<const uint8_t> entry, uint32_t frameIndex,
                          AnimationEntry& record);

// The frame of a body to draw: locates its set, group and frame (LocateAnimationFrames), or
// for an item with fixed animation uses the item's action and frame, then reads the group's
// entry. When the group is absent and `retry` is set, it tries once more with the default
// action of the body's type (monsters 1, sea monsters and animals 2, humans 4; never for
// equipment). Null when there is no frame.
const AnimationEntry* GetBodyAnimationEntry(uint32_t body, uint8_t facing, int32_t stepCounter,
                                            int32_t serverFrame, int32_t frameCount,
                                            int32_t& action, int32_t repeatIndex, bool running,
                                            int32_t& groupIndex, int32_t& frameIndex, CItem* object,
                                            int32_t* locatorResult, bool retry);
// Frame `frameIndex` of a group of the animation file the selector chose; null when the group
// or the frame is absent. The record stays valid until the next call.
const AnimationEntry* GetAnimationGroupFrame(int32_t groupIndex, int32_t frameIndex);
