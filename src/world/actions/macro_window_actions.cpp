// The macro actions of windows by number (0 Configuration .. 19 QuestLog): opening, closing,
// minimizing and restoring them.
#include <array>

#include "chat/conference/chat_gump.h"
#include "gump/core/gump.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "net/transport/packet_builders.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/actions/macro_steps.h"
#include "world/actions/macros.h"
#include "world/actions/spells.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

namespace A = MacroActionId;

// Carries out the open, close, minimize and maximize macro actions on a window chosen by number.
// RunWindowAction picks the operation. OpenWindow then creates a gump locally or asks the server
// for one, while closing, minimizing and restoring look for an existing gump, mostly by walking
// the top-level list with IsWindowOf. Spellbook numbers go through BookKindOf both when opening
// and when matching, so the two sides agree on the book. No window pointer is kept between calls;
// each action searches again.
constexpr int32_t kBackpackLayer = 21;

namespace Window {
// The values count up from 0 without being written out, so inserting or moving a name shifts the
// ones after it and changes what a macro's number means: Backpack is 7, QuestLog is 19.
enum : int32_t {
    Configuration,
    Paperdoll,
    Status,
    Journal,
    Skills,
    MageSpellbook,
    Chat,
    Backpack,
    Overview,
    Mail,
    PartyManifest,
    PartyChat,
    NecroSpellbook,
    PaladinSpellbook,
    CombatBook,
    BushidoSpellbook,
    NinjitsuSpellbook,
    Guild,
    SpellWeavingSpellbook,
    QuestLog,
};
}  // namespace Window

// The book kind of a spellbook window number, 0 for the other windows.
int32_t BookKindOf(int32_t window) {
    // The kinds have to agree with GetSpellbookKind and RequestOpenSpellbook, which use the same
    // numbers and also leave out 4. CombatBook gives 0, so it is handled as an ordinary window.
    switch (window) {
        case Window::MageSpellbook:
            return 1;
        case Window::NecroSpellbook:
            return 2;
        case Window::PaladinSpellbook:
            return 3;
        case Window::BushidoSpellbook:
            return 5;
        case Window::NinjitsuSpellbook:
            return 6;
        case Window::SpellWeavingSpellbook:
            return 7;
        default:
            return 0;
    }
}

CItem* PlayerBackpack() {
    return g_Player ? g_Player->layers[kBackpackLayer] : nullptr;
}

void QueryPlayer(uint8_t kind) {
    std::array<uint8_t, 10> buffer{};
    SendWorldPacket(BuildMobileQueryPacket(buffer, kind, g_Player->serial));
}

bool IsWindowOf(const CGump& g, int32_t window) {
    // Paperdoll and status windows count only when the player owns them, so a macro does not act
    // on one that belongs to another mobile.
    const bool own = g_Player && g.owner == g_Player;
    if (const int32_t kind = BookKindOf(window)) {
        // A book is recognized by its owner's graphic: graphic 8787 is kind 2 and so matches
        // NecroSpellbook.
        return g.IsSpellbookGump() && g.owner && GetSpellbookKind(g.owner->graphic) == kind;
    }
    switch (window) {
        case Window::Configuration:
            return g.IsOptionsGump();
        case Window::Paperdoll:
            return own && g.IsPaperdollGump();
        case Window::Status:
            return own && g.IsStatusGump();
        case Window::Journal:
            return g.IsTextGump();
        case Window::Skills:
            return g.IsSkillGump();
        case Window::Chat:
            return g.IsChatGump();
        case Window::Backpack:
            // The owner test is needed because PlayerBackpack can return null, and a container
            // without an owner would then compare equal to it.
            return g.IsContainerGump() && g.owner && g.owner == PlayerBackpack();
        case Window::Overview:
            return g.IsRadarGump();
        case Window::Mail:
            return g.IsMessengerGump();
        case Window::PartyManifest:
            return g.IsPartyGump();
        case Window::CombatBook:
            return g.IsCombatAbilityBookGump();
        // PartyChat, Guild and QuestLog end up here, so FindWindow returns null for them even
        // while their windows are open.
        default:
            return false;
    }
}

