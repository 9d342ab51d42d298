// The party window (the members, a tell button each, for the leader a kick button each and the
// add-member button, the message, loot and leave or disband controls) and the party chat
// window. The party table itself is the party packets' (net/handlers/general_info/party_table.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gump/controls/control_gump.h"
#include "gump/core/gump.h"
#include "net/handlers/general_info/party_table.h"

class CButtonGump;
class CScrollBarControl;
class CTextPaneControl;
class CTiledArtControl;
class ToggleControl;

inline constexpr char kNoOneInSlot[] = "There is no one in that party slot.";
inline constexpr char kNotLeader[] =
    "You are not the party leader. You shouldn't have this button.";
inline constexpr char kNotInParty[] = "You are not in a party.";

class CPartyGump : public CGump {
public:
    CPartyGump();
    ~CPartyGump() override;
    bool IsPartyGump() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnButton(int32_t id) override;

    // The kick buttons and the add-member button exist only while the player leads.
    void AddKickButtons();
    void AddKickButton(int32_t row);
    void RemoveKickButtons();
    void AddAddMemberButton();
    void RemoveAddMemberButton();
    // The background, the member rows and the fixed labels into frame 0.
    void PaintBackground();

    bool dragging = false;
    int32_t clickState = 0;
    uint32_t clickTick = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
    ToggleControl* lootToggle = nullptr;
    CButtonGump* kickButtons[kPartySize] = {};
    CButtonGump* addMemberButton = nullptr;

private:
    void PaintStateLabels();
    uint8_t lootSeen_ = 0;
    // What the frames show: the members' names, and the leader and loot state (-1 before the
    // first draw).
    std::array<std::string, kPartySize> paintedNames_;
    int32_t paintedState_ = -1;
};

// The party window, or null.
CPartyGump* GetPartyGump();

// The party chat window: the party's messages in a scrolled pane inside a border, resizable by
// its grip.
class CPartyChatGump : public CControlGump {
public:
    CPartyChatGump();
    ~CPartyChatGump() override;
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;
    void OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId) override;
    void OnChildScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnChildScrollLine(int32_t down, CGump* sender) override;

    // A line in the party message hue, scrolled into view.
    void AddMessage(std::u16string_view line);

    CTextPaneControl* pane = nullptr;
    CScrollBarControl* scrollBar = nullptr;
    CTiledArtControl* borders[4] = {};
    CButtonGump* grip = nullptr;
    bool dragging = false;
    int32_t pressX = 0;
    int32_t pressY = 0;
};

// The party chat window, or null.
CPartyChatGump* GetPartyChatGump();
// Opens or raises the party window.
CPartyGump* OpenPartyGump();
// Opens or raises the party chat window; none for a player outside a party.
CPartyChatGump* OpenPartyChatGump();
// The party chat's smallest size.
inline constexpr int32_t kPartyChatMinWidth = 93;
inline constexpr int32_t kPartyChatMinHeight = 98;
