// The desktop file read back: windows made at their places, the server asked for the ones it
// owns, and the remembered places set.
#include <algorithm>
#include <array>

#include "app/data/byte_reader.h"
#include "chat/conference/chat_gump.h"
#include "chat/help/text_popup_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump.h"
#include "gump/core/gump_factory.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/desktop_records.h"
#include "gump/desktop/remembered_places.h"
#include "gump/desktop/reopen_queue.h"
#include "gump/desktop/saved_entries.h"
#include "net/transport/packet_builders.h"
#include "windows/character/bars/menu_bar_gump.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/books/paged_book_gump.h"
#include "windows/character/icons/icon_gump.h"
#include "windows/character/icons/icon_kinds.h"
#include "windows/character/items/item_prop_gump.h"
#include "windows/character/items/item_props.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/world/fighting_style_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/target_status_gump.h"

namespace {

constexpr int32_t kBackpackLayer = 21;
// Set on top of the player's serial when the own paperdoll is asked for: 0x00001234 becomes
// 0x80001234.
constexpr uint32_t kOwnPaperdollBit = 0x80000000u;
constexpr uint8_t kQueryStatus = 4;
constexpr uint8_t kQuerySkills = 5;
constexpr size_t kObsoleteRecordBytes = 24;

// The nine bytes that many window records begin with: x and y as 32-bit values and one state byte.
struct WindowHead {
    int32_t x = 0;
    int32_t y = 0;
    bool minimized = false;
};

// Does not check the reader itself, so callers must test Ok() before they use the result. Only the
// byte value 1 means minimized.
WindowHead ReadHead(ByteReader& r) {
    WindowHead head;
    head.x = r.I32LE();
    head.y = r.I32LE();
    head.minimized = r.U8() == 1;
    return head;
}

// Gives 0 while there is no player, so requests built from it do not need a check of their own.
uint32_t PlayerSerial() {
    return g_Player ? g_Player->serial : 0;
}

void SendUse(uint32_t serial) {
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildUsePacket(buffer, serial));
}

void SendMobileQuery(uint8_t kind) {
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildMobileQueryPacket(buffer, kind, PlayerSerial()));
}

bool IsPlayerDead() {
    return g_Player && g_Player->IsDead();
}

void SaveAndQueue(const SavedGumpEntry& entry) {
    // A serial is asked for only when its place could be kept.
    if (AddSavedEntry(entry) && !IsPlayerDead()) {
        QueueReopen(entry.serial);
    }
}

void ReadContainer(ByteReader& r, bool withSize, bool defaultDesktop) {
    SavedGumpEntry entry;
    entry.tag = static_cast<uint8_t>(DesktopTag::Container);
    entry.x = r.I32LE();
    entry.y = r.I32LE();
    entry.serial = r.U32LE();
    entry.minimized = r.U8();
    // Only the old container record carries a size. Reading it for the new one would eat the first
    // bytes of the next record.
    if (withSize) {
        entry.width = r.U16LE();
        entry.height = r.U16LE();
    }
    // Checked after all fields are read and before anything is stored, so a record cut short
    // leaves no entry. The other readers follow the same order.
    if (!r.Ok()) {
        return;
    }
    // The serial in a default desktop does not belong to this character, so the player's own
    // backpack takes its place. Without a backpack the record is dropped, but its bytes are
    // already consumed and the reading goes on.
    if (defaultDesktop) {
        const CItem* pack = g_Player ? g_Player->layers[kBackpackLayer] : nullptr;
        if (!pack) {
            return;
        }
        entry.serial = pack->serial;
    }
    SaveAndQueue(entry);
}

void ReadFightingStyle(ByteReader& r) {
    const WindowHead head = ReadHead(r);
    if (!r.Ok()) {
        return;
    }
    auto* window = new CFightingStyleGump(head.x, head.y);
    if (head.minimized) {
        window->MinimizeWindow();
        // Set again after minimizing, so the saved place holds whatever MinimizeWindow did to the
        // position.
        window->x = head.x;
        window->y = head.y;
    }
    window->Link(nullptr);
    window->ClampToScreen();
}

