/*
 * Maps rows of a flat menu to staff actions on the current help call. ShowCallPageMenu turns the
 * chosen row into a command id, and RunCallPageCommand either speaks a command line, closes the
 * page, or treats the id as a close reason. The customer's serial and the current call are shared
 * state read when the command runs, not when the menu opens. Closing with a reason sends its
 * messages before the page is deleted.
 */
#include "chat/help/call_page_menu.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "app/data/facets.h"
#include "chat/help/escalate_gump.h"
#include "chat/help/help_call.h"
#include "chat/help/help_queue.h"
#include "gump/dialogs/popup_menu.h"
#include "gump/html/html_gump.h"
#include "net/handlers/help_queue_command.h"
#include "net/transport/packet_builders.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/speech/speech.h"

namespace {

constexpr int32_t kFindPlayer = 20, kGotoScene = 21, kTransfer = 5, kJail = 3, kSeeSkills = 46,
                  kFollow = 47, kStopFollow = 48, kClose = 1, kEscalateReason = 14;

// The system menu's submenus laid out as one list: each heading and separator greyed.
constexpr CallPageMenuEntry kEntries[] = {
    {"Player", 0},
    {"Find Player", kFindPlayer},
    {"Goto Scene", kGotoScene},
    {"Transfer", kTransfer},
    {"Jail", kJail},
    {"See Skills", kSeeSkills},
    {"Follow", kFollow},
    {"Stop Follow", kStopFollow},
    {"", 0},
    {"Done", 0},
    {"General Game Play", 23},
    {"Harassment - Verbal", 24},
    {"Harassment - Physical", 25},
    {"Harassment - Invalid", 26},
    {"", 0},
    {"AFK Pager", 27},
    {"Ancillary Service", 28},
    {"Bug Report", 29},
    {"Exploiting", 30},
    {"Hacked Account", 31},
    {"Hot Issue 1", 32},
    {"Hot Issue 2", 33},
    {"Illegal Name", 34},
    {"Known Issue", 35},
    {"Lost Item", 36},
    {"Lost Pet", 37},
    {"Other", 38},
    {"Scam via Exploit", 39},
    {"Stuck - Invalid", 40},
    {"Stuck - Valid", 41},
    {"Third Party Program Use", 42},
    {"Unattended Macroing", 43},
    {"", 0},
    {"Escalate", 45},
    {"", 0},
    {"Close", kClose},
};

// Menu ids 23..45 in turn (44 has no item).
constexpr std::array<int32_t, 23> kReasonCodes = {22, 17, 18, 19, 36, 28, 24, 34, 32, 29, 30, 23,
                                                  37, 27, 35, 31, 33, 21, 20, 26, 25, -1, 14};

uint32_t OwnSerial() {
    return g_Player ? g_Player->serial : 0;
}

void Say(const std::string& text) {
    SayAscii(text, 0);
}

// The buffer holds 64 bytes for the whole packet, so this is meant for short texts such as a
// reason code.
void SendTextCommand(uint8_t type, std::string_view text) {
    std::array<uint8_t, 64> buffer{};
    SendWorldPacket(BuildTextCommandPacket(buffer, type, text));
}

// Deleting null does nothing, so this may be called when no page is open.
void ClosePage() {
    delete GetCallPage();
}

// Own serial is followed first, which ends any following of the customer, and this happens for an
// escalation too. Escalating then stops early: the page stays open, the customer mark is kept and
// no close message is sent from here. For the other reasons the call's kind picks the message, a
// queue command for a page call and a plain text command otherwise.
void CloseWithReason(int32_t code) {
    Say("=fl #" + std::to_string(OwnSerial()));
    if (code == kEscalateReason) {
        new CEscalateGump(code, GetCallPage());
        return;
    }
    SendTextCommand(0x6B, "vislist 0");
    // The world view is drawn afresh each frame, so the customer loses the mark with this.
    HelpQueueCustomerSerial = 0xFFFFFFFF;
    if (CurrentHelpCall().id == kPageCall) {
        SendCallQueueCommand("CLOSE", std::to_string(code), u"No Details");
    } else {
        SendTextCommand(0xDB, std::to_string(code));
    }
    ClosePage();
}

}  // namespace

