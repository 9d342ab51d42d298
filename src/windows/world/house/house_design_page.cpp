// The tool window's page: its cells from the designer's tables, the buttons shown for it, and
// the window image (cell area, component pictures, frame, doors-page decorations, counters and
// the roof level).
#include <algorithm>
#include <string>
#include <vector>

#include "app/data/def_remap.h"
#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/opaque_bounds.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/display_colour.h"
#include "gump/core/gump_frame.h"
#include "gump/html/html_gump.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"

namespace {

// GetToolTipString repeats 132 and 47 as plain numbers, so a change to the cell grid must be made
// there too.
constexpr int32_t kCellLeft = 132;
constexpr int32_t kCellTop = 36;
constexpr int32_t kSecondRowTop = 97;
constexpr int32_t kCellWidth = 47;
constexpr int32_t kTwoRowBoxHeight = 59;
constexpr int32_t kOneRowBoxHeight = 119;
constexpr int32_t kTwoRowMaxRows = 58;
constexpr int32_t kOneRowMaxRows = 120;
// On a one-row page, a picture of this graphic that is too wide for its cell keeps its right part
// instead of its left.
constexpr int32_t kRightKeptGraphic = 429;
constexpr int32_t kCounterFont = 9;
constexpr int32_t kCounterY = 152;
constexpr int32_t kCounterHue = 1153;
constexpr int32_t kOverBudgetHue = 38;
constexpr int32_t kRoofLevelFont = 3;
constexpr int32_t kRoofLevelHue = 1257;
// The largest item picture a cell decodes.
constexpr int kMaxCellArtSide = 1024;

struct ArtAt {
    int32_t art, x, y;
};

constexpr ArtAt kDoorsWide[] = {
    {22405, 245, 39}, {22407, 290, 39}, {22400, 337, 39}, {22402, 380, 39}};
constexpr ArtAt kDoorsPair[] = {{22402, 219, 133}, {22405, 404, 133}};
constexpr ArtAt kDoorsTall[] = {
    {22400, 245, 39}, {22401, 290, 39}, {22406, 337, 39}, {22407, 380, 39}};
constexpr ArtAt kDoorsOther[] = {{22400, 151, 39},  {22401, 196, 39},  {22402, 219, 133},
                                 {22403, 266, 136}, {22405, 357, 136}, {22405, 404, 133},
                                 {22406, 431, 39},  {22407, 474, 39}};

// Wraps the frame's own pixels without copying, so the result must not be kept past a reallocation
// of the frame.
PixelBuffer Target(GumpFrame& frame) {
    return PixelBuffer{frame.pixels.data(), frame.pitch, frame.height};
}

void DrawArt(GumpFrame& frame, int32_t art, int32_t x, int32_t y) {
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), x, y, Target(frame));
}

template <size_t N>
void DrawArts(GumpFrame& frame, const ArtAt (&arts)[N]) {
    for (const ArtAt& a : arts) {
        DrawArt(frame, a.art, a.x, a.y);
    }
}

// With rightAligned, x is the right edge: a number measured 21 wide at x 79 starts at 58 and grows
// to the left.
void DrawNumber(GumpFrame& frame, int32_t font, int32_t hue, int32_t x, int32_t y, int32_t value,
                bool rightAligned) {
    const std::string text = std::to_string(value);
    if (rightAligned) {
        int w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(font, text, w, h, ascent);
        x -= w;
    }
    DrawAsciiText(x, y, font, hue, text, frame.pixels.data(), frame.pitch,
                  Rect{0, 0, frame.width, frame.height});
}

