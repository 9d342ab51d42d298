/*
 * Holds the table of frame cycles for item graphics and steps the animated world objects through
 * it. LoadAnimData fills the table; StepAnimatedTiles then raises the shared step counter and
 * writes the current frame's offset into each due object. The cycle state sits in the slots, not
 * in the objects, so objects with the same graphic share one cycle.
 */
#include "app/data/anim_data.h"

#include <array>
#include <cassert>

#include "app/data/byte_reader.h"
#include "app/data/file_manager.h"
#include "world/objects/static_item.h"
#include "world/objects/world_lists.h"

namespace {

// For graphics past the table: interval 0, never animated.
constexpr AnimDataSlot kNoSlot = [] {
    AnimDataSlot slot;
    slot.frameInterval = 0;
    return slot;
}();

std::array<AnimDataSlot, kAnimDataSlots> g_slots;
uint32_t g_step = 0;

AnimDataSlot ReadSlot(ByteReader& r) {
    AnimDataSlot slot;
    for (int8_t& offset : slot.frameOffsets)
        offset = r.I8();
    slot.currentFrame = r.U8();
    slot.frameCount = r.U8();
    slot.frameInterval = r.U8();
    slot.startDelay = r.U8();
    // Only 64 offsets exist: a larger count or first frame would index past them.
    if (slot.frameCount > 64)
        slot.frameCount = 64;
    if (slot.currentFrame >= 64)
        slot.currentFrame = 0;
    return slot;
}

}  // namespace

void LoadAnimData() {
    FreeAnimData();
    auto bytes = FileManager::ReadWholeFile("animdata.mul");
    if (!bytes)
        return;
    ByteReader r(*bytes);
    for (uint32_t graphic = 0; graphic < kAnimDataSlots; ++graphic) {
        if (graphic % 8 == 0)
            r.Skip(4);
        AnimDataSlot slot = ReadSlot(r);
        // A short file ends the load here: the slot that was cut off is discarded and the rest
        // keep their defaults.
        if (!r.Ok())
            break;
        g_slots[graphic] = slot;
    }
}

void FreeAnimData() {
    g_slots.fill(AnimDataSlot{});
    g_step = 0;
}

const AnimDataSlot& GetAnimDataSlot(uint32_t graphic) {
    return graphic < kAnimDataSlots ? g_slots[graphic] : kNoSlot;
}

uint32_t GetAnimationStep() {
    return g_step;
}

void StepAnimatedTiles() {
    ++g_step;
    for (CStaticItem* object = GetWorldLists().animated.head; object;
         object = object->animatedNext) {
        // Objects leave the list before they go, so every member is alive.
        assert(IsValidObject(object));
        if (object->IsHidden() || object->graphic >= kAnimDataSlots)
            continue;
        AnimDataSlot& slot = g_slots[object->graphic];
        // With interval 4 and delay 1 the slot is due at steps 3, 7 and 11.
        if (slot.frameInterval == 0 || (g_step + slot.startDelay) % slot.frameInterval != 0)
            continue;
        object->RemoveFromGrid();
        // The first due object of a graphic advances the slot; later ones in the same step find
        // lastStep equal and reuse the frame.
        if (slot.lastStep != g_step) {
            ++slot.currentFrame;
            if (slot.currentFrame >= slot.frameCount)
                slot.currentFrame = 0;
            slot.lastStep = g_step;
        }
        object->graphicIncrement = slot.frameOffsets[slot.currentFrame];
        object->InsertIntoGrid();
    }
}