void SendCallQueueCommand(std::string_view command, std::string_view first,
                          std::u16string_view second) {
    // Each byte is widened to one unit, which is right for ASCII such as the digits of a reason
    // code but does not decode UTF-8.
    const std::u16string firstText(first.begin(), first.end());
    std::array<uint8_t, 1024> buffer{};
    SendWorldPacket(
        BuildHelpQueueCommandPacket(buffer, CurrentHelpCall().idText, command, firstText, second));
}

std::span<const CallPageMenuEntry> CallPageMenuEntries() {
    return kEntries;
}

int32_t CallPageCloseReason(int32_t id) {
    // Id 24 gives index 1 and so code 17; id 44 is inside the range but its slot holds -1, the
    // same answer as an id outside it.
    if (id < 23 || id >= 23 + static_cast<int32_t>(kReasonCodes.size())) {
        return -1;
    }
    return kReasonCodes[static_cast<size_t>(id - 23)];
}

void RunCallPageCommand(int32_t id) {
    const HelpCall& call = CurrentHelpCall();
    const std::string customer = std::to_string(HelpQueueCustomerSerial);
    switch (id) {
        case kFindPlayer:
            Say("=go #" + customer);
            return;
        case kGotoScene: {
            const char* facet = GetFacetName(call.facet);
            // The facet is sent as the lower-case first letter of its name, or a space when there
            // is no name. The unsigned char cast is needed because tolower is undefined for
            // negative values. A call at 1400, 1600, 10 on a facet starting with "F" is said as
            // "=tp (1400 1600 10) f".
            const char letter = static_cast<char>(
                std::tolower(static_cast<unsigned char>(facet && *facet ? *facet : ' ')));
            Say("=tp (" + std::to_string(static_cast<uint32_t>(call.x)) + " " +
                std::to_string(static_cast<uint32_t>(call.y)) + " " +
                std::to_string(static_cast<uint32_t>(call.z)) + ") " + letter);
            return;
        }
        case kTransfer:
            Say("=tr #" + customer);
            return;
        case kJail:
            Say("=ip #" + customer);
            return;
        case kSeeSkills:
            Say("=ss " + customer);
            return;
        case kFollow:
            // With no customer serial this follows oneself, the same line as Stop Follow.
            Say("=fl #" + (HelpQueueCustomerSerial ? customer : std::to_string(OwnSerial())));
            return;
        case kStopFollow:
            Say("=fl #" + std::to_string(OwnSerial()));
            return;
        case kClose:
            ClosePage();
            return;
        default:
            break;
    }
    // Ids that no case handled arrive here, including 0 for headings; those without a reason code
    // are dropped by the sign test.
    if (const int32_t code = CallPageCloseReason(id); code >= 0) {
        CloseWithReason(code);
    }
}

void ShowCallPageMenu() {
    std::vector<PopupMenuItem> items;
    items.reserve(std::size(kEntries));
    // One item is added for each entry, separators included, because the menu answers with a row
    // number that is used as an index into kEntries. Row 10 is "General Game Play", whose id 23
    // then yields reason code 22. Skipping or reordering items here would run the wrong command.
    for (const CallPageMenuEntry& e : kEntries) {
        items.push_back({std::string(e.text), e.id == 0});
    }
    // A choice made after the page went (a new call reuses it) does nothing.
    TrackPopupMenu(items, [page = GetCallPage()](int32_t chosen) {
        // The page is compared by pointer and must be non-null, so a menu opened without a page
        // runs nothing.
        if (page && page == GetCallPage() && chosen >= 0 &&
            chosen < static_cast<int32_t>(std::size(kEntries))) {
            RunCallPageCommand(kEntries[chosen].id);
        }
    });
}
