/*
 * Fills a paged book with an index of weapon abilities, followed by spreads that each show one
 * ability's icon, name and weapons. LayoutPages picks between the two by comparing `currentPage`
 * with `indexPageCount`, and the hit tests apply the same split. Abilities are numbered from 1, so
 * 0 stands for a miss. A click on an index entry turns to that ability, and a double click on one
 * of the two index icons selects the ability behind it. Drawing and hit testing share layout
 * constants and must change together.
 */
#include "windows/character/books/combat_ability_book_gump.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "app/text/wide_text.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "platform/input_state.h"
#include "windows/character/icons/icon_kinds.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/tile_data.h"

namespace {

// Closed, the book lies as the magery book does.
constexpr int32_t kMinimizedArt = 2234;
constexpr int32_t kPageCount = 64;
constexpr int32_t kPerSpread = 13;

constexpr int32_t kTextFont = 6;
constexpr int32_t kListFont = 9;
constexpr int32_t kInk = 0;
constexpr int32_t kListInk = 648;

constexpr Rect kLeftText{56, 5, 200, 200};
constexpr Rect kRightText{218, 5, 362, 200};
constexpr int32_t kLeftX = 56;
constexpr int32_t kRightX = 218;
constexpr int32_t kListTop = 41;
constexpr int32_t kIndexHitTop = 43;
constexpr int32_t kPrimaryY = 105;
constexpr int32_t kSecondaryY = 150;
constexpr int32_t kAbilityIconY = 35;
constexpr size_t kWeaponsShown = 11;
constexpr size_t kWeaponsOnLeft = 6;

// At least 1, because IndexEntryAt divides by it.
int32_t ListLineHeight() {
    return std::max(AsciiLineHeight(kListFont), 1);
}

// A weapon by its item name in title case; graphic 0 is the bare hands.
std::string WeaponName(uint16_t graphic) {
    const ItemTileData& tile = GetItemTileData(graphic);
    // The name is a fixed array that may be full without a terminator, so its length is bounded by
    // the array's size.
    const std::string name =
        graphic == 0 ? "bare hands" : std::string(tile.name, strnlen(tile.name, sizeof tile.name));
    CWString text(Utf8ToWide(name));
    return WideToUtf8(text.MakeTitleCase().View());
}

}  // namespace

CCombatAbilityBookGump::CCombatAbilityBookGump(int32_t px, int32_t py)
    : CPagedBookGump(px, py, nullptr, kAbilityBookArt, kMinimizedArt) {
    debugName = "combat ability book gump";
    pageCount = kPageCount;
    LayoutPages();
    Link(nullptr);
}

void CCombatAbilityBookGump::LayoutPages() {
    if (!frames[0].HasPixels()) {
        return;
    }
    BeginPages();
    if (currentPage <= indexPageCount) {
        DrawIndexSpread();
    } else {
        DrawAbilitySpread((currentPage - indexPageCount) / 2 + 1);
    }
}

void CCombatAbilityBookGump::DrawIndexSpread() {
    GumpFrame& frame = frames[0];
    uint16_t* pixels = frame.pixels.data();
    const int32_t pitch = frame.pitch;
    const Rect whole{0, 0, frame.width, frame.height};
    DrawAsciiText(100, 10, kTextFont, kInk, "INDEX", pixels, pitch, whole);
    DrawAsciiText(262, 10, kTextFont, kInk, "INDEX", pixels, pitch, whole);
    // Each index spread lists the next 13 abilities: page 1 starts at offset 0, page 3 at 13, page
    // 5 at 26. IndexEntryAt repeats this sum.
    const int32_t first = kPerSpread * ((currentPage - 1) / 2);
    const int32_t lineHeight = ListLineHeight();
    // The last spread may be short, so the loop also stops at kAbilityCount.
    for (int32_t i = 0; i < leftEntries + rightEntries && first + i < kAbilityCount; ++i) {
        const bool right = i >= leftEntries;
        const int32_t line = right ? i - leftEntries : i;
        DrawAsciiTextEllipsis(right ? kRightX : kLeftX, kListTop + line * lineHeight, kListFont,
                              kListInk, GetAbilityName(first + i + 1), pixels, pitch,
                              WithinPages(right ? kRightText : kLeftText));
    }
    const PixelBuffer dst{pixels, pitch, frame.height};
    // The label starts 6 pixels right of the icon and wraps in what is left of 141 pixels: a
    // 44-pixel icon leaves 141 - 44 - 4 = 93.
    auto iconRow = [&](int32_t art, int32_t top, const char* label) {
        DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), kRightX, top, dst);
        const int32_t iconW = std::max(GumpArtWidth(art), 0);
        DrawAsciiTextWrapped(iconW + 224, top, kTextFont, kInk, label, 141 - iconW - 4, pixels,
                             pitch, WithinPages(kRightText), 0, 0, false);
    };
    iconRow(GetPrimaryAbilityIconId(), kPrimaryY, "Primary Ability Icon");
    iconRow(GetSecondaryAbilityIconId(), kSecondaryY, "Secondary Ability Icon");
}

