// Arbitrary bytes as a spellbook's content (0xBF 0x1B) into an open spellbook of a school the
// first byte chooses, with the book's spells read from the mask or from the items inside it,
// and a last cast spell from the input: the book turns to its circle, then every spread is laid
// out with the school's pictures and fonts, the hit tests and tooltips are asked at points of
// the input, and frames are drawn. The current page stays odd and within the book, and a spell
// under a point is always one the book holds. The combat ability book is turned through too.
//
// Input: the school (low 3 bits), bit 3 the feature set that sends masks, bit 4 the contents
// as items as well; the last cast spell (u16); then the content payload (after the
// sub-command): u16, serial (replaced by the book's), graphic, first id, 8 mask bytes; the rest
// are points (x, y) to hit-test.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gfx/text/ascii_font.h"
#include "gump/core/gump_factory.h"
#include "gump_fuzz_screen.h"
#include "house_fuzz_world.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/login/login_flow.h"
#include "windows/character/books/combat_ability_book_gump.h"
#include "windows/character/books/spellbook_gump.h"
#include "world/actions/spells.h"
#include "world/actions/weapon_abilities.h"

namespace {

constexpr uint32_t kBook = 0x40000321;
constexpr uint16_t kGraphics[8] = {3834, 8787, 8786, 9100, 9120, 11600, 3643, 0x0EFB};

// Solid pictures for every art the books draw, in the gump files' layout: per picture a row
// table (offsets in 4-byte units) and one run per row.
void AddBookArts(const std::filesystem::path& dir) {
    std::vector<std::pair<uint32_t, std::array<int, 2>>> arts;
    for (uint32_t id : {2220u, 11008u, 11009u, 11015u, 11014u, 11055u, 11010u}) {
        arts.push_back({id, {372, 40}});
    }
    for (uint32_t id : {2234u, 11011u, 11012u, 11017u, 11016u, 11053u}) {
        arts.push_back({id, {48, 56}});
    }
    for (uint32_t id = 2221; id <= 2236; ++id) {
        arts.push_back({id, {18, 14}});
    }
    arts.push_back({2101, {6, 2}});
    for (int32_t spell = 0; spell < 700; ++spell) {
        if (const int32_t icon = GetSpellIconId(spell)) {
            arts.push_back({static_cast<uint32_t>(icon), {44, 44}});
        }
    }
    for (int32_t n = 0; n <= kAbilityCount + 1; ++n) {
        arts.push_back({static_cast<uint32_t>(GetAbilityIconId(n)), {40, 40}});
    }
    uint32_t highest = 0;
    for (const auto& art : arts) {
        highest = std::max(highest, art.first);
    }
    std::vector<uint8_t> index(12 * (highest + 1), 0xFF), records;
    for (const auto& [id, size] : arts) {
        const auto [w, h] = size;
        const uint32_t start = static_cast<uint32_t>(records.size());
        for (int row = 0; row < h; ++row) {
            housefuzz::PutLE(records, static_cast<uint32_t>(h + row), 4);
        }
        for (int row = 0; row < h; ++row) {
            housefuzz::PutLE(records, 0x4210u + static_cast<uint32_t>(id % 7), 2);
            housefuzz::PutLE(records, static_cast<uint32_t>(w), 2);
        }
        std::vector<uint8_t> entry;
        housefuzz::PutLE(entry, start, 4);
        housefuzz::PutLE(entry, static_cast<uint32_t>(records.size()) - start, 4);
        housefuzz::PutLE(entry, static_cast<uint32_t>(w) << 16 | static_cast<uint32_t>(h), 4);
        std::copy(entry.begin(), entry.end(), index.begin() + 12 * id);
    }
    housefuzz::WriteFile(dir / "gumpidx.mul", index);
    housefuzz::WriteFile(dir / "gumpart.mul", records);
}

// Ten bitmap fonts of solid 4 x 6 glyphs.
std::vector<uint8_t> SolidFonts() {
    std::vector<uint8_t> bytes;
    for (int slot = 0; slot < 10; ++slot) {
        bytes.push_back(1);
        for (int glyph = 0; glyph < kAsciiGlyphCount; ++glyph) {
            bytes.insert(bytes.end(), {4, 6, 5});
            bytes.insert(bytes.end(), 4 * 6 * 2, 0x21);
        }
    }
    return bytes;
}

void CheckBook(const CSpellbookGump& book) {
    if (book.currentPage < 1 || book.currentPage % 2 == 0 ||
        book.currentPage > std::max(book.pageCount, 1)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    housefuzz::InitWorldOnce(AddBookArts);
    InitSpellTable();
    gumpfuzz::InitScreen();
    LoadAsciiFontsFrom(SolidFonts());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 4096) {
        return 0;
    }
    SetLoginFlags(data[0] & 8 ? 1u << 5 : 0);
    SetLastCastSpell(data[1] << 8 | data[2]);
    auto* item = new CSpellbookItem(kBook, kGraphics[data[0] & 7], 0);

    std::vector<uint8_t> payload(data + 3, data + size);
    if (payload.size() >= 6) {
        for (int i = 0; i < 4; ++i) {
            payload[2 + static_cast<size_t>(i)] = static_cast<uint8_t>(kBook >> (24 - 8 * i));
        }
    }
    std::vector<uint8_t> packet{0xBF, 0, 0, 0x00, 0x1B};
    packet.insert(packet.end(), payload.begin(),
                  payload.begin() + std::min<size_t>(18, payload.size()));
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    HandleGeneralInfoPacket(packet);
    if (data[0] & 16) {
        // The same spells as items inside the book, in the older form, before the window opens
        // (each item put into an open book lays it out again).
        for (size_t i = 0; i < item->spellIds.size() && i < 64; ++i) {
            CItem* spell = CreateItem(kBook + 1 + static_cast<uint32_t>(i), 0x1F2E, 0);
            spell->amount = static_cast<uint16_t>(item->spellIds[i]);
            spell->PutIntoContainer(item, 0, 0);
        }
    }
    auto* book = new CSpellbookGump(-1, -1, item);
    book->Link(nullptr);
    CheckBook(*book);
    // The content again, now for the open book: it turns to the last cast spell's circle.
    HandleGeneralInfoPacket(packet);
    CheckBook(*book);

    const size_t points = payload.size() > 18 ? (payload.size() - 18) / 2 : 0;
    // Each layout costs a whole book picture: the input's spread is reached in one jump and a
    // few points are tried on it and on the spreads they turn to.
    book->currentPage = 1 + 2 * (data[2] % 40);
    book->RenderPages();
    CheckBook(*book);
    for (int32_t spread = 0; spread < 2; ++spread) {
        if (spread == 1) {
            book->NextPage();
            CheckBook(*book);
        }
        for (size_t p = 0; p < points && p < 2; ++p) {
            const int32_t px = payload[18 + 2 * p] * 3 / 2, py = payload[19 + 2 * p];
            const int32_t spell = book->SpellAt(px, py, p % 2 == 0);
            const auto& held = item->spellIds;
            if (spell != -1 && data[0] & 8 &&
                std::find(held.begin(), held.end(), spell) == held.end()) {
                std::abort();
            }
            int32_t sx = px, sy = py;
            book->LocalToScreen(sx, sy);
            (void)book->GetToolTipString(sx, sy);
            book->OnSingleClick(px, py);
            CheckBook(*book);
        }
    }
    gumpfuzz::DrawFrame();
    book->MinimizeBook();
    delete book;
    delete item;

    auto* abilities = new CCombatAbilityBookGump(-1, -1);
    abilities->currentPage = 1 + 2 * (data[1] % 32);
    abilities->LayoutPages();
    for (size_t p = 0; p < points && p < 2; ++p) {
        const int32_t px = payload[18 + 2 * p] * 3 / 2, py = payload[19 + 2 * p];
        const int32_t ability = abilities->IndexEntryAt(px, py);
        if (ability < 0 || ability > kAbilityCount) {
            std::abort();
        }
        abilities->OnSingleClick(px, py);
    }
    gumpfuzz::DrawFrame();
    delete abilities;
    return 0;
}