CGump* FindWindow(int32_t window) {
    // The first match in sibling order wins, so with two matching windows open an action reaches
    // just one of them.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (IsWindowOf(*g, window)) {
            return g;
        }
    }
    return nullptr;
}

CGump* FindMessenger() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsMessengerGump()) {
            return g;
        }
    }
    return nullptr;
}

void OpenWindow(int32_t window) {
    // Books are requested by kind and leave before the switch, which is why it has no cases for
    // them.
    if (const int32_t kind = BookKindOf(window)) {
        RequestOpenSpellbook(kind);
        return;
    }
    switch (window) {
        case Window::Configuration:
            OpenGump(nullptr, 5000, nullptr, false, false);
            break;
        case Window::Paperdoll:
            SendOpenOwnPaperdoll();
            break;
        case Window::Status:
            // The gump is opened first and the query for the player's data follows; Skills below
            // sends its query without an OpenGump call here.
            OpenGump(g_Player, 8, nullptr, false, false);
            QueryPlayer(4);
            break;
        case Window::Journal:
            OpenGump(nullptr, 7, nullptr, false, false);
            break;
        case Window::Skills:
            QueryPlayer(5);
            SetSkillListFlag(true);
            break;
        case Window::Chat:
            // An open chat window is only raised, and the request is sent in either case.
            if (CGump* chat = FindWindow(Window::Chat)) {
                chat->BringToFront(false);
            }
            SendOpenChatRequest(u"");
            break;
        case Window::Backpack:
            // The backpack is opened by sending a use packet with its serial; without a player or
            // a backpack nothing is sent.
            if (CItem* backpack = PlayerBackpack()) {
                std::array<uint8_t, 5> buffer{};
                SendWorldPacket(BuildUsePacket(buffer, backpack->serial));
            }
            break;
        case Window::Overview:
            OpenGump(nullptr, 5010, nullptr, false, false);
            break;
        case Window::Mail:
            OpenMessengerGump();
            break;
        case Window::PartyManifest:
            OpenPartyGump();
            break;
        case Window::PartyChat:
            OpenPartyChatGump();
            break;
        case Window::CombatBook:
            OpenGump(nullptr, 11010, nullptr, false, false);
            break;
        case Window::Guild:
            SendPlayerCommand40();
            break;
        case Window::QuestLog:
            SendPlayerCommand50();
            break;
        default:
            break;
    }
}

void CloseWindow(int32_t window) {
    // Deleting null does nothing, so closing a window that is not open has no effect.
    delete FindWindow(window);
}

// The messenger and the party chat have windows of their own for these two.
CGump* MinimizeTarget(int32_t window) {
    switch (window) {
        case Window::Mail:
            return FindMessenger();
        // IsWindowOf does not know the party chat, so FindWindow could not supply it.
        case Window::PartyChat:
            return GetPartyChatGump();
        default:
            return FindWindow(window);
    }
}

bool OpensAndCloses(int32_t window) {
    // For these two windows, minimizing closes and maximizing opens; other windows keep their gump
    // and get Minimize or Restore.
    return window == Window::Configuration || window == Window::PartyManifest;
}

}  // namespace

// Other action numbers are ignored, and an unknown window number falls through to the defaults
// without effect. Maximize on a window outside OpensAndCloses needs an existing gump and does not
// open one.
void RunWindowAction(int32_t action, int32_t window) {
    switch (action) {
        case A::Open:
            OpenWindow(window);
            break;
        case A::Close:
            CloseWindow(window);
            break;
        case A::Minimize:
            if (OpensAndCloses(window)) {
                CloseWindow(window);
            } else if (CGump* g = MinimizeTarget(window)) {
                g->Minimize();
            }
            break;
        case A::Maximize:
            if (OpensAndCloses(window)) {
                OpenWindow(window);
            } else if (CGump* g = MinimizeTarget(window)) {
                g->Restore();
            }
            break;
        default:
            break;
    }
}
