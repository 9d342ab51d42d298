// The status window and health bars of mobiles: one window with two faces (the player's full
// status and the small bar any mobile can have), bars that snap together into groups that drag
// and close together, and the table of the mobiles whose bars are shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"
#include "net/handlers/mobile_window_packets.h"

class CButtonGump;
class CItem;
class InputControl;

// The full face's art; the window's gump id.
inline constexpr int32_t kStatusGumpId = 10860;
// The status-bar table: entries 0-9 hold party members, 10-19 other mobiles; 0 is free.
inline constexpr int32_t kFirstOtherStatusSlot = 10;
inline constexpr char kTooManyStatusBars[] =
    "You have too many non-party status bars open, reusing old status bar for new one.";
inline constexpr char kUnacceptableName[] = "Unacceptable name.";

class CStatusGump : public CGump {
public:
    // The mobile may be null; started as a bar the window opens in its bar face.
    CStatusGump(CItem* mobile, bool startAsBar);
    ~CStatusGump() override;

    bool IsStatusGump() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    void OnEnter() override;
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;
    void OnButton(int32_t id) override;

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
    // A party member's serial moves from the other mobiles' entries to the first free party
    // entry; false when nothing moved.
    bool MoveToPartySlot();
    // The two spell buttons of a party member's bar, when its mobile is known.
    void AddPartyButtons();
    // The lock buttons show the arts of the lock states.
    void UpdateStatLocks();
    // Redraws both faces from the status record (the flags are not read).
    void UpdateFromStatus(bool name, bool health, bool mana, bool stamina);
    // The rename field, once, when the server allows renaming.
    void AddNameEdit();
    // The minimize area: the full window becomes a bar.
    void CollapseToBar();
    // Steps one stat's lock 0, 1, 2, 0 and tells the server.
    void CycleLock(int32_t stat);
    // Leaves the snapped group (Alt at a release, or a double click on the full face).
    void LeaveGroup();
    // The bar joins its snap candidate on the candidate's side.
    void JoinCandidate();

    // The mobile is a party member (the player counts when it is in the table).
    bool IsPartyBar() const;
    uint32_t Serial() const;

    // The copy of the mobile's values the window draws (compared with the mobile's).
    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
    int32_t mana = 0;
    int32_t maxMana = 0;
    int32_t stamina = 0;
    int32_t maxStamina = 0;
    // The last values received.
    StatusRecord status;
    bool startedAsBar = false;
    CButtonGump* partyButtons[2] = {};
    bool dragConsumed = false;
    bool buttonHeld = false;
    uint32_t firstPressTime = 0;
    int32_t clickState = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
    // The snapped group: its head, the next member, and the bars at each edge.
    CStatusGump* groupHead = nullptr;
    CStatusGump* nextInGroup = nullptr;
    CStatusGump* snapCandidate = nullptr;
    CStatusGump* left = nullptr;
    CStatusGump* right = nullptr;
    CStatusGump* above = nullptr;
    CStatusGump* below = nullptr;
    // Kept in the head: the extreme members by x and y.
    CStatusGump* leftmost = nullptr;
    CStatusGump* rightmost = nullptr;
    CStatusGump* topmost = nullptr;
    CStatusGump* bottommost = nullptr;
    InputControl* nameEdit = nullptr;
    bool hasNameEdit = false;
    // 1 right of the candidate, 2 left of it, 4 below it, 8 above it.
    uint8_t snapSide = 0;
    bool targetPending = false;
    CButtonGump* lockButtons[3] = {};
    std::array<uint8_t, 3> statLocks{};
    std::array<int32_t, 3> lockArts{2435, 2437, 2092};
    // The name drawn (the record's, or empty while the rename field holds it).
    std::string name;

private:
    void RedrawFaces();
    void DrawValues();
    void DrawBars();
    void DrawBarName();
    void SeekSnapPartner();
    void RecomputeExtremes();
    bool fullFacePainted_ = false;
};

// Every status window alive, the dragged and deleted ones included, in no order.
const std::vector<CStatusGump*>& AllStatusGumps();

// The status-bar table itself is the target lists' (GetStatusBarSlot, ClearStatusBarSlots).
// The serial takes an entry for a new bar: a party entry when it is a member, else a free or
// reused entry of the others (the reused mobile's bars close and the server hears of it).
void TakeStatusBarEntry(uint32_t serial);
// Frees every entry holding the serial.
void FreeStatusBarEntries(uint32_t serial);
// The serial moves from the others' entries to the first free party entry.
bool MoveStatusBarEntryToParty(uint32_t serial);

// The buff bar from the status window's button.
void OpenBuffIconsFromStatus(CGump* window);
