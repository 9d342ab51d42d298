// Mobiles: the creatures and characters of the world. The graphic is the body; worn items sit
// in 30 layer slots (25 is the mount). Between server updates a mobile walks smoothly through a
// queue of up to four steps; it idles, plays server-requested animations and, when it dies,
// plays its death and hands its body over to its corpse. Every mobile is in the mobile list.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "world/objects/item.h"

// One queued step: where the mobile goes and what it looks like there.
struct MobileStep {
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    uint16_t body = 0;
    uint8_t direction = 0;  // bit 7 running
    uint8_t statusFlags = 0;
    uint16_t hue = 0;
};

// A position record from the server for a mobile.
struct MobilePosition {
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    uint8_t direction = 0;
    uint16_t body = 0;
    uint16_t hue = 0;
    uint8_t statusFlags = 0;
};

inline constexpr uint32_t kDyingSerialBit = 0x80000000;
inline constexpr int32_t kMaxQueuedSteps = 4;

class CMobile : public CContainerItem {
public:
    CMobile();
    CMobile(uint32_t serial, uint32_t body, int32_t increment);
    ~CMobile() override;

    bool IsMobile() const override;
    bool IsContainer() const override;
    // The body with its shadow, mount and worn layers in the facing's order.
    void Draw(const Rect& clip) override;
    void GetScreenBounds() override;
    // The same without the attached effects drawn over the body and taken into its rectangle;
    // DrawBody is false when a frame is missing (then no effect is drawn either).
    bool DrawBody(const Rect& clip);
    void ComputeBodyBounds();
    // Linked where its step leads, sliced when it is a creature or rides one; plays the step
    // sound.
    void InsertIntoGrid() override;
    void RemoveFromGrid() override;
    // Above the roof, under the land, or walled in under a roof: hidden.
    bool IsHidden() override;
    uint32_t GetTileFlags() const override;
    bool IsMovable() const override;
    int32_t GetHeight() const override;
    uint16_t GetTileValue16() const override;
    // The art of the body's figurine, none when it has none.
    std::span<const uint8_t> GetItemArt() const override;
    virtual int32_t GetServerAction() const;
    virtual bool IsDead() const;
    virtual void PlayStepSound();
    virtual void SetNotoriety(int32_t value);
    virtual bool IsNotInnocent() const;
    virtual bool IsNotCriminal() const;

    // The position handling of an update from the server: queue the step, or jump when four
    // are queued.
    void ReceivePosition(const MobilePosition& record);
    // One 75 ms upkeep tick of a mobile other than the player.
    void Upkeep();
    // Server and idle animations. PlayAction answers 0 (and does nothing) for a mobile with a
    // parent, 1 otherwise.
    int32_t PlayAction(int32_t action, int32_t frameCount, int32_t delay, int32_t repeatCount,
                       bool backward, bool repeat);
    void StopServerAnimation();
    void StartTypedAnimation(int32_t action, int32_t value);
    void UpdateIdleAnimation();
    void PlayDeathAnimation(uint32_t corpseSerial, int32_t variant);
    // Frames of the current step: walk or run frames of the body, more while falling. A body of
    // 1000 or more is first replaced by body 50, which stays.
    int32_t GetStepFrames();
    // Notoriety modulo 100; 100 or more also clears the attack-warning flag.
    int32_t GetNotoriety() const;
    // The highlight hue of the mobile's notoriety.
    int32_t GetNotorietyHue() const;
    void SetStatusFlags(uint8_t flags);
    void SetPersonalLight(int32_t level);
    void SetDead(bool flag);
    // Kinds 1 and 2: every status window of the mobile redraws from its values.
    void RefreshStatusBars(int32_t kind);
    // Sends the cancel of the secure trade open with the mobile and deletes its window.
    void CancelTrade();
    bool IsMounted() const { return mounted != 0; }
    // A human body standing still, alive and unmounted on a chair in its cell within 1 of its z;
    // remembers the chair's row and object.
    bool IsOnChair();
    bool UsesAltHurtSounds() const;
    // Places the name label, when there is one, over the mobile again.
    void PlaceNameLabel();
    // The position the mobile will stand on: its last queued step, or where it is.
    MobileStep LastQueuedPosition() const;
    // The action and frame the drawing shows now.
    void ChooseMobileAction(int32_t& action, int32_t& frame) const;
    // The footstep sound of the frame shown now, 0 for none.
    int32_t GetStepSoundId() const;

