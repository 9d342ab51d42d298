// Items: static items that the server placed and can change, with their serial, the container
// or mobile that holds them and the windows that show them; and containers. Every item is in the
// dynamic-object list from construction to destruction. An item drawn as an animation on a
// mobile carries fixed-animation fields, which the body animation fetcher reads and writes.
#pragma once

#include <cstdint>

#include "world/objects/static_item.h"

class CGump;

inline constexpr uint8_t kStatusFlagHidden = 0x80;
inline constexpr uint8_t kStatusFlagMovable = 0x20;

class CItem : public CStaticItem {
public:
    CItem();
    ~CItem() override;
    bool IsMovable() const override;
    bool HasSerial() const override;

    uint32_t serial = 0;
    // The container or mobile that holds the item; null when it lies in the world.
    CItem* container = nullptr;
    // The dynamic-object list.
    CItem* nextDynamic = nullptr;
    CItem* prevDynamic = nullptr;
    // The first window opened for the object; its destructor clears this.
    CGump* gump = nullptr;
    // The server's flag byte.
    uint8_t statusFlags = 0;
    uint8_t fixedAnimation = 0;  // non-zero: drawn with the fixed action and frame below
    int32_t fixedAction = 0;
    int32_t fixedFrame = 0;
    int32_t animationFrameCount = 0;  // written by the fetcher
};

class CContainerItem : public CItem {
public:
    bool IsContainer() const override;

    // The container's window; its destructor clears this.
    CGump* containerGump = nullptr;
};

// Head of the dynamic-object list, newest first.
CItem* GetWorldObjectList();
// The object with that serial (the player first), or null.
CItem* FindObjectBySerial(uint32_t serial);
