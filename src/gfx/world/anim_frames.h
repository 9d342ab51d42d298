// Animation frames of bodies: the run format of a frame and its three readers (draw, shadow,
// pixel hit), and the choice of animation file, group and frame for a body, a corpse and a
// mount.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "gfx/draw/rect.h"

class CItem;
class CMobile;

// Hue word bits of the frame blitter: bits 0-13 hue number, darken mode, partial hue.
inline constexpr uint16_t kAnimHueNumberMask = 0x3FFF;
inline constexpr uint16_t kAnimHueDarken = 0x4000;
inline constexpr uint16_t kAnimHuePartial = 0x8000;
inline constexpr uint32_t kFrameRunsEnd = 0x7FFF7FFF;

// Stored direction (added to the group index) and mirroring of facings 0..7.
int32_t StoredDirection(uint8_t facing);
bool IsMirroredFacing(uint8_t facing);

// One run of a frame: offsets from the anchor, pixel count and its palette indexes.
struct FrameRun {
    int32_t x = 0;
    int32_t y = 0;
    int32_t count = 0;
    const uint8_t* indexes = nullptr;
};
// Calls visit(run) for each run until the end header, the end of the bytes, a run whose pixels
// run past the bytes, or visit answering false.
template <class Visit>
void ForEachFrameRun(std::span<const uint8_t> runs, Visit&& visit) {
    size_t pos = 0;
    while (runs.size() - pos >= 4) {
        const uint8_t* p = runs.data() + pos;
        const uint32_t header =
            uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        if (header == kFrameRunsEnd)
            return;
        pos += 4;
        FrameRun run;
        run.count = static_cast<int32_t>(header & 0xFFF);
        run.y = static_cast<int32_t>((header >> 12) & 0x3FF);
        run.x = static_cast<int32_t>(header >> 22);
        run.y -= (run.y & 0x200) << 1;
        run.x -= (run.x & 0x200) << 1;
        if (static_cast<size_t>(run.count) > runs.size() - pos)
            return;
        run.indexes = runs.data() + pos;
        pos += static_cast<size_t>(run.count);
        if (!visit(run))
            return;
    }
}

// Draws a frame into the blit target with its anchor at world pixel (anchorX, anchorY), the
// view scroll taken off, inside the clip (screen pixels).
void DrawAnimationFrame(bool mirrored, uint16_t hueWord, int32_t anchorX, int32_t anchorY,
                        const Rect& clip, const uint16_t* palette, std::span<const uint8_t> runs);
// Darkens the frame's shadow: even rows only, at half height and sheared to the right.
void DrawAnimationFrameShadow(bool mirrored, int32_t anchorX, int32_t anchorY, const Rect& clip,
                              std::span<const uint8_t> runs);
// True when (x, y) lies on a run of the frame (same coordinate space as the anchor).
bool AnimationFramePixelHit(int32_t x, int32_t y, bool mirrored, int32_t anchorX, int32_t anchorY,
                            std::span<const uint8_t> runs);

// Chooses the animation set (through SetAnimFileSelector), the group and the frame of a body
// for the object being drawn; returns the body's index in the chosen file, 0 for body 0. A body
// or group outside the tables' ranges gives group -1 (no frame).
int32_t LocateAnimationFrames(uint32_t body, uint8_t facing, int32_t stepCounter,
                              int32_t serverFrame, int32_t frameCount, int32_t& action,
                              int32_t repeatIndex, bool running, int32_t& groupIndex,
                              int32_t& frameIndex, CItem* object);
// Selects the first present alternate set (1..4) whose conversion lists the body and answers
// the body's index there; otherwise set 0 and the body itself.
uint32_t ChooseAnimationSet(uint32_t body);
// The group and lying frame of a corpse of the body; bit 7 of the facing picks the second
// death animation.
int32_t LocateDeathAnimation(uint32_t body, uint8_t facing, int32_t& groupIndex,
                             int32_t& frameIndex);
// The random source of the action conversion that picks between two actions (nullptr restores
// the built-in generator).
void SetAnimationRandomSource(std::function<uint32_t()> source);

// The body a mount item of that graphic shows (200 for graphics not listed).
uint32_t GetMountBody(uint32_t mountGraphic);
// Whether a body can be ridden (a follower of that body is mounted by a double click).
bool IsMountableBody(uint32_t body);
// The mount table row of a graphic (the row of 16045 for graphics not listed): its body and
// riding height. `listed` tells whether the graphic has a row of its own.
struct MountRow {
    uint16_t graphic;
    uint16_t body;
    int16_t height;
};
const MountRow& GetMountRow(uint32_t graphic, bool* listed = nullptr);
// The mount action for a rider's action on that mount body.
int32_t MountAction(uint32_t mountBody, int32_t riderAction);
// The mount graphic a remapped mount body stands for.
uint32_t RemappedMountGraphic(uint32_t remappedBody);
// The rectangle of a mobile's mount frame with its anchor at (ax, ay); false without a mount or
// frame.
bool GetMountFrameBounds(CMobile* mobile, int32_t ax, int32_t ay, int32_t& bottom, int32_t& left,
                         int32_t& top, int32_t& right, int32_t& ridingHeight);

class CDrawObject;

// The frame-animation list of objects playing a server-requested animation: add an object once;
// take it off, answering true when it ended a pending death animation (the object may be gone
// afterwards).
void RegisterAnimatedObject(CDrawObject* object);
bool UnregisterAnimatedObject(CDrawObject* object, bool flag);
bool IsAnimatedObject(const CDrawObject* object);
int32_t GetAnimatedObjectCount();
// One frame step of a member.
void StepAnimatedObject(CMobile* mobile);
// One update of every member: a frame with delay d shows for d + 2 updates.
void UpdateAnimatedObjects();
// Radians to an index of the 256-entry sine and cosine tables (callers mask it with 255).
int32_t AngleToIndex(float angle);