    // The mobile list.
    CMobile* nextMobile = nullptr;
    CMobile* prevMobile = nullptr;
    std::array<CItem*, kLayerCount> layers{};
    int32_t stepFramesLeft = 0;
    int32_t frameCounter = 0;
    int32_t running = 0;
    int32_t standing = 0;
    uint32_t lastActivity = 0;
    uint32_t warMode = 0;
    std::array<MobileStep, kMaxQueuedSteps> steps{};
    int32_t queuedSteps = 0;
    int16_t previousX = 0;
    int16_t previousY = 0;
    int16_t previousZ = 0;
    int32_t pixelOffsetX = 0;
    int32_t pixelOffsetY = 0;
    // Extra height above the head (what the mobile carries there), from its bounds computation;
    // overhead texts start this much higher.
    int32_t verticalBoundsOffset = 0;
    int32_t drawnZ = 0;
    int32_t mounted = 0;
    int32_t falling = 0;
    int32_t typedAnimationActive = 0;
    int32_t typedAnimationAction = 0;
    int32_t typedAnimationValue = 0;
    int32_t fallHeight = 0;
    uint8_t handHeld = 0;
    // The server-requested animation.
    uint16_t serverAnimRunning = 0;
    uint16_t serverAnimFrame = 0;
    uint16_t serverAnimFrameCount = 0;
    uint16_t serverAnimAction = 0;
    uint16_t serverAnimDelay = 0;
    uint16_t serverAnimBackward = 0;
    uint16_t serverAnimRepeat = 0;
    uint16_t serverAnimRepeatCount = 0;
    int16_t serverAnimCounter = 0;
    // Animation clock steps since the last frame change of the server-requested animation.
    uint16_t serverAnimTicks = 0;
    // The action the last frame choice showed (the mount follows it).
    int32_t animationAction = 0;
    // The chair the last sit test found.
    const struct ChairRow* seatedChair = nullptr;
    CDrawObject* seatedChairObject = nullptr;
    // The index under which the frame-animation list holds the mobile, -1 for none.
    int32_t animationSlot = -1;
    // The secure trade window open with this mobile.
    CGump* tradeGump = nullptr;
    // The graphic effects playing on the mobile, oldest first; the mobile draws them.
    class CMissileGump* attachedEffects = nullptr;
    // The effect sequence waiting for the mobile's server action to end, or null.
    class CEffectSequence* waitingSequence = nullptr;
    int32_t notoriety = 0;
    int32_t dying = 0;
    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
    int32_t mana = 0;
    int32_t maxMana = 0;
    int32_t stamina = 10;
    int32_t maxStamina = 0;
    uint8_t dead = 0;
    // The race the full status reports (0 for none).
    uint16_t race = 0;

protected:
    // Bodies 13, 15, 16 and 574, and bodies of 400 or more holding a light on layer 2, animate
    // while they stand.
    bool AnimatesInPlace() const;

private:
    void LinkMobile();
    void ApplyStep(const MobileStep& step);
    void UpdatePixelOffsets();
};

// The mobile list (newest first) and its count.
CMobile* GetMobileList();
int32_t GetMobileCount();

// The flag that the world view's attack warning reads; it starts at 1.
extern int32_t g_AttackWarning;

// The source of the idle animations' random numbers: a seeded generator unless a test installs
// its own (nullptr restores the generator, seeded with the seed).
using RandomSource = std::function<uint32_t()>;
void SetIdleRandomSource(RandomSource source, uint32_t seed = 1);

// The table of dying mobiles that hands a body over to its corpse.
int32_t AddDyingMobile(uint32_t corpseSerial, uint32_t mobileSerial, int32_t direction,
                       int32_t variant);
bool IsInDeathAnimation(uint32_t corpseSerial, uint32_t mobileSerial);
CItem* FindCorpseOfDyingMobile(uint32_t mobileSerial);
void EndDeathAnimation(uint32_t corpseSerial, uint32_t mobileSerial, bool keepMobile);
void ClearDyingMobiles();
int32_t GetDyingMobileCount();
