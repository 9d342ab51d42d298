// The status window and health bars of mobiles, which can be snapped together into groups.
#pragma once

#include <array>
#include <cstdint>

#include "gump/core/gump.h"
#include "net/handlers/mobile_window_packets.h"

class CMobile;

class CStatusGump : public CGump {
public:
    CStatusGump(CItem* mobile, bool small);
    bool IsStatusGump() const override { return true; }
    // The first top-level status window showing the serial (by its mobile, or by the serial it
    // keeps while the mobile is out of view), or null.
    static CStatusGump* FindBySerial(uint32_t serial);

    // The outermost bars of the snapped group this bar belongs to; false when it is in none.
    struct GroupExtremes {
        CGump* leftmost = nullptr;
        CGump* rightmost = nullptr;
        CGump* top = nullptr;
        CGump* bottom = nullptr;
    };
    bool GetSnappedGroupExtremes(GroupExtremes& out) const;
    // Moves the bar to its party slot.
    void MoveToPartySlot();
    // The party member's buttons on the bar.
    void AddPartyButtons();
    // Shows the three stat locks (0 up, 1 down, 2 locked) on the lock buttons and redraws them.
    void UpdateStatLocks();
    // Re-renders the bar from its mobile's status (name, health, mana, stamina).
    void UpdateFromStatus(bool name, bool health, bool mana, bool stamina);
    // Adds the field in which the player may rename the mobile.
    void AddNameEdit();

    // The copy of the mobile's values the window draws (compared with the mobile's).
    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
    int32_t mana = 0;
    int32_t maxMana = 0;
    int32_t stamina = 0;
    int32_t maxStamina = 0;
    // The window's copy of the status record.
    StatusRecord status;
    bool hasNameEdit = false;
    std::array<uint8_t, 3> statLocks{};
};
