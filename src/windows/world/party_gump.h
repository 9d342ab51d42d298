// The party window with its leader buttons, and the party chat window. The party table itself
// is the party packets' (net/handlers/general_info/party_table.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gump/core/gump.h"
#include "net/handlers/general_info/party_table.h"

// The party window: the members with, for the leader, a kick button each and the add-member
// button.
class CPartyGump : public CGump {
public:
    CPartyGump();
    ~CPartyGump() override;
    bool IsPartyGump() const override { return true; }

    void AddKickButtons();
    void RemoveKickButtons();
    void AddAddMemberButton();
    void RemoveAddMemberButton();

    bool hasKickButtons = false;
    bool hasAddMemberButton = false;
};

// The party window, or null.
CPartyGump* GetPartyGump();

// The party chat window: the party's messages, one line each.
class CPartyChatGump : public CGump {
public:
    CPartyChatGump();
    ~CPartyChatGump() override;

    void AddMessage(std::u16string_view line);

    std::vector<std::u16string> lines;
};

// The party chat window, or null.
CPartyChatGump* GetPartyChatGump();
// Open or raise the party window and the party chat window.
void OpenPartyGump();
void OpenPartyChatGump();