// The cell's component picture: cut to its opaque pixels, to the cell's width and to the
// page's rows, centred in the cell's box.
void DrawCellPicture(GumpFrame& frame, int32_t graphic, int32_t cellX, int32_t cellY,
                     bool twoRows) {
    uint32_t shown = static_cast<uint32_t>(graphic) & 0x3FFF;
    int32_t hue = 0;
    const CArtDefRemapTable& remap = GetDefRemapSet().art;
    const uint32_t artId = shown + kStaticArtBase;
    // A remapped graphic takes both its picture and its hue from the table. The key includes the
    // static base, and the result is masked back to a plain graphic so that the base can be added
    // again below.
    if (remap.Contains(artId)) {
        if (const CDefRemapEntry* entry = remap.FindEntry(artId)) {
            hue = entry->hue;
        }
        shown = remap.Lookup(artId, 0) & 0x3FFF;
    }
    const std::span<const uint8_t> art = GetArtPixels(shown + kStaticArtBase);
    int w = 0, h = 0;
    // Art that cannot be sized, is empty or exceeds the limit leaves the cell blank. The limit
    // also caps the scratch buffer at 1024 * 1024 pixels.
    if (!GetStaticArtSize(art, w, h) || w <= 0 || h <= 0 || w > kMaxCellArtSide ||
        h > kMaxCellArtSide) {
        return;
    }
    // Zero marks a transparent pixel: whatever the art does not cover stays 0, and the copy loop
    // at the end skips it.
    std::vector<uint16_t> scratch(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    PixelOp op = PixelOp::CopyPixels;
    if (hue > 0) {
        op = PixelOp::HuePixels;
        // Hue 0 means no recolouring, so usable hues start at 1 and are passed one lower: hue 1
        // goes in as 0.
        SetCurrentHue(hue - 1);
    }
    // The blit target is shared drawing state, so it is saved and put back. Left as it is, it
    // would point into scratch after that vector is freed.
    uint16_t* savedPixels = GetBlitTargetPixels();
    const int32_t savedPitch = GetBlitTargetPitch(), savedBase = GetBlitBase();
    SetBlitTarget(scratch.data(), w);
    BlitRunLengthArt(op, art, Rect{0, 0, w, h}, 0, 0);
    SetBlitTarget(savedPixels, savedPitch);
    SetBlitBase(savedBase);

    const Rect b = GetOpaqueBounds(scratch, w, h);
    // The bounds are inclusive, hence the + 1: left 5 and right 70 make 66 columns, which are then
    // cut to 47.
    const int32_t boundsW = b.right - b.left + 1;
    const int32_t boundsH = b.bottom - b.top + 1;
    const int32_t cutW = std::min(boundsW, kCellWidth);
    const int32_t cutH = std::min(boundsH, twoRows ? kTwoRowMaxRows : kOneRowMaxRows);
    // With those bounds, columns 5 to 51 are normally kept. The right-kept graphic starts at 70 -
    // 47 + 1 = 24 and keeps 24 to 70. A picture that fits the cell starts at b.left either way.
    const int32_t left = (!twoRows && graphic == kRightKeptGraphic) ? b.right - cutW + 1 : b.left;
    const int32_t boxH = twoRows ? kTwoRowBoxHeight : kOneRowBoxHeight;
    const int32_t toX = cellX + (kCellWidth - cutW) / 2;
    // A one-row picture may have 120 rows in a box of 119. Integer division turns -1 / 2 into 0,
    // so it starts exactly at the cell's top.
    const int32_t toY = cellY + (boxH - cutH) / 2;
    for (int32_t row = 0; row < cutH; ++row) {
        const int32_t dy = toY + row;
        // Rows outside the frame are skipped before Row is asked for them; columns are checked for
        // each pixel below.
        if (dy < 0 || dy >= frame.height) {
            continue;
        }
        const uint16_t* src = scratch.data() + static_cast<size_t>(b.top + row) * w + left;
        uint16_t* dst = frame.Row(dy);
        for (int32_t col = 0; col < cutW; ++col) {
            const int32_t dx = toX + col;
            if (src[col] != 0 && dx >= 0 && dx < frame.width) {
                dst[dx] = ToDisplayColour(src[col]);
            }
        }
    }
}

}  // namespace