void CCombatAbilityBookGump::DrawAbilitySpread(int32_t ability) {
    GumpFrame& frame = frames[0];
    uint16_t* pixels = frame.pixels.data();
    const int32_t pitch = frame.pitch;
    const int32_t icon = GetAbilityIconId(ability);
    int32_t iconW = 0, iconH = 0;
    GetGumpSize(static_cast<uint32_t>(icon), iconW, iconH);
    DrawAsciiTextWrapped(iconW + 62, 29, kTextFont, kInk, GetAbilityName(ability), 141 - iconW - 4,
                         pixels, pitch, WithinPages(kLeftText), 0, 0, false);
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(icon), kLeftX, kAbilityIconY,
             PixelBuffer{pixels, pitch, frame.height});
    DrawArtRow(kDottedRuleArt, kLeftX, 190, iconH + 39);
    std::array<uint16_t, 14> weapons{};
    // A negative result counts as no weapons, and weapons after the eleventh are not shown.
    const size_t count = std::min(
        static_cast<size_t>(std::max(GetAbilityWeapons(ability, weapons), 0)), kWeaponsShown);
    const int32_t step = ListLineHeight() + 2;
    for (size_t i = 0; i < count; ++i) {
        const int32_t m = static_cast<int32_t>(i) + 1;
        const bool right = i >= kWeaponsOnLeft;
        // Six weapons go on the left and up to five on the right, where the rows start again: with
        // a step of 16 the first is at y 85 + 16 = 101, the seventh at 20 + 16 = 36.
        DrawAsciiTextEllipsis(right ? kRightX : kLeftX, right ? 20 + (m - 6) * step : 85 + m * step,
                              kListFont, kListInk, WeaponName(weapons[i]), pixels, pitch,
                              WithinPages(right ? kRightText : kLeftText));
    }
}

int32_t CCombatAbilityBookGump::IndexEntryAt(int32_t px, int32_t py) const {
    if (currentPage > indexPageCount || py <= 4 || py >= 200) {
        return 0;
    }
    const bool left = px >= kLeftX && px < 200;
    const bool right = px >= kRightX && px <= 361;
    if (!left && !right) {
        return 0;
    }
    const int32_t line = (py - kIndexHitTop) / ListLineHeight();
    if (line < 0 || line >= (left ? leftEntries : rightEntries)) {
        return 0;
    }
    // The reverse of the index drawing: on page 3 the third line of the left column is 2 + 0 + 13
    // * 1 + 1 = 16.
    const int32_t ability =
        line + (right ? leftEntries : 0) + kPerSpread * ((currentPage - 1) / 2) + 1;
    return ability >= 1 && ability <= kAbilityCount ? ability : 0;
}

// Returns 1 for the primary icon, 2 for the secondary and 0 for neither. The icons appear on index
// spreads only, and the hit area takes its size from the same art the index draws.
int32_t CCombatAbilityBookGump::AbilityIconAt(int32_t px, int32_t py) const {
    if (minimized || currentPage > indexPageCount) {
        return 0;
    }
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(GetPrimaryAbilityIconId()), w, h);
    if (px >= kRightX && px <= kRightX + w && py > kPrimaryY - 1 && py <= kPrimaryY + h) {
        return 1;
    }
    GetGumpSize(static_cast<uint32_t>(GetSecondaryAbilityIconId()), w, h);
    if (px >= kRightX && px <= kRightX + w && py >= kSecondaryY && py <= kSecondaryY + h) {
        return 2;
    }
    return 0;
}

void CCombatAbilityBookGump::OnSingleClick(int32_t px, int32_t py) {
    // The corners are tried first, so an index entry lying under one cannot take the click.
    if (InTurnBackCorner(px, py) || InTurnForwardCorner(px, py)) {
        CPagedBookGump::OnSingleClick(px, py);
    } else if (const int32_t ability = IndexEntryAt(px, py)) {
        // The page has to map back to the same ability in LayoutPages: if there are 6 index pages,
        // ability 3 turns to page 11, and (11 - 6) / 2 + 1 = 3.
        TurnToPage(2 * ability + 5);
    }
}

void CCombatAbilityBookGump::OnDoubleClickInside(int32_t px, int32_t py) {
    switch (AbilityIconAt(px, py)) {
        case 1:
            SelectAbility(GetPrimaryAbility());
            break;
        case 2:
            SelectAbility(GetSecondaryAbility());
            break;
        default:
            break;
    }
}

void CCombatAbilityBookGump::DragOutPressed(int32_t screenX, int32_t screenY) {
    DragOutBookIcon(IconKind::Ability, pressedIcon, screenX, screenY);
}

void CCombatAbilityBookGump::OnHover() {
    // Read before the base call, which may settle the waiting click and reset the state. A tick
    // that began with a click waiting leaves the tooltip alone.
    const bool pending = clicks.clickState == 1;
    CPagedBookGump::OnHover();
    if (pending || clicks.clickState != 0) {
        return;
    }
    int32_t px = 0, py = 0;
    platform::GetPointerPosition(px, py);
    ScreenToLocal(px, py);
    // Cleared each time, so the tip goes when the pointer leaves the icon.
    toolTipId = kNoToolTipId;
    if (minimized) {
        return;
    }
    if (currentPage > indexPageCount) {
        const int32_t ability = (currentPage - indexPageCount) / 2 + 1;
        int32_t w = 0, h = 0;
        GetGumpSize(static_cast<uint32_t>(GetAbilityIconId(ability)), w, h);
        if (px > kLeftX - 1 && px <= kLeftX + w && py > kAbilityIconY - 1 &&
            py <= kAbilityIconY + h) {
            toolTipId = static_cast<int32_t>(GetAbilityListClilocId(ability));
        }
        return;
    }
    switch (AbilityIconAt(px, py)) {
        case 1:
            toolTipId = static_cast<int32_t>(GetAbilityClilocId(GetPrimaryAbility()));
            break;
        case 2:
            toolTipId = static_cast<int32_t>(GetAbilityClilocId(GetSecondaryAbility()));
            break;
        default:
            break;
    }
}