void ReadMessengerWindow(ByteReader& r, MessengerWindow which) {
    RememberedWindowPlace place;
    place.place.x = r.I32LE();
    place.place.y = r.I32LE();
    place.place.width = r.I32LE();
    place.place.height = r.I32LE();
    // Here the states are 32-bit values and anything but 0 is true, unlike the single byte in
    // ReadHead. The record is 24 bytes long.
    place.place.minimized = r.I32LE() != 0;
    place.open = r.I32LE() != 0;
    if (!r.Ok()) {
        return;
    }
    SetRememberedMessengerPlace(which, place);
    // The web page and message list open again only with the messenger's connection, which
    // asks for them itself once it is up.
}

void ReadChat(ByteReader& r) {
    RememberedChatPlace chat;
    chat.place.x = r.I32LE();
    chat.place.y = r.I32LE();
    chat.place.width = r.I32LE();
    chat.place.height = r.I32LE();
    chat.place.inputHeight = r.I32LE();
    chat.place.memberWidth = r.I32LE();
    chat.place.minimized = r.I32LE() != 0;
    chat.open = r.I32LE() != 0;
    if (!r.Ok()) {
        return;
    }
    SetRememberedChatPlace(chat);
    // The place is remembered in either case; the request goes out only when the chat was open and
    // no chat window exists yet.
    if (chat.open && !GetChatGump()) {
        SendOpenChatRequest(u"");
    }
}

void ReadMainWindow(ByteReader& r, bool withMaximized) {
    const int32_t offsetX = r.I32LE();
    const int32_t offsetY = r.I32LE();
    const int32_t left = r.I32LE();
    const int32_t top = r.I32LE();
    const int32_t width = r.I32LE();
    const int32_t height = r.I32LE();
    // The && decides whether a byte is read at all: the old record ends after 24 bytes, the new
    // one has a 25th for the maximized state. Swapping the operands would shift all records after
    // an old one.
    const bool maximize = withMaximized && r.U8() == 1;
    if (r.Ok()) {
        ApplyMainWindowRecord(offsetX, offsetY, left, top, width, height, maximize);
    }
}

void ReadIcon(ByteReader& r, IconKind kind, bool wideId, int32_t idOffset) {
    const int32_t x = r.I32LE();
    const int32_t y = r.I32LE();
    // The id is one byte in the narrow records and four in the wide one. The offset turns an old
    // spell icon's stored 4 into spell id 5.
    const int32_t id = wideId ? r.I32LE() : r.U8();
    if (!r.Ok()) {
        return;
    }
    if (CIconGump* icon = ReopenIcon(kind, x, y, id + idOffset)) {
        icon->ClampToScreen();
    }
}

void ReadPaperdollOrSkills(ByteReader& r, DesktopTag tag) {
    SavedGumpEntry entry;
    entry.tag = static_cast<uint8_t>(tag);
    const WindowHead head = ReadHead(r);
    // Only the skills record has a size after the head; a paperdoll record ends with the state
    // byte.
    if (tag == DesktopTag::Skills) {
        entry.width = r.U16LE();
        entry.height = r.U16LE();
    }
    if (!r.Ok()) {
        return;
    }
    entry.x = head.x;
    entry.y = head.y;
    entry.minimized = head.minimized ? 1 : 0;
    // The place is stored before the request is sent. These two windows carry no serial here and
    // do not go through the reopen queue, so they are asked for at once, even for a dead player.
    AddSavedEntry(entry);
    if (tag == DesktopTag::Paperdoll) {
        SendUse(PlayerSerial() | kOwnPaperdollBit);
    } else {
        SendMobileQuery(kQuerySkills);
        SetSkillListFlag(true);
    }
}

void ReadStatus(ByteReader& r) {
    const WindowHead head = ReadHead(r);
    // Without a player there is nothing to show the status of, but the record has been read by
    // then and the next one still starts at the right byte.
    if (!r.Ok() || !g_Player) {
        return;
    }
    auto* status = new CStatusGump(g_Player, head.minimized);
    status->x = head.x;
    status->y = head.y;
    status->Link(nullptr);
    status->ClampToScreen();
    // The window is made at once from the player object, and the server is asked for the status
    // afterwards.
    SendMobileQuery(kQueryStatus);
}