void CHouseDesignGump::FillCells() {
    // Clearing first keeps pieces and tooltips of the previous page from showing in cells this
    // page does not fill, and leaves the menu with no cells.
    cells.fill(0);
    cellTooltips.fill(0);
    twoRows = false;
    pageTrailing = 0;
    const bool alternate = alternateToggle && alternateToggle->checked;
    // Takes the tooltips of queries whose names are not shown. On wall and misc set pages
    // cellTooltips therefore stays 0.
    Cells unused{};
    switch (category) {
        case kDesignWallsOverview:
            set = -1;
            CHouseDesigner::FillWallPage(-1, wallsPage, alternate, cells, pageTrailing,
                                         cellTooltips);
            break;
        case kDesignWallSet:
            CHouseDesigner::FillWallPage(set, wallsPage, alternate, cells, pageTrailing, unused);
            break;
        case kDesignFloors:
            // The page number serves as the entry id, so a page shows one line of its table. Types
            // 2, 3 and 6 are the floors, doors and teleporters tables.
            CHouseDesigner::FillTablePage(floorsPage, 2, cells, pageTrailing);
            break;
        case kDesignDoors:
            CHouseDesigner::FillTablePage(doorsPage, 3, cells, pageTrailing);
            break;
        case kDesignStairs:
            CHouseDesigner::FillStairsPage(stairsPage, cells, false, pageTrailing);
            break;
        case kDesignMiscOverview:
            set = -1;
            CHouseDesigner::FillMiscPage(-1, miscPage, cells, pageTrailing, cellTooltips);
            break;
        case kDesignMiscSet:
            CHouseDesigner::FillMiscPage(set, miscPage, cells, pageTrailing, unused);
            break;
        case kDesignTeleporters:
            CHouseDesigner::FillTablePage(teleportersPage, 6, cells, pageTrailing);
            break;
        case kDesignRoofSet:
            CHouseDesigner::FillRoofPage(set, roofsPage, cells, pageTrailing, unused);
            // This names some cells and leaves the others as they were, so it depends on
            // cellTooltips having been zeroed above.
            CHouseDesigner::GetRoofPieceTooltips(set, roofsPage, cellTooltips);
            break;
        case kDesignRoofsOverview:
            set = -1;
            CHouseDesigner::FillRoofPage(-1, roofsPage, cells, pageTrailing, cellTooltips);
            break;
        default:
            break;
    }
    // Wall sets, misc sets and doors use one row of eight tall cells; the other component pages
    // use two rows of eight.
    twoRows = category != kDesignMenu && category != kDesignWallSet && category != kDesignDoors &&
              category != kDesignMiscSet;
    const bool overview = category == kDesignWallsOverview || category == kDesignMiscOverview ||
                          category == kDesignRoofsOverview;
    // Overviews are counted again on each call, other pages only while pageCount is 0. Code that
    // moves to another category must therefore zero pageCount, or the old count stays in force.
    if (category != kDesignMenu && (overview || pageCount == 0)) {
        pageCount = CountPages();
    }
}

void CHouseDesignGump::Refresh() {
    // Must come first: it sets the cells, twoRows and pageCount that the steps below read. The
    // image is drawn last for the same reason.
    FillCells();
    UpdateFloorDisplayButtons();
    UpdateFloorButtons();
    alternateToggle->visible = category == kDesignWallSet;
    backButton->visible =
        category == kDesignWallSet || category == kDesignMiscSet || category == kDesignRoofSet;
    roofUpButton->visible = roofDownButton->visible = category == kDesignRoofSet;
    prevPageButton->visible = nextPageButton->visible = pageCount >= 2;
    for (CHtmlGump* label : stairsLabels) {
        label->visible = category == kDesignStairs;
    }
    DrawWindowImage();
}

