// The desktop file's records built from the windows open now.
#include <algorithm>

#include "app/shell/main_window.h"
#include "chat/conference/chat_gump.h"
#include "chat/help/text_popup_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/desktop_records.h"
#include "gump/desktop/remembered_places.h"
#include "windows/character/bars/buff_icons_gump.h"
#include "windows/character/bars/menu_bar_gump.h"
#include "windows/character/books/paged_book_gump.h"
#include "windows/character/icons/ability_icon_gump.h"
#include "windows/character/icons/skill_icon_gump.h"
#include "windows/character/icons/spell_icon_gump.h"
#include "windows/character/items/item_prop_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/view/target_status_gump.h"

namespace {

using gump_system_detail::g_front;

// Every write ends in U8, which appends low byte first whatever the machine's own byte order, so
// the order of calls is the file's layout. Nothing marks a field's width: a field added, dropped
// or widened here must change in the reader too.
class RecordWriter {
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        // The low half goes first: 0x0A0B0C0D is stored as 0D 0C 0B 0A.
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    // The cast keeps the bit pattern, so -1 is stored as FF FF FF FF and reads back as -1.
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Tag(DesktopTag tag) { U8(static_cast<uint8_t>(tag)); }
    // Tag, x, y and the minimized byte: the head of most window records.
    void Window(DesktopTag tag, const CGump* g) {
        Tag(tag);
        I32(g->x);
        I32(g->y);
        U8(g->minimized != 0 ? 1 : 0);
    }
    // Two bytes for each side. The clamp comes before the narrowing cast, so a width of 70000 is
    // stored as 65535 instead of wrapping to 4464, and a negative one as 0.
    void Size(const CGump* g) {
        U16(static_cast<uint16_t>(std::clamp(g->width, 0, 0xFFFF)));
        U16(static_cast<uint16_t>(std::clamp(g->height, 0, 0xFFFF)));
    }
    std::vector<uint8_t> bytes;
};

// With no player this is false, so a window without an owner can't match a null player.
bool IsOwnedByPlayer(const CGump* g) {
    return g_Player && g->owner == static_cast<const CItem*>(g_Player);
}

// Keeps the place in memory as well as in the file, so that MessengerWindowPlace can give it to a
// window opened later in the same run.
void RememberMessengerWindow(MessengerWindow which, const CGump* g) {
    RememberedWindowPlace place;
    place.place = {g->x, g->y, g->width, g->height, g->minimized != 0};
    place.open = true;
    SetRememberedMessengerPlace(which, place);
}

// Unlike the records of Window, the flags here take four bytes each: one tag byte and six 32-bit
// values, 25 bytes in all.
void WriteMessengerRecord(RecordWriter& w, DesktopTag tag, MessengerWindow which, const CGump* g) {
    RememberMessengerWindow(which, g);
    w.Tag(tag);
    w.I32(g->x);
    w.I32(g->y);
    w.I32(g->width);
    w.I32(g->height);
    w.I32(g->minimized != 0 ? 1 : 0);
    // The open flag. It is a constant because this record is written only for a window found in
    // the list of open ones.
    w.I32(1);
}

// The first rule that fits gives the window's record; most windows give none.
void WriteWindowRecord(RecordWriter& w, CGump* g) {
    // Someone else's paperdoll or status window fails the owner test and falls through to the
    // rules below.
    if (g->IsPaperdollGump() && IsOwnedByPlayer(g)) {
        w.Window(DesktopTag::Paperdoll, g);
    } else if (g == GetMenuBarGump()) {
        w.Window(DesktopTag::MenuBar, g);
    } else if (g->IsStatusGump() && IsOwnedByPlayer(g)) {
        w.Window(DesktopTag::Status, g);
    } else if (g->IsTextGump()) {
        w.Window(DesktopTag::Journal, g);
        w.Size(g);
    } else if (g->IsSpellIconGump()) {
        w.Tag(DesktopTag::SpellIcon);
        w.I32(g->x);
        w.I32(g->y);
        w.I32(static_cast<CSpellIconGump*>(g)->id);
    } else if (g->IsAbilityIconGump() || g->IsSkillIconGump()) {
        // Both icon kinds share one layout and differ in the tag and in the class the id is read
        // from. The id is cut to one byte, while a spell icon's id above takes four.
        const bool ability = g->IsAbilityIconGump();
        w.Tag(ability ? DesktopTag::AbilityIcon : DesktopTag::SkillIcon);
        w.I32(g->x);
        w.I32(g->y);
        w.U8(static_cast<uint8_t>(ability ? static_cast<CAbilityIconGump*>(g)->id
                                          : static_cast<CSkillIconGump*>(g)->id));
    } else if (g->IsSkillGump()) {
        w.Window(DesktopTag::Skills, g);
        w.Size(g);
    } else if (g->IsOptionsGump()) {
        w.Window(DesktopTag::Options, g);
    } else if (g->IsFightingStyleGump()) {
        w.Window(DesktopTag::FightingStyle, g);
    } else if (g->IsGMChatGump()) {
        WriteMessengerRecord(w, DesktopTag::GMChat, MessengerWindow::GMChat, g);
    } else if (g->IsMessengerGump()) {
        WriteMessengerRecord(w, DesktopTag::WebPage, MessengerWindow::WebPage, g);
    } else if (g->IsMailboxListGump()) {
        WriteMessengerRecord(w, DesktopTag::MessageList, MessengerWindow::MessageList, g);
    } else if (g->IsChatGump() && g == GetChatGump()) {
        // The chat window writes no record here. Its place goes into the remembered one, which
        // WriteChatAndMainWindow writes after the whole list has been walked.
        const auto* chat = static_cast<const CChatGump*>(g);
        RememberedChatPlace place;
        place.place = {chat->x,           chat->y,           chat->width,         chat->height,
                       chat->inputHeight, chat->memberWidth, chat->minimized != 0};
        place.open = true;
        SetRememberedChatPlace(place);
    } else if (g->IsRadarGump()) {
        w.Tag(DesktopTag::Radar);
        w.I32(g->x);
        w.I32(g->y);
        w.U8(static_cast<CRadarGump*>(g)->gumpId == 5010 ? 1 : 0);
    }
}

// Both records are written on every save. A closed chat window still gets its last remembered
// place, with the open flag 0.
void WriteChatAndMainWindow(RecordWriter& w) {
    const RememberedChatPlace chat = GetRememberedChatPlace();
    w.Tag(DesktopTag::Chat);
    w.I32(chat.place.x);
    w.I32(chat.place.y);
    w.I32(chat.place.width);
    w.I32(chat.place.height);
    w.I32(chat.place.inputHeight);
    w.I32(chat.place.memberWidth);
    w.I32(chat.place.minimized ? 1 : 0);
    w.I32(chat.open ? 1 : 0);

    int32_t left = 0, top = 0;
    GetMainWindowPos(left, top);
    w.Tag(DesktopTag::MainWindow);
    w.I32(GetGameAreaOffsetX());
    w.I32(GetGameAreaOffsetY());
    w.I32(left);
    w.I32(top);
    // This is the back buffer's size, before the window's scale; ApplyMainWindowRecord multiplies
    // by the scale when it places the window.
    w.I32(GetBackBufferWidth());
    w.I32(GetBackBufferHeight());
    w.U8(IsMainWindowMaximized() ? 1 : 0);
}

// How many objects hold the item up to the player: 1 for the backpack; 0 when it is not
// carried.
int32_t CarriedDepth(const CItem* item) {
    if (!g_Player || !item || !item->IsInside(g_Player)) {
        return 0;
    }
    // Counts the holders between the item and the player, then adds one for the player. The
    // backpack has none between, which gives 1; a bag in the backpack gives 2, and a pouch in that
    // bag 3.
    int32_t depth = 0;
    for (const CItem* p = item->container; p && p != g_Player; p = p->container) {
        ++depth;
    }
    return depth + 1;
}

// One pass of the carried windows at the depth; whether it wrote a container record.
bool WriteCarriedPass(RecordWriter& w, int32_t depth) {
    bool wroteContainer = false;
    for (CGump* g = g_front; g; g = g->nextSibling) {
        // Depth starts at 1 and CarriedDepth gives 0 for a null or uncarried owner, so a match
        // also proves that the owner can be dereferenced below.
        if (g->IsContainerGump() && CarriedDepth(g->owner) == depth) {
            w.Tag(DesktopTag::Container);
            w.I32(g->x);
            w.I32(g->y);
            w.U32(g->owner->serial);
            w.U8(g->minimized != 0 ? 1 : 0);
            wroteContainer = true;
        } else if (g->IsSpellbookGump() && CarriedDepth(g->owner) == depth) {
            w.Tag(DesktopTag::Spellbook);
            // A book's negative coordinates are raised to 0, so x = -12 is stored as 0; a
            // container's are stored as they are.
            w.I32(std::max(g->x, 0));
            w.I32(std::max(g->y, 0));
            w.U8(g->minimized != 0 ? 1 : 0);
            w.U8(static_cast<uint8_t>(static_cast<CPagedBookGump*>(g)->currentPage));
            w.U32(g->owner->serial);
        } else if (g->IsCombatAbilityBookGump()) {
            w.Tag(DesktopTag::AbilityBook);
            w.I32(std::max(g->x, 0));
            w.I32(std::max(g->y, 0));
            w.U8(g->minimized != 0 ? 1 : 0);
            w.U8(static_cast<uint8_t>(static_cast<CPagedBookGump*>(g)->currentPage));
        } else if (g->IsItemPropGump()) {
            int32_t px = 0, py = 0;
            static_cast<CItemPropGump*>(g)->GetSavePosition(px, py);
            w.Tag(DesktopTag::ItemProp);
            w.I32(std::max(px, 0));
            w.I32(std::max(py, 0));
        }
    }
    // Spellbooks and the other windows don't count here: the caller goes one level deeper only
    // after a container was written.
    return wroteContainer;
}

// Places that outlive their windows, so these three records are written whether or not the windows
// are open.
void WriteLastPlaces(RecordWriter& w) {
    const TextPopupPlace popup = GetTextPopupPlace();
    w.Tag(DesktopTag::TextPopup);
    // -1 in both coordinates stands for a popup that has no known place yet.
    w.I32(popup.known ? popup.x : -1);
    w.I32(popup.known ? popup.y : -1);
    int32_t tx = 0, ty = 0;
    GetSavedTargetStatusPosition(tx, ty);
    w.Tag(DesktopTag::TargetStatus);
    w.I32(tx);
    w.I32(ty);
    int32_t bx = 0, by = 0;
    GetBuffIconsPlace(bx, by);
    w.Tag(DesktopTag::BuffBar);
    w.I32(bx);
    w.I32(by);
    // The place is stored in either case; this byte tells whether the bar is open now.
    w.U8(GetBuffIconsGump() ? 1 : 0);
}

}  // namespace

// Order matters here. The window walk must come before the chat record, which reads what the walk
// remembered, and carried windows go out outer ones first, so a bag's record follows those of the
// containers at the level above it.
std::vector<uint8_t> BuildDesktopRecords() {
    RecordWriter w;
    // Serial 0 stands for no player.
    w.U32(g_Player ? g_Player->serial : 0);
    RememberedChatPlace chat = GetRememberedChatPlace();
    // Closed until proved open: the walk below sets the flag again if it meets the chat window.
    // Without this, a chat window closed since the last save would still be written as open.
    chat.open = false;
    SetRememberedChatPlace(chat);
    for (CGump* g = g_front; g; g = g->nextSibling) {
        WriteWindowRecord(w, g);
    }
    WriteChatAndMainWindow(w);
    // One pass for each depth, ending at the first depth with no open container window. With the
    // backpack and one bag in it open, passes 1 and 2 write containers and pass 3 writes none and
    // stops the loop.
    for (int32_t depth = 1; WriteCarriedPass(w, depth); ++depth) {
    }
    WriteLastPlaces(w);
    // A member of a local object is not moved by a plain return, so the move spares a copy of all
    // the bytes.
    return std::move(w.bytes);
}
