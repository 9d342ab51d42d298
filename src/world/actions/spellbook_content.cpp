// What the server says of spellbooks and spell icons, and a book's list of spells.
#include <map>

#include "app/data/byte_reader.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/login/login_flow.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/icons/icon_kinds.h"
#include "world/actions/spells.h"
#include "world/objects/item.h"

namespace {

// Takes in spellbook contents and spell icon states from the server and redraws the open books.
// ReadSpellbookContent refills a book's id list, which GetSpellCount and GetSpellAt use when login
// flag 5 is set; otherwise they go by the items inside the book. Icon states are kept here by
// 16-bit spell id, apart from the books.
std::map<uint16_t, uint8_t> g_iconStates;

// With `turn`, each open book also goes to the circle of the last cast spell.
void RefreshSpellbookWindows(bool turn) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsSpellbookGump()) {
            auto* book = static_cast<CSpellbookGump*>(g);
            if (turn) {
                // Turning comes before rendering, so the pages are drawn for the new position.
                book->TurnToSpellPage();
            }
            book->RenderPages();
        }
    }
}

// The newer feature set sends books as id lists.
bool BooksAreIdLists() {
    return TestLoginFlag(5);
}

}  // namespace

int32_t CSpellbookItem::GetSpellCount() const {
    return BooksAreIdLists() ? static_cast<int32_t>(spellIds.size()) : CountContents();
}

int32_t CSpellbookItem::GetSpellAt(int32_t n) const {
    if (n < 0) {
        return -1;
    }
    if (BooksAreIdLists()) {
        return n < static_cast<int32_t>(spellIds.size()) ? spellIds[n] : -1;
    }
    const CStaticItem* item = firstContent;
    for (; item && n > 0; --n) {
        item = item->worldNext;
    }
    // A contained item carries its spell id in its amount; running off the list gives -1.
    return item ? item->amount : -1;
}

void ReadSpellbookContent(std::span<const uint8_t> payload) {
    ByteReader r(payload);
    r.Skip(2);
    const uint32_t serial = r.U32BE();
    r.Skip(2);
    const uint16_t first = r.U16BE();
    const std::span<const uint8_t> mask = r.Bytes(8);
    // One check covers the reads above and must precede any use of mask.
    if (!r.Ok()) {
        return;
    }
    CItem* object = FindObjectBySerial(serial);
    if (!object || !object->IsSpellbook()) {
        return;
    }
    auto* book = static_cast<CSpellbookItem*>(object);
    book->spellIds.clear();
    for (int32_t i = 0; i < 8; ++i) {
        for (int32_t j = 0; j < 8; ++j) {
            if (mask[i] & (1 << j)) {
                // With first 101, bit 2 of byte 1 gives 101 + 8 + 2 = 111.
                book->spellIds.push_back(first + 8 * i + j);
            }
        }
    }
    RefreshSpellbookWindows(true);
}

void ReadSpellIconState(std::span<const uint8_t> payload) {
    ByteReader r(payload);
    const uint16_t id = r.U16BE();
    const uint8_t state = r.U8();
    if (!r.Ok()) {
        return;
    }
    g_iconStates[id] = state != 0 ? 1 : 0;
    RefreshSpellbookWindows(false);
    RedrawSpellIcons(id);
}

uint8_t GetSpellIconState(int32_t id) {
    // Using find keeps a lookup from adding entries; an id never reported reads as 0.
    const auto it = g_iconStates.find(static_cast<uint16_t>(id));
    return it == g_iconStates.end() ? 0 : it->second;
}