// Paints from back to front: cell background, component pictures, window frame, then decorations
// and counters. The frame is drawn after the pictures so that it covers them where they overlap.
void CHouseDesignGump::DrawWindowImage() {
    // The frame is allocated once and reused by later calls. If there are still no pixels
    // afterwards, nothing is painted.
    if (frames.empty() || !frames[0].HasPixels()) {
        AllocateFrame(0, width, height);
    }
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    std::fill(frame.pixels.begin(), frame.pixels.end(), uint16_t{0});
    TileGumpArtRect(121, 36, 397, 120, 3604, frame, false);
    if (category == kDesignStairs) {
        TileGumpArtRect(121, 96, 397, 2, 2604, frame, false);
    }
    if (category != kDesignMenu) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == 0 || (!twoRows && i >= 8)) {
                continue;
            }
            // Cell 10 on a two-row page is column 2 of the second row, drawn at x 132 + 47 * 2 =
            // 226 and y 97.
            const int32_t column = static_cast<int32_t>(i % 8);
            DrawCellPicture(frame, cells[i], kCellLeft + kCellWidth * column,
                            i < 8 ? kCellTop : kSecondRowTop, twoRows);
        }
    }

    const int32_t leftW = std::max(0, GumpArtWidth(22000));
    // The right end piece follows the floor count, under the same condition by which
    // UpdateFloorButtons shows the floor 4 buttons.
    const int32_t rightArt = CHouseDesigner::GetFloorCount() == 4 ? 22002 : 22009;
    const int32_t rightX = kHouseDesignWidth - std::max(0, GumpArtWidth(rightArt));
    const int32_t middleH = std::max(0, GumpArtHeight(22001));
    // The middle art is tiled over whatever width the two end pieces leave. A negative art size
    // counts as 0 above.
    TileGumpArtRect(leftW, 17, rightX - leftW, middleH, 22001, frame, false);
    DrawArt(frame, 22000, 0, 17);
    DrawArt(frame, rightArt, rightX, 17);

    if (category == kDesignDoors) {
        // Only pages 15 to 23 have their own decorations; the remaining doors pages fall through
        // to kDoorsOther.
        if (doorsPage >= 16 && doorsPage <= 18) {
            DrawArts(frame, kDoorsWide);
        } else if (doorsPage == 15) {
            DrawArts(frame, kDoorsPair);
        } else if (doorsPage >= 19 && doorsPage <= 23) {
            DrawArts(frame, kDoorsTall);
        } else {
            DrawArts(frame, kDoorsOther);
        }
    }
    // These are the same three categories for which Refresh shows the back button, so the two
    // conditions must change together.
    if (category == kDesignWallSet || category == kDesignMiscSet || category == kDesignRoofSet) {
        DrawArt(frame, 22003, 152, 0);
    }
    if (category == kDesignWallSet) {
        DrawArt(frame, 22004, 218, 4);
    } else if (category == kDesignRoofSet) {
        DrawArt(frame, 22004, 383, 4);
    }

    const int32_t components = CHouseDesigner::GetComponentCount();
    const int32_t doors = CHouseDesigner::GetDoorCount();
    // The number leaves out the doors, but its hue tests the total. With a budget of 500, 500
    // components of which 20 are doors show as 480:20, with 480 already in the over-budget hue
    // because 500 < 500 is false.
    DrawNumber(frame, kCounterFont,
               components < CHouseDesigner::GetMaxComponents() ? kCounterHue : kOverBudgetHue, 79,
               kCounterY, components - doors, true);
    DrawAsciiText(84, kCounterY, kCounterFont, kCounterHue, ":", frame.pixels.data(), frame.pitch,
                  Rect{0, 0, frame.width, frame.height});
    DrawNumber(frame, kCounterFont,
               doors < CHouseDesigner::GetMaxDoors() ? kCounterHue : kOverBudgetHue, 94, kCounterY,
               doors, false);
    DrawNumber(frame, kCounterFont, kCounterHue, 524, kCounterY, CHouseDesigner::GetDesignCost(),
               false);
    // The level is part of the painted image, so a new roof height shows only once this method
    // runs again.
    if (category == kDesignRoofSet) {
        const int32_t level = CHouseDesigner::GetRoofLevel();
        DrawNumber(frame, kRoofLevelFont, kRoofLevelHue, level == 1 ? 408 : 405, 31, level, false);
    }
}