void ReadJournal(ByteReader& r) {
    const WindowHead head = ReadHead(r);
    const int32_t width = r.U16LE();
    const int32_t height = r.U16LE();
    if (!r.Ok()) {
        return;
    }
    if (CGump* journal = OpenGump(nullptr, 7, nullptr, false, false)) {
        // Never larger than the screen; the journal keeps its own smallest size.
        journal->Resize(std::clamp(width, 1, std::max(1, GetBackBufferWidth())),
                        std::clamp(height, 1, std::max(1, GetBackBufferHeight())), 0);
        // Placed after the resize, so that keeping the window on the screen works with its final
        // size.
        PlaceSavedWindow(journal, head.x, head.y, head.minimized);
    }
}

void ReadSpellbook(ByteReader& r) {
    SavedGumpEntry entry;
    entry.tag = static_cast<uint8_t>(DesktopTag::Spellbook);
    const WindowHead head = ReadHead(r);
    // The page lies between the head and the serial, so these two reads must stay in this order.
    entry.page = r.U8();
    entry.serial = r.U32LE();
    if (!r.Ok()) {
        return;
    }
    entry.x = head.x;
    entry.y = head.y;
    entry.minimized = head.minimized ? 1 : 0;
    SaveAndQueue(entry);
}

void ReadOpenedWindow(ByteReader& r, int32_t gumpId) {
    const WindowHead head = ReadHead(r);
    if (!r.Ok()) {
        return;
    }
    if (CGump* window = OpenGump(nullptr, gumpId, nullptr, false, false)) {
        PlaceSavedWindow(window, head.x, head.y, head.minimized);
    }
}

void ReadRadar(ByteReader& r) {
    const WindowHead head = ReadHead(r);
    if (!r.Ok()) {
        return;
    }
    // The state picks the gump id, 5010 for minimized and 5011 otherwise, which is why the window
    // is then placed as not minimized.
    if (CGump* radar = OpenGump(nullptr, head.minimized ? 5010 : 5011, nullptr, false, false)) {
        PlaceSavedWindow(radar, head.x, head.y, false);
    }
}

void ReadAbilityBook(ByteReader& r) {
    const WindowHead head = ReadHead(r);
    const uint8_t page = r.U8();
    if (!r.Ok()) {
        return;
    }
    CGump* window = OpenGump(nullptr, 11010, nullptr, false, false);
    // The cast below is valid only for an ability book, so any other window that comes back is
    // left alone.
    if (!window || !window->IsCombatAbilityBookGump()) {
        return;
    }
    auto* book = static_cast<CPagedBookGump*>(window);
    book->ShowPage(page);
    if (head.minimized) {
        book->MinimizeBook();
    }
    // Only the low 16 bits count: a stored -1 becomes 65535, which ClampToScreen then has to bring
    // back. The position is set after the page and the minimizing, so neither can change it.
    book->x = head.x & 0xFFFF;
    book->y = head.y & 0xFFFF;
    book->ClampToScreen();
}

void ReadItemPropPlace(ByteReader& r) {
    const int32_t x = r.I32LE() & 0xFFFF;
    const int32_t y = r.I32LE() & 0xFFFF;
    if (!r.Ok()) {
        return;
    }
    // An open window is moved right away; otherwise the place is kept for later.
    if (CItemPropGump* window = GetItemPropGump()) {
        window->x = x;
        window->y = y;
        window->ClampToScreen();
        return;
    }
    ItemProps::SetSavedPosition(x, y);
}

void ReadMenuBar(ByteReader& r) {
    const WindowHead head = ReadHead(r);
    if (!r.Ok()) {
        return;
    }
    CMenuBarGump* bar = GetMenuBarGump();
    if (!bar) {
        bar = new CMenuBarGump();
        bar->Link(nullptr);
    }
    // The record has a state byte like the others, but the bar is placed as not minimized whatever
    // it says.
    PlaceSavedWindow(bar, head.x, head.y, false);
}

void ReadBuffBar(ByteReader& r, bool& sawBuffBar) {
    const int32_t x = r.I32LE();
    const int32_t y = r.I32LE();
    const bool open = r.U8() != 0;
    if (!r.Ok()) {
        return;
    }
    // Set only for a complete record, so one that was cut short still gets the default place in
    // ParseDesktop.
    sawBuffBar = true;
    // The place is set before the bar is opened, so it is already known when the bar is made.
    SetBuffIconsPlace(x, y);
    if (open) {
        OpenBuffIconsGump();
    }
}

