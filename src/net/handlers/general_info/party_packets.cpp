/*
 * Carries the server's party messages into the party table, then brings the party window, status
 * bars and target lists into line with it. HandlePartyPacket picks a case by the command byte, and
 * lists are parsed completely before an Apply function touches the table. Member 1 is the leader,
 * which decides both the leader's buttons and whether a removal ends the party. The message path
 * only reads the table, to find the sender's name.
 */
#include "net/handlers/general_info/party_packets.h"

#include <array>
#include <string>
#include <vector>

#include "app/data/byte_reader.h"
#include "app/settings/settings.h"
#include "app/text/wide_text.h"
#include "net/handlers/general_info/general_info_subcommands.h"
#include "net/handlers/general_info/party_table.h"
#include "net/handlers/packet_body.h"
#include "net/transport/packet_builders.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/view/target_lists.h"

namespace {

enum PartyCommand : uint8_t {
    kMemberList = 1,
    kMemberRemoved = 2,
    kMessage = 3,
    kPublicMessage = 4,
    kOtherMessage = 5,
    kInvitation = 7,
};

constexpr size_t kMaxMessageUnits = 2048;
constexpr int32_t kPartyMessageFont = 3;

// Every listed serial is read (so the packet is whole) and kept in order.
bool ReadSerials(ByteReader& r, uint8_t count, std::vector<uint32_t>& serials) {
    // Reads are not checked one by one, so a short packet still fills the vector; callers must
    // discard it when the result is false.
    for (uint8_t i = 0; i < count; ++i) {
        serials.push_back(r.U32BE());
    }
    return r.Ok();
}

void SendStatusQuery(uint32_t serial) {
    std::array<uint8_t, 10> buffer{};
    SendPacket(BuildMobileQueryPacket(buffer, 4, serial));
}

// The party window shows the leader's buttons while the player leads.
void ShowLeader(bool leader, bool withButtons) {
    // The table learns of the change in every case; `withButtons` decides only whether an open
    // party window is altered.
    CPartyTable::SetLeader(leader);
    CPartyGump* window = withButtons ? GetPartyGump() : nullptr;
    if (!window) {
        return;
    }
    if (leader) {
        window->AddKickButtons();
        window->AddAddMemberButton();
    } else {
        window->RemoveKickButtons();
        window->RemoveAddMemberButton();
    }
}

// The player leads when it is the first member.
void UpdateLeader(bool withButtons) {
    // The last test matters when slot 1 is empty: its serial 0 would otherwise match a player
    // whose serial is still 0.
    ShowLeader(
        g_Player && CPartyTable::GetMemberSerial(1) == g_Player->serial && g_Player->serial != 0,
        withButtons);
}

void CloseStatusGumpOf(uint32_t serial) {
    if (CItem* mobile = FindObjectBySerial(serial)) {
        // A mobile without a status bar gives null here, and deleting null does nothing.
        delete FindStatusGump(mobile);
    }
}

void ApplyMemberList(const std::vector<uint32_t>& serials) {
    // The table is filled first and the loop reads the serials back from it, so slots are numbered
    // from 1 and empty ones are skipped.
    CPartyTable::SetMembers(serials);
    for (int32_t n = 1; n <= kPartySize; ++n) {
        const uint32_t serial = CPartyTable::GetMemberSerial(n);
        if (serial == 0) {
            continue;
        }
        CItem* mobile = FindObjectBySerial(serial);
        if (!mobile) {
            // A member with no object here gets a placeholder name, but its status is still
            // queried below.
            CPartyTable::SetMemberName(serial, kNotOnlineName);
        } else {
            // Only a status bar already open is moved and given party buttons; none is created.
            if (CStatusGump* status = FindStatusGump(mobile)) {
                status->MoveToPartySlot();
                status->AddPartyButtons();
                status->ClampToScreen();
            }
            TargetLists::Add(mobile);
        }
        SendStatusQuery(serial);
    }
    UpdateLeader(true);
}

// Losing the leader, or the player leaving, ends the party.
void ApplyRemoval(uint32_t removed, const std::vector<uint32_t>& serials) {
    // Read before SetMembers, which overwrites slot 1.
    const uint32_t leader = CPartyTable::GetMemberSerial(1);
    if (removed == leader || (g_Player && removed == g_Player->serial)) {
        CPartyTable::SetMembers({});
        // The table is already empty, so the bars to close come from the packet's own list.
        for (uint32_t serial : serials) {
            CloseStatusGumpOf(serial);
        }
        // Outside a party the player leads again.
        ShowLeader(true, true);
        return;
    }
    CloseStatusGumpOf(removed);
    CPartyTable::SetMembers(serials);
    for (int32_t n = 1; n <= kPartySize; ++n) {
        if (const uint32_t serial = CPartyTable::GetMemberSerial(n)) {
            SendStatusQuery(serial);
        }
    }
    // The leader flag is worked out again from the new slot 1, while the party window's buttons
    // are left as they are.
    UpdateLeader(false);
    TargetLists::SyncParty();
}

// The text is big-endian UTF-16 up to its zero unit, at most 2048 units, and never past the
// packet's end.
std::u16string ReadMessageText(ByteReader& r) {
    std::u16string text;
    // Needing two bytes for each unit keeps the reader from failing on a missing terminator; an
    // odd last byte stays unread.
    while (text.size() < kMaxMessageUnits && r.Remaining() >= 2) {
        const char16_t unit = r.U16BE();
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

// A sender outside the table shows the text alone: there is no name to put in brackets.
void ShowPartyMessage(uint32_t sender, std::u16string_view text) {
    std::u16string line;
    if (CPartyTable::IsMember(sender)) {
        // A member named Elf who sends "hi" gives "[Elf]: hi".
        line = u"[" + AsciiToWide(CPartyTable::FindMemberName(sender)) + u"]: ";
    }
    line += text;
    // The chat window takes the line only if it is open; the bark is created either way.
    if (CPartyChatGump* chat = GetPartyChatGump()) {
        chat->AddMessage(line);
    }
    CreateUnicodeBarkGump(nullptr, line, static_cast<uint16_t>(g_PartyMessageColor),
                          kPartyMessageFont, "ENU", nullptr);
}

}  // namespace

void HandlePartyPacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet));
    // The body starts with the sub-command, which the dispatcher has already matched.
    r.Skip(2);
    const uint8_t command = r.U8();
    if (!r.Ok()) {
        return;
    }
    switch (command) {
        case kMemberList: {
            const uint8_t count = r.U8();
            std::vector<uint32_t> serials;
            if (ReadSerials(r, count, serials)) {
                ApplyMemberList(serials);
            }
            break;
        }
        case kMemberRemoved: {
            const uint8_t count = r.U8();
            const uint32_t removed = r.U32BE();
            std::vector<uint32_t> serials;
            // The check inside ReadSerials also covers the count and the removed serial, since the
            // reader is tested after all of them.
            if (ReadSerials(r, count, serials)) {
                ApplyRemoval(removed, serials);
            }
            break;
        }
        case kMessage:
        case kPublicMessage:
        case kOtherMessage: {
            const uint32_t sender = r.U32BE();
            if (r.Ok()) {
                // The text is optional: a packet ending after the sender still shows a line, with
                // empty text.
                ShowPartyMessage(sender, ReadMessageText(r));
            }
            break;
        }
        case kInvitation: {
            const uint32_t inviter = r.U32BE();
            if (r.Ok()) {
                // The inviter is only recorded here; SendPartyAccept and SendPartyDecline later
                // take it from the table.
                CPartyTable::SetInvitation(inviter);
            }
            break;
        }
        default:
            break;
    }
}