namespace {

struct ArtPair {
    int32_t normal, pressed;
};
// Per floor kind (top, middle, first): set A not current / current, set B not current / current.
struct FloorArts {
    // In the tables below, bCurrent is b with its two arts swapped, so the current floor's set B
    // button rests on its pressed picture.
    ArtPair a, aCurrent, b, bCurrent;
};
constexpr FloorArts kTopFloor{{22250, 22252}, {22253, 22255}, {22224, 22228}, {22228, 22224}};
constexpr FloorArts kMiddleFloor{{22256, 22258}, {22259, 22261}, {22222, 22226}, {22226, 22222}};
constexpr FloorArts kFirstFloor{{22262, 22264}, {22265, 22267}, {22221, 22225}, {22225, 22221}};

// Display button arts per floor kind: state 0, states 1, 3, 5, states 2, 4, 6.
constexpr ArtPair kTopDisplay[3] = {{22300, 22302}, {22303, 22305}, {22306, 22308}};
constexpr ArtPair kMiddleDisplay[3] = {{22309, 22311}, {22312, 22314}, {22315, 22317}};
// The pairs are ordered by state, not by art number: odd states use 22324 here and even ones
// 22321.
constexpr ArtPair kFirstDisplay[3] = {{22318, 22320}, {22324, 22326}, {22321, 22323}};

void SetArt(CButtonGump* button, ArtPair art) {
    button->artId = art.normal;
    button->pressedArt = art.pressed;
}

// 0 the top floor, 1 a middle one, 2 the first.
int32_t FloorKind(int32_t floor, int32_t floorCount) {
    if (floor == 1) {
        return 2;
    }
    // In a house of 3 floors, floor 3 is the top and floor 4 counts as a middle one, which does no
    // harm because its buttons are hidden. With 4 floors, floor 3 is a middle one.
    return floor == floorCount ? 0 : 1;
}

}  // namespace

void CHouseDesignGump::UpdateFloorButtons() {
    const int32_t floors = CHouseDesigner::GetFloorCount();
    const int32_t current = CHouseDesigner::GetCurrentFloor();
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t floor = 4 - i;
        const int32_t kind = FloorKind(floor, floors);
        const FloorArts& arts = kind == 0 ? kTopFloor : kind == 1 ? kMiddleFloor : kFirstFloor;
        const bool isCurrent = floor == current;
        SetArt(floorButtonsA[i], isCurrent ? arts.aCurrent : arts.a);
        SetArt(floorButtonsB[i], isCurrent ? arts.bCurrent : arts.b);
    }
    // Index 0 is floor 4. Its display button is shown or hidden here too, not in
    // UpdateFloorDisplayButtons.
    const int32_t shown = floors == 4 ? 1 : 0;
    floorButtonsA[0]->visible = floorButtonsB[0]->visible = floorDisplayButtons[0]->visible = shown;
}

void CHouseDesignGump::UpdateFloorDisplayButtons() {
    const int32_t floors = CHouseDesigner::GetFloorCount();
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t floor = 4 - i;
        const int32_t state = CHouseDesigner::GetFloorDisplayState(floor);
        // State 0 is tested first because it is even as well: 0 gives column 0, 5 gives column 1
        // and 4 gives column 2.
        const int32_t column = state == 0 ? 0 : (state % 2 == 1 ? 1 : 2);
        const int32_t kind = FloorKind(floor, floors);
        const ArtPair* arts = kind == 0 ? kTopDisplay : kind == 1 ? kMiddleDisplay : kFirstDisplay;
        SetArt(floorDisplayButtons[i], arts[column]);
    }
}