void ReadPlace(ByteReader& r, DesktopTag tag) {
    const int32_t x = r.I32LE();
    const int32_t y = r.I32LE();
    if (!r.Ok()) {
        return;
    }
    if (tag == DesktopTag::TextPopup) {
        // An x of -1 marks a popup without a saved place; the first member is then false.
        SetTextPopupPlace({x != -1, x, y});
    } else {
        SetSavedTargetStatusPosition(x, y);
    }
}

// One record; false when the reading ends here.
bool ReadRecord(ByteReader& r, DesktopTag tag, bool defaultDesktop, bool& sawBuffBar) {
    switch (tag) {
        case DesktopTag::Paperdoll:
        case DesktopTag::Skills:
            ReadPaperdollOrSkills(r, tag);
            break;
        case DesktopTag::Status:
            ReadStatus(r);
            break;
        case DesktopTag::Journal:
            ReadJournal(r);
            break;
        case DesktopTag::Container:
        case DesktopTag::OldContainer:
            ReadContainer(r, tag == DesktopTag::OldContainer, defaultDesktop);
            break;
        case DesktopTag::Spellbook:
            ReadSpellbook(r);
            break;
        case DesktopTag::Options:
            ReadOpenedWindow(r, 5000);
            break;
        case DesktopTag::FightingStyle:
            ReadFightingStyle(r);
            break;
        case DesktopTag::OldSpellIcon:
            ReadIcon(r, IconKind::Spell, false, 1);
            break;
        case DesktopTag::TextPopup:
        case DesktopTag::TargetStatus:
            ReadPlace(r, tag);
            break;
        case DesktopTag::Chat:
            ReadChat(r);
            break;
        case DesktopTag::OldMainWindow:
        case DesktopTag::MainWindow:
            ReadMainWindow(r, tag == DesktopTag::MainWindow);
            break;
        case DesktopTag::GMChat:
        case DesktopTag::WebPage:
        case DesktopTag::MessageList:
            ReadMessengerWindow(
                r, static_cast<MessengerWindow>(static_cast<int32_t>(tag) -
                                                static_cast<int32_t>(DesktopTag::GMChat)));
            break;
        case DesktopTag::Radar:
            ReadRadar(r);
            break;
        case DesktopTag::Obsolete:
            // Still has to be stepped over by its exact size, because the next tag follows
            // directly.
            r.Skip(kObsoleteRecordBytes);
            break;
        case DesktopTag::SkillIcon:
            ReadIcon(r, IconKind::Skill, false, 0);
            break;
        case DesktopTag::AbilityIcon:
            ReadIcon(r, IconKind::Ability, false, 0);
            break;
        case DesktopTag::AbilityBook:
            ReadAbilityBook(r);
            break;
        case DesktopTag::ItemProp:
            ReadItemPropPlace(r);
            break;
        case DesktopTag::SpellIcon:
            ReadIcon(r, IconKind::Spell, true, 0);
            break;
        case DesktopTag::MenuBar:
            ReadMenuBar(r);
            break;
        case DesktopTag::BuffBar:
            ReadBuffBar(r, sawBuffBar);
            break;
        default:
            // Records carry no length, so the start of the next one cannot be found after an
            // unknown tag.
            return false;
    }
    // False when the record ran past the end of the data, even though its reader returned without
    // a word.
    return r.Ok();
}

}  // namespace

void ParseDesktop(std::span<const uint8_t> bytes, bool defaultDesktop) {
    ByteReader r(bytes);
    // The first four bytes are read only to get past them; their value is not looked at.
    r.U32LE();
    // The saved entries are added by the record readers, so all reading has to happen between this
    // call and EndSavedEntries. Leaving the loop early still reaches that call.
    BeginSavedEntries();
    bool sawBuffBar = false;
    while (r.Ok() && r.Remaining() > 0) {
        const auto tag = static_cast<DesktopTag>(r.U8());
        // Records take effect one by one, so windows made before a broken record stay open.
        if (!ReadRecord(r, tag, defaultDesktop, sawBuffBar)) {
            break;
        }
    }
    EndSavedEntries();
    // Without a record the place goes back to the default; otherwise the place of a character
    // played before would remain.
    if (!sawBuffBar) {
        SetBuffIconsPlace(10, 450);
    }
}
