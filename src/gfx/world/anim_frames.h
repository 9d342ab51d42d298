// Animation frames of bodies: choosing the animation file, group and frame for a body.
#pragma once

#include <cstdint>

class CItem;

// Chooses the animation set (through SetAnimFileSelector), the group and the frame of a body
// for the object being drawn; returns the body's index in the chosen file, 0 for body 0.
int32_t LocateAnimationFrames(uint32_t body, uint8_t facing, int32_t stepCounter,
                              int32_t serverFrame, int32_t frameCount, int32_t& action,
                              int32_t repeatIndex, bool running, int32_t& groupIndex,
                              int32_t& frameIndex, CItem* object);

// The body a mount item of that graphic shows.
uint32_t GetMountBody(uint32_t mountGraphic);
// Whether a body can be ridden (a follower of that body is mounted by a double click).
bool IsMountableBody(uint32_t body);

class CDrawObject;

// The frame-animation list of objects playing a server-requested animation: add an object once;
// take it off, answering true when the object no longer exists afterwards (its queued next
// action may end a death animation).
void RegisterAnimatedObject(CDrawObject* object);
bool UnregisterAnimatedObject(CDrawObject* object, bool flag);
