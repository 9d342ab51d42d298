/*
 * Shows the skills as a scrolling list of collapsible groups, with dragging between groups,
 * renaming, and icons dragged out of the window. Groups live in the shared skill table;
 * BuildSkillRows flattens them into header and skill rows, and LayoutList repaints the frame and
 * recreates the row buttons from those in view. The list's place is held twice, as the first
 * visible row and as its index, so it survives rows appearing or vanishing. Mouse handlers record
 * a press first and decide later between click, drag and double click. A change therefore goes to
 * the table, then Recount, LayoutList and SyncThumb, and group edits are also saved to file.
 */
#include "windows/character/skills/skill_gump.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/control_bodies.h"
#include "gump/controls/input_control.h"
#include "gump/controls/resize_gump.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "gump/dialogs/message_box.h"
#include "net/login/login_flow.h"
#include "net/transport/packet_builders.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/gump_strip.h"
#include "windows/character/icons/icon_kinds.h"
#include "windows/character/skills/skill_lock_button.h"
#include "world/actions/macros.h"
#include "world/objects/world_packets.h"
#include "world/speech/system_message.h"

namespace {

constexpr int32_t kArtBackground = 8000;
constexpr int32_t kArtBackgroundFallback = 2080;
constexpr int32_t kFallbackWidth = 345;
constexpr int32_t kArtMinimized = 2105;
constexpr int32_t kArtMinimize = 2093;
constexpr int32_t kArtScrollUp = 2084;
constexpr int32_t kArtScrollDown = 2085;
constexpr int32_t kArtResize = 2094;
constexpr int32_t kArtResizeHover = 2095;
constexpr int32_t kArtThumb = 2088;
constexpr int32_t kArtNewGroup = 2445;
constexpr int32_t kArtToggle = 2360;
constexpr int32_t kArtToggleChecked = 2361;
constexpr int32_t kArtTitle = 2100;
constexpr int32_t kArtFooter = 2102;
constexpr int32_t kArtRule = 2091;
constexpr int32_t kArtExpanded = 2086;
constexpr int32_t kArtCollapsed = 2087;
constexpr int32_t kArtDots = 2101;
constexpr int32_t kArtUse = 2103;
constexpr int32_t kArtUseHover = 2104;
constexpr int32_t kHeaderFont = 6;
constexpr int32_t kSkillFont = 9;
constexpr int32_t kSkillHue = 648;
constexpr int32_t kTotalFont = 3;
constexpr int32_t kTotalHue = 101;
constexpr int32_t kToggleFont = 1;
constexpr int32_t kToggleHue = 902;
constexpr int32_t kRenameChars = 16;
// The pointer must move more than this on either axis before a press becomes a drag: 4 pixels is
// still a click, 5 is a drag.
constexpr int32_t kDragSlop = 4;
// Distance past the left or right window edge at which a usable skill leaves the window as an
// icon.
constexpr int32_t kDragOutMargin = 20;
// A header click within this distance of listLeft opens or closes the group instead of selecting
// it.
constexpr int32_t kArrowZone = 20;
constexpr uint16_t kRowFill = RgbTo16(169, 152, 99);

// Set through SetSkillGump and cleared by the window's destructor, so it does not outlive the
// window it points to.
CSkillGump* g_skillGump = nullptr;
// Kept for callers of the accessors at the end; no method of the window reads it.
bool g_skillListFlag = false;

// Negative sizes count as zero, so the layout sums that use them do not shift the wrong way.
int32_t ArtWidth(int32_t art) {
    return std::max(0, GumpArtWidth(art));
}
int32_t ArtHeight(int32_t art) {
    return std::max(0, GumpArtHeight(art));
}

int32_t BackgroundArt() {
    return GumpArtWidth(kArtBackground) > 0 ? kArtBackground : kArtBackgroundFallback;
}
// Rounds the width up to a multiple of 8: the fallback 345 becomes 352.
int32_t WindowWidth() {
    const int32_t w = GumpArtWidth(kArtBackground);
    return ((w > 0 ? w : kFallbackWidth) + 7) / 8 * 8;
}

// The cast is unchecked, so the callbacks that use it may only be given to buttons that report to
// a CSkillGump.
CSkillGump* Window(CGump* g) {
    return static_cast<CSkillGump*>(g);
}
void OnMinimizeButton(CGump* g) {
    g->Minimize();
}
void OnScrollUpButton(CGump* g) {
    Window(g)->ScrollUp();
}
void OnScrollDownButton(CGump* g) {
    Window(g)->ScrollDown();
}
void OnNewGroupButton(CGump* g) {
    Window(g)->OnNewGroup();
}
void OnUseButton(CGump* g) {
    Window(g)->OnUseSkill();
}

// Keeps the low byte of each UTF-16 unit up to the terminator. The skill number is not checked
// here and must index the name table.
std::string SkillName(int32_t skill) {
    std::string name;
    for (const char16_t* c = SkillNameTable[static_cast<size_t>(skill)]; *c; ++c) {
        name.push_back(static_cast<char>(*c));
    }
    return name;
}

// 755 becomes "75.5". The absolute value keeps a second minus sign out of the fraction.
std::string Tenths(int64_t tenths) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld", static_cast<long long>(tenths / 10),
                  static_cast<long long>(std::llabs(tenths % 10)));
    return text;
}

int32_t TextWidth(int32_t font, std::string_view text) {
    int w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(font, text, w, h, ascent);
    return w;
}

// Writes pixels directly, without a clipping draw call, so all four edges are limited to the frame
// here. The right edge itself is not filled.
void FillRow(GumpFrame& frame, int32_t left, int32_t top, int32_t right) {
    const int32_t bottom = std::min<int32_t>(top + kSkillRowHeight, frame.height);
    const int32_t end = std::min<int32_t>(right, frame.width);
    for (int32_t y = std::max(top, 0); y < bottom; ++y) {
        for (int32_t x = std::max(left, 0); x < end; ++x) {
            frame.pixels[static_cast<size_t>(y * frame.pitch + x)] = kRowFill;
        }
    }
}

}  // namespace

// Names are loaded first because the first layout already draws them. The children are then
// created at the minimum height, and a saved size is applied at the end through Resize.
CSkillGump::CSkillGump(int32_t px, int32_t py) {
    debugName = "skill gump";
    LoadSkillNames();
    x = minimizedX = px;
    y = minimizedY = py;
    const DesktopWindowPlace saved = TakeDesktopSkillsPlace();
    // A negative saved x means there is no stored place, and the position passed in stands.
    if (saved.x >= 0) {
        x = minimizedX = saved.x;
        y = minimizedY = saved.y;
    }
    width = WindowWidth();
    height = kSkillWindowMinHeight;
    frames.assign(2, GumpFrame{});
    minimizedWidth = ArtWidth(kArtMinimized);
    minimizedHeight = ArtHeight(kArtMinimized);
    // Resize repeats this formula. Both must agree with the lower rule that LayoutList draws at
    // the same y, or rows would run over it.
    listBottom = height - ArtHeight(kArtResize) - 70;

    const int32_t h = ArtHeight(kArtResize);
    (new CButtonGump(170, 0, 0, kButtonPush, 0, OnMinimizeButton, kArtMinimize, kArtMinimize, 0))
        ->Link(this);
    (new CButtonGump(290, 56, 0, kButtonRepeat, 0, OnScrollUpButton, kArtScrollUp, kArtScrollUp, 0))
        ->Link(this);
    auto* newGroup = new CTextButtonGump(56, height - 59, 0, kButtonPush, 0, OnNewGroupButton,
                                         kArtNewGroup, kArtNewGroup, 0);
    newGroup->SetLabel(u"New Group");
    newGroup->SetLabelColour(7);
    newGroup->Link(this);
    (new CButtonGump(290, height - h - 66, 0, kButtonRepeat, 0, OnScrollDownButton, kArtScrollDown,
                     kArtScrollDown, 0))
        ->Link(this);
    auto* resize = new CButtonGump(170, height - h - 3, 0, kButtonPush, 0, BeginResizeFixedWidth,
                                   kArtResize, kArtResize, 0);
    resize->hoverArt = kArtResizeHover;
    resize->Link(this);
    thumb = new CThumbGump(width - 50, 72, true, height - h - 70, this, kArtThumb);
    thumb->Link(this);
    thumb->SetPosition(0, 1);
    showRealToggle = new ToggleControl(width - 150, height - 60, 0, kArtToggle, kArtToggleChecked,
                                       kToggleFont, kToggleHue, "- Show Real", false, 0, 0);
    showRealToggle->Link(this);
    showCapsToggle = new ToggleControl(width - 150, height - 48, 0, kArtToggle, kArtToggleChecked,
                                       kToggleFont, kToggleHue, "- Show Caps", false, 0, 0);
    showCapsToggle->Link(this);

    // The list starts at its top: the unnamed group's first skill, else group 0's header.
    PlaceFirstRow(BuildSkillRows(GetSkillTable().groups, expanded, Listing()), 0);
    // Needed before the saved size is applied, since Resize passes this count to the thumb.
    rowCount =
        static_cast<int32_t>(BuildSkillRows(GetSkillTable().groups, expanded, Listing()).size());
    LayoutList(-1);
    // The saved size can only be applied once the children exist, because Resize shifts them.
    // Minimizing comes last, so the full layout is ready for a later restore.
    if (saved.x >= 0) {
        if (saved.height > 0) {
            Resize(saved.width, saved.height, 0);
        }
        if (saved.minimized) {
            Minimize();
        }
    }
}

// An unfinished rename is stored and saved before the window goes. The global pointer is cleared
// only if it still names this window, so a successor stays registered.
CSkillGump::~CSkillGump() {
    if (renameField) {
        EndGroupRename();
    }
    if (g_skillGump == this) {
        g_skillGump = nullptr;
    }
}

// Fills the window's own value rows, which are displayed only in snapshot mode. Numbers out of
// range are ignored, and nothing is repainted until the next layout.
void CSkillGump::SetSkillValues(int32_t number, uint16_t value, uint16_t base, uint8_t lock,
                                uint16_t cap) {
    if (number >= 0 && number < kSkillCount) {
        rows[static_cast<size_t>(number)] = {value, base, cap, lock};
    }
}

void CSkillGump::SetSnapshotMode(bool on) {
    snapshotMode = on;
}

// The range check lets callers pass -1, which counts as closed.
bool CSkillGump::IsExpanded(int32_t group) const {
    return group >= 0 && group < kMaxSkillGroups && expanded[static_cast<size_t>(group)] != 0;
}

// Chooses between the window's own rows and the live skill tables. The index is not checked, so
// callers must pass a valid skill number.
CSkillGump::Shown CSkillGump::ShownValues(int32_t skill) const {
    const auto i = static_cast<size_t>(skill);
    if (snapshotMode) {
        const Row& r = rows[i];
        return {r.value, r.base, r.cap, r.lock};
    }
    const SkillTables& t = GetSkillTables();
    return {t.value[i], t.base[i], t.cap[i], t.lock[i]};
}

std::string CSkillGump::ValueText(int32_t skill) const {
    if (skill < 0 || skill >= kSkillCount) {
        return {};
    }
    const Shown s = ShownValues(skill);
    // Show Real wins over Show Caps when both flags are set.
    return Tenths(showReal ? s.base : showCaps ? s.cap : s.value);
}

// The flags are asked for again on each call, so two calls can list different skills if a flag
// changes in between.
SkillListing CSkillGump::Listing() const {
    return {TestLoginFlag(5), TestLoginFlag(7)};
}

// Returns a copy in which the dragged skill already sits in the group under the pointer, as a
// preview. The stored groups stay untouched until DropDraggedSkill. The value -2 means no target,
// because -1 is itself a valid group number.
SkillGroups CSkillGump::DraggedGroups() const {
    SkillGroups groups = GetSkillTable().groups;
    if (dragging && draggedSkill >= 0 && dropGroup != -2) {
        // draggedSkill is a place in display order while groupOfSkill is indexed by skill number,
        // hence the conversion.
        groups.groupOfSkill[static_cast<size_t>(SkillDisplayOrder(draggedSkill))] = dropGroup;
    }
    return groups;
}

std::vector<SkillRow> CSkillGump::AllRows() const {
    return BuildSkillRows(DraggedGroups(), expanded, Listing());
}

// Finds the first visible row again after the list has changed. If it was at index 10 and a group
// of 4 above it closes, it is found at 6 and the view does not jump. If the row itself has gone,
// the old index is used, limited to the new list.
void CSkillGump::Recount() {
    const std::vector<SkillRow> all = BuildSkillRows(GetSkillTable().groups, expanded, Listing());
    rowCount = static_cast<int32_t>(all.size());
    const int32_t at = FindSkillRow(all, firstVisible);
    PlaceFirstRow(all, at >= 0 ? at : scrollPosition);
}

// The one place that sets index and row together, so they keep describing the same row. Position
// 40 in a list of 30 gives 29; an empty list falls back to group 0's header.
void CSkillGump::PlaceFirstRow(const std::vector<SkillRow>& all, int32_t position) {
    if (all.empty()) {
        scrollPosition = 0;
        firstVisible = {true, 0};
        return;
    }
    scrollPosition = std::clamp(position, 0, static_cast<int32_t>(all.size()) - 1);
    firstVisible = all[static_cast<size_t>(scrollPosition)];
}

// Drawing, hit testing and button creation all take their rows from here, which keeps them in
// step. Rows include the drag preview.
std::vector<SkillRow> CSkillGump::VisibleRows() const {
    const std::vector<SkillRow> all = AllRows();
    int32_t from = FindSkillRow(all, firstVisible);
    if (from < 0) {
        from = std::min(scrollPosition, static_cast<int32_t>(all.size()));
    }
    std::vector<SkillRow> shown;
    for (size_t i = static_cast<size_t>(from); i < all.size(); ++i) {
        const int32_t top = listTop + 2 + static_cast<int32_t>(shown.size()) * kSkillRowHeight;
        // A row is shown only if it fits whole above listBottom.
        if (top > listBottom - kSkillRowHeight) {
            break;
        }
        shown.push_back(all[i]);
    }
    return shown;
}

void CSkillGump::SyncThumb() {
    if (thumb) {
        thumb->SetPosition(scrollPosition, rowCount);
    }
}

// Rebuilds the window's picture and row buttons from the current state. It must follow a change to
// rows, values, selection or size, as nothing repaints by itself. The frame is reused when its
// size still matches, and only cleared.
void CSkillGump::LayoutList(int32_t) {
    GumpFrame& old = frames[0];
    if (old.HasPixels() && old.width == width && old.height == height) {
        old.Clear();
    } else {
        AllocateFrame(0, width, height);
    }
    GumpFrame& frame = frames[0];
    if (frame.HasPixels()) {
        const int32_t top = ArtHeight(kArtMinimize);
        const int32_t h = ArtHeight(kArtResize);
        DrawGumpStrip(BackgroundArt(), 2, frame, top - 1, h);
        const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
        DrawGump(PixelOp::CopyPixelsTransparent, kArtTitle, 150, top + 10, dst);
        DrawGump(PixelOp::CopyPixelsTransparent, kArtFooter, 30, height - h - 56, dst);
        DrawGump(PixelOp::CopyPixelsTransparent, kArtRule, 65, top + 36, dst);
        DrawGump(PixelOp::CopyPixelsTransparent, kArtRule, 65, height - h - 70, dst);
        DrawRows(frame);
    }
    // Runs even without pixels, so the buttons always match the visible rows.
    CreateRowButtons();
    if (frame.HasPixels()) {
        DrawTotal(frame);
    }
}

void CSkillGump::DrawRows(GumpFrame& frame) {
    const SkillGroups groups = DraggedGroups();
    const SkillListing listing = Listing();
    int32_t top = listTop + 2;
    for (const SkillRow& row : VisibleRows()) {
        if (row.header) {
            const int32_t group = row.index;
            const std::string_view name(groups.names[static_cast<size_t>(group)].data());
            const int32_t nameW = TextWidth(kHeaderFont, name);
            // While a name is edited the field lies over it, so the highlight spans the row and
            // the name and dots are left out.
            const bool editing = renameField && group == selectedGroup;
            // A dragged skill vanishes inside a closed group, so the group's header is highlighted
            // to show the target.
            const bool dropHere =
                dragging && draggedSkill >= 0 && dropGroup == group && !IsExpanded(group);
            if (group == selectedGroup || dropHere) {
                FillRow(frame, listLeft + 16, top, editing ? listRight - 2 : listLeft + 16 + nameW);
            }
            // A group with no listed skills gets no arrow, matching ToggleGroup, which refuses to
            // open it.
            if (ListedSkillsIn(groups, group, listing) > 0) {
                const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
                DrawGump(PixelOp::CopyPixelsTransparent,
                         IsExpanded(group) ? kArtExpanded : kArtCollapsed, listLeft, top - 1, dst);
            }
            if (!editing) {
                const Rect clip{0, 0, listRight, frame.height};
                DrawAsciiTextEllipsis(listLeft + 16, top + AsciiLineAscent(kHeaderFont),
                                      kHeaderFont, 0, name, frame.pixels.data(), frame.pitch, clip);
                // Forcing the name width odd (40 and 41 both give 41) starts the dots of every
                // header on the same pixel parity.
                TileGumpArtRow(listLeft + 20 + (nameW | 1), top + 4, kArtDots, frame,
                               {0, 0, listRight - 12, frame.height});
            }
        } else {
            const int32_t skill = SkillDisplayOrder(row.index);
            if (dragging && row.index == draggedSkill) {
                // The right edge is always odd: a width of 352 gives 302, which is lowered to 301.
                const int32_t right = (width - 50) % 2 == 0 ? width - 51 : width - 50;
                FillRow(frame, listLeft + 22, top, right);
            }
            const int32_t baseline = top + AsciiLineAscent(kSkillFont);
            DrawAsciiTextEllipsis(listLeft + 22, baseline, kSkillFont, kSkillHue, SkillName(skill),
                                  frame.pixels.data(), frame.pitch,
                                  {0, 0, width - 90, frame.height});
            const std::string value = ValueText(skill);
            // Subtracting the text width aligns the values on a common right edge, 74 pixels in
            // from the window's.
            DrawAsciiText(width - 74 - TextWidth(kSkillFont, value), baseline, kSkillFont,
                          kSkillHue, value, frame.pixels.data(), frame.pitch,
                          {0, 0, frame.width, frame.height});
        }
        top += kSkillRowHeight;
    }
}

// Sums every skill, including those the list leaves out. Snapshot mode and Show Real add base
// values; Show Caps has no effect on the total.
void CSkillGump::DrawTotal(GumpFrame& frame) {
    int64_t total = 0;
    for (int32_t skill = 0; skill < kSkillCount; ++skill) {
        const Shown s = ShownValues(skill);
        total += snapshotMode || showReal ? s.base : s.value;
    }
    DrawAsciiText(width - 100, height - 72 + AsciiLineAscent(kTotalFont), kTotalFont, kTotalHue,
                  Tenths(total), frame.pixels.data(), frame.pitch,
                  {0, 0, frame.width, frame.height});
}

// Replaces the buttons of the previous layout. Each new button must be added to rowButtons, or the
// next call would not delete it and it would stay over the wrong row.
void CSkillGump::CreateRowButtons() {
    for (CGump* button : rowButtons) {
        delete button;
    }
    rowButtons.clear();
    const SkillTable& table = GetSkillTable();
    // Same start and step as DrawRows, with headers advancing too, so each button lands on its
    // skill's line.
    int32_t top = listTop + 2;
    for (const SkillRow& row : VisibleRows()) {
        if (!row.header) {
            const int32_t skill = SkillDisplayOrder(row.index);
            auto* lock =
                new CSkillLockButton(listRight + 24, top, skill, ShownValues(skill).lock, snapshot);
            lock->Link(this);
            rowButtons.push_back(lock);
            if (table.flags[static_cast<size_t>(skill)] & kSkillUsable) {
                auto* use = new CButtonGump(listLeft + 8, top + 1, 0, kButtonPush, 0, OnUseButton,
                                            kArtUse, kArtUse, 0);
                use->hoverArt = kArtUseHover;
                // The button's id carries the skill number, and OnUseSkill takes the skill from
                // lastButtonId.
                use->id = skill;
                use->reportId = 1;
                use->Link(this);
                rowButtons.push_back(use);
            }
        }
        top += kSkillRowHeight;
    }
}

// When minimized, a single piece of art goes straight to the back buffer, and neither the frame
// nor the children are drawn.
void CSkillGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    if (minimized) {
        int32_t sx = 0, sy = 0;
        GetScreenPosition(sx, sy);
        DrawGumpArtToBackBuffer(PixelOp::CopyPixelsTransparent, kArtMinimized, sx, sy, clip);
        return;
    }
    CGump::Draw(clip);
}

// The minimized form is hit only on the pixels of its art. Otherwise a visible child counts as
// well, even where the window's own shape is missed.
bool CSkillGump::HitTest(int32_t px, int32_t py) {
    if (minimized) {
        return GumpPixelHit(kArtMinimized, px, py) != 0;
    }
    if (CGump::HitTest(px, py)) {
        return true;
    }
    return HitsShownChild(px, py);
}

// Finds the row whose text lies under a point in window coordinates. The space to the right of the
// text is a miss, so pressing there can drag the window. A header also leaves its top in headerY,
// which BeginGroupRename needs to place its field.
bool CSkillGump::RowAt(int32_t px, int32_t py, SkillRow& hit) {
    if (px < listLeft + 2 || px > listRight - 2 || py < listTop + 2 || py > listBottom - 2) {
        return false;
    }
    const SkillGroups groups = DraggedGroups();
    int32_t top = listTop + 2;
    for (const SkillRow& row : VisibleRows()) {
        if (py >= top && py < top + kSkillRowHeight) {
            int32_t left = 0, w = 0;
            if (row.header) {
                left = listLeft + 2;
                w = TextWidth(kHeaderFont, groups.names[static_cast<size_t>(row.index)].data()) +
                    50;
                headerY = top;
            } else {
                const int32_t skill = SkillDisplayOrder(row.index);
                const Shown s = ShownValues(skill);
                // This text is only measured, never drawn; it sets how far to the right the
                // skill's name can be grabbed.
                char text[128];
                std::snprintf(text, sizeof text, "%s - %d%%", SkillName(skill).c_str(),
                              int{s.value});
                left = listLeft + 22;
                w = TextWidth(kSkillFont, text) +
                    (GetSkillTable().flags[static_cast<size_t>(skill)] & kSkillWideRow ? 30 : 0);
            }
            if (px >= left && px < left + w) {
                hit = row;
                return true;
            }
            return false;
        }
        top += kSkillRowHeight;
    }
    return false;
}

// Only records the press. Whether it becomes a click, a drag or a restore is decided later by
// OnLButtonUp, HandleCapturedMouseMove and OnHover from the values stored here.
void CSkillGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    buttonDown = true;
    dragAnchorX = px;
    dragAnchorY = py;
    NoteClickPress(clickState, firstPressTime);
    SkillRow hit;
    const bool found = !minimized && RowAt(px, py, hit);
    pressedOnHeader = found && hit.header;
    pressedOnSkill = found && !hit.header;
    pressedRow = found ? hit.index : 0;
    if (pressedOnHeader) {
        // State 0 lets OnLButtonUp act on a header at once, without waiting for a second click. It
        // also keeps pointer movement from starting a drag, which requires state 1.
        clickState = 0;
    }
    SetCapturedGump(this);
}

// A press on a skill drags that skill; any other press drags the window. An open rename is
// finished first, since the layouts during a drag would otherwise run under its field.
void CSkillGump::StartDrag() {
    if (renameField) {
        EndGroupRename();
    }
    dragging = true;
    if (pressedOnSkill) {
        draggedSkill = pressedRow;
        // Starting from the skill's current group means a release without moving leaves it there.
        dropGroup = ShownGroupOf(GetSkillTable().groups, SkillDisplayOrder(pressedRow));
        windowDrag = false;
    } else {
        windowDrag = true;
    }
}

void CSkillGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (buttonDown && clickState == 1 &&
        (std::abs(px - dragAnchorX) > kDragSlop || std::abs(py - dragAnchorY) > kDragSlop)) {
        clickState = 0;
        StartDrag();
    }
    if (!dragging) {
        return;
    }
    if (windowDrag) {
        DragGumpByMouse(this, buttonDown, px, py);
        return;
    }
    if (draggedSkill < 0) {
        return;
    }
    const int32_t skill = SkillDisplayOrder(draggedSkill);
    // Only usable skills can be dragged out. The drag state is cleared before the layout, so the
    // preview ends and the skill's row returns to its stored group. Capture is released before the
    // icon drag begins.
    if ((GetSkillTable().flags[static_cast<size_t>(skill)] & kSkillUsable) &&
        (px < -kDragOutMargin || px > width + kDragOutMargin)) {
        int32_t sx = px, sy = py;
        LocalToScreen(sx, sy);
        dragging = false;
        buttonDown = false;
        draggedSkill = -1;
        dropGroup = -2;
        LayoutList(-1);
        ClearCapturedGumpIf(this);
        DragOutSkillIcon(skill, sx, sy);
        return;
    }
    // Over empty space the target falls back to the skill's stored group.
    int32_t group = ShownGroupOf(GetSkillTable().groups, skill);
    SkillRow hit;
    if (RowAt(px, py, hit)) {
        if (hit.header) {
            group = hit.index;
        } else if (hit.index == draggedSkill) {
            // The pointer is over the preview row itself. Keeping the target avoids the row
            // jumping back and forth between its old and new group.
            group = dropGroup;
        } else {
            group = ShownGroupOf(GetSkillTable().groups, SkillDisplayOrder(hit.index));
        }
    }
    // A layout is costly, so it runs only when the target group changes.
    if (group != dropGroup) {
        dropGroup = group;
        LayoutList(-1);
    }
}

// Settles a press once the double-click time has run out: still held, it becomes a drag; released,
// a single click. While a skill is dragged above or below the list, each call also scrolls one
// row.
void CSkillGump::OnHover() {
    if (DropExpiredClick(clickState, firstPressTime)) {
        if (buttonDown) {
            StartDrag();
        } else {
            OnRowClick();
        }
    }
    if (dragging && draggedSkill >= 0) {
        int32_t mx = 0, my = 0;
        GetMousePosition(mx, my);
        ScreenToLocal(mx, my);
        if (my < listTop) {
            ScrollUp();
        } else if (my > listBottom) {
            ScrollDown();
        }
    }
}

// Stores the dragged skill's new group and saves the file. It needs draggedSkill and dropGroup
// intact, so OnLButtonUp calls it before resetting them.
void CSkillGump::DropDraggedSkill() {
    const std::vector<SkillRow> before =
        BuildSkillRows(GetSkillTable().groups, expanded, Listing());
    const SkillRow dragged{false, draggedSkill};
    SkillRow keep = firstVisible;
    // If the dragged skill is the top row, the view is anchored to the row after it. Otherwise the
    // list would follow the skill to its new group.
    if (keep == dragged) {
        const int32_t at = FindSkillRow(before, dragged);
        if (at >= 0 && at + 1 < static_cast<int32_t>(before.size())) {
            keep = before[static_cast<size_t>(at + 1)];
        }
    }
    GetSkillTable().groups.groupOfSkill[static_cast<size_t>(SkillDisplayOrder(draggedSkill))] =
        dropGroup;
    firstVisible = keep;
    Recount();
    SaveSkillGroups();
}

// Ends a drag, restores the window in click state 2, or handles the click in state 0. In state 1
// nothing happens yet, because OnHover waits for a possible second click.
void CSkillGump::OnLButtonUp(int32_t, int32_t) {
    buttonDown = false;
    if (dragging) {
        const bool droppedSkill = draggedSkill >= 0 && dropGroup != -2;
        if (droppedSkill) {
            DropDraggedSkill();
        }
        dragging = false;
        windowDrag = false;
        draggedSkill = -1;
        dropGroup = -2;
        LayoutList(-1);
        SyncThumb();
    } else if (clickState == 2) {
        clickState = 0;
        Restore();
    } else if (clickState == 0) {
        OnRowClick();
    }
    ClearCapturedGumpIf(this);
}

void CSkillGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

// Moves one row per call, however many notches are reported.
void CSkillGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    if (notches > 0) {
        ScrollUp();
    } else if (notches < 0) {
        ScrollDown();
    }
}

void CSkillGump::ToggleGroup(int32_t group) {
    if (ListedSkillsIn(GetSkillTable().groups, group, Listing()) == 0) {
        return;
    }
    expanded[static_cast<size_t>(group)] = !expanded[static_cast<size_t>(group)];
    // Recount must precede the layout, which picks its rows from the first visible row.
    Recount();
    LayoutList(-1);
    SyncThumb();
}

// Works from the press stored by OnLButtonDown. On a header, the first click selects the group and
// a second one starts the rename. Finishing an open rename clears the selection, so a click on
// that same header merely selects it again.
void CSkillGump::OnRowClick() {
    if (renameField) {
        EndGroupRename();
    }
    if (pressedOnHeader && pressedRow >= 0 && pressedRow < GetSkillTable().groups.count) {
        if (dragAnchorX < listLeft + kArrowZone) {
            selectedGroup = -1;
            ToggleGroup(pressedRow);
            return;
        }
        if (selectedGroup == pressedRow) {
            BeginGroupRename();
        } else {
            selectedGroup = pressedRow;
            // The window takes the focus so that the Delete key can reach OnKey for the selected
            // group.
            SetKeyboardFocus(this);
            LayoutList(-1);
        }
        return;
    }
    if (selectedGroup != -1) {
        selectedGroup = -1;
        LayoutList(-1);
    }
}

// Opens an edit field over the selected header, using the headerY left by RowAt. The final layout
// runs with renameField set, so DrawRows leaves the old name out from under the field.
void CSkillGump::BeginGroupRename() {
    const int32_t group = selectedGroup;
    renameField = new InputControl(
        listLeft + 13, headerY - 8, 0,
        InputControl::Size{listRight - listLeft + 1, AsciiLineHeight(kHeaderFont) + 4}, kFieldText,
        kRenameChars, kHeaderFont, 0, true, false, false);
    renameField->Link(this);
    renameField->SetText(GetSkillTable().groups.names[static_cast<size_t>(group)].data());
    renameField->caret = static_cast<int32_t>(renameField->Text().size());
    renameField->Redraw();
    SetKeyboardFocus(renameField);
    LayoutList(-1);
}

// Stores the edited name, saves the groups and clears the selection. Callers that still need the
// selected group must read it beforehand. An empty text keeps the old name.
void CSkillGump::EndGroupRename() {
    InputControl* field = renameField;
    if (!field) {
        return;
    }
    // Cleared first, so a nested call returns at once and the layout no longer treats the row as
    // being edited.
    renameField = nullptr;
    SkillGroups& groups = GetSkillTable().groups;
    // Copied out because the field is deleted below. The cut to 16 characters leaves room for the
    // terminator.
    const std::string text(field->Text().substr(0, kSkillGroupNameBytes - 1));
    if (!text.empty() && selectedGroup >= 0 && selectedGroup < groups.count) {
        auto& name = groups.names[static_cast<size_t>(selectedGroup)];
        name.fill('\0');
        std::memcpy(name.data(), text.data(), text.size());
    }
    delete field;
    SaveSkillGroups();
    selectedGroup = -1;
    LayoutList(-1);
}

void CSkillGump::OnEnter() {
    EndGroupRename();
}

void CSkillGump::ScrollDown() {
    if (renameField) {
        EndGroupRename();
    }
    const std::vector<SkillRow> all = BuildSkillRows(GetSkillTable().groups, expanded, Listing());
    const int32_t at = FindSkillRow(all, firstVisible);
    // Stops when the last row is already on top, or when the first visible row is not in the list.
    if (at < 0 || at + 1 >= static_cast<int32_t>(all.size())) {
        return;
    }
    PlaceFirstRow(all, at + 1);
    LayoutList(-1);
    SyncThumb();
}

void CSkillGump::ScrollUp() {
    if (renameField) {
        EndGroupRename();
    }
    const std::vector<SkillRow> all = BuildSkillRows(GetSkillTable().groups, expanded, Listing());
    const int32_t at = FindSkillRow(all, firstVisible);
    // Covers both the top of the list and a first row that is not found (-1).
    if (at <= 0) {
        return;
    }
    PlaceFirstRow(all, at - 1);
    LayoutList(-1);
    SyncThumb();
}

// Turns the thumb's position within its range into a row. Unlike ScrollUp and ScrollDown, it does
// not set the thumb, which supplied the position.
void CSkillGump::OnScroll(int32_t position, int32_t range, CGump*) {
    if (range <= 0) {
        return;
    }
    if (renameField) {
        EndGroupRename();
    }
    const std::vector<SkillRow> all = BuildSkillRows(GetSkillTable().groups, expanded, Listing());
    PlaceFirstRow(all, static_cast<int32_t>(ThumbShare(position, range, rowCount)));
    LayoutList(-1);
}

void CSkillGump::OnNewGroup() {
    if (renameField) {
        EndGroupRename();
    }
    SkillGroups& groups = GetSkillTable().groups;
    if (groups.count >= kMaxSkillGroups) {
        ShowMessageBox("Too many skill groups.", this, 0, false);
        return;
    }
    // The current count is the index of the first free slot, and the check above guarantees there
    // is one. The default name fits the 17 bytes with its terminator.
    auto& name = groups.names[static_cast<size_t>(groups.count)];
    name.fill('\0');
    std::strcpy(name.data(), "New Group");
    expanded[static_cast<size_t>(groups.count)] = 0;
    // Makes the new header the first visible row. The count must grow before Recount, or that row
    // would not be found.
    firstVisible = {true, groups.count};
    ++groups.count;
    Recount();
    LayoutList(-1);
    SyncThumb();
    SaveSkillGroups();
}

void CSkillGump::DeleteSelectedGroup() {
    SkillGroups& groups = GetSkillTable().groups;
    const int32_t group = selectedGroup;
    if (group < 0 || group >= groups.count) {
        return;
    }
    // Group 0 has to stay, as it takes in the skills of deleted groups.
    if (group == 0) {
        ShowMessageBox("Cannot delete this group.", this, 0, false);
        return;
    }
    bool moved = false;
    // Deleting group 3 of 6 sends its skills to 0 and renumbers 4 to 3 and 5 to 4; -1 is
    // unaffected. Names and open states shift the same way below, so numbers and names still
    // match, and the freed last slot is cleared.
    for (int32_t& of : groups.groupOfSkill) {
        if (of == group) {
            of = 0;
            moved = true;
        } else if (of > group) {
            --of;
        }
    }
    for (int32_t g = group; g + 1 < groups.count; ++g) {
        groups.names[static_cast<size_t>(g)] = groups.names[static_cast<size_t>(g + 1)];
        expanded[static_cast<size_t>(g)] = expanded[static_cast<size_t>(g + 1)];
    }
    --groups.count;
    groups.names[static_cast<size_t>(groups.count)].fill('\0');
    expanded[static_cast<size_t>(groups.count)] = 0;
    if (renameField) {
        EndGroupRename();
    }
    selectedGroup = -1;
    const std::vector<SkillRow> all = BuildSkillRows(groups, expanded, Listing());
    rowCount = static_cast<int32_t>(all.size());
    // The scroll place is worked out again from the thumb's share of the shorter list. Without a
    // range the list returns to its top.
    const int32_t range = thumb ? thumb->Range() : 0;
    PlaceFirstRow(
        all, static_cast<int32_t>(ThumbShare(range > 0 ? thumb->Position() : 0, range, rowCount)));
    LayoutList(-1);
    SyncThumb();
    SaveSkillGroups();
    if (moved) {
        ShowSystemMessage(0, 3, "Skills moved to Miscellaneous.");
    }
}

void CSkillGump::OnKey(uint32_t key) {
    if (key == kKeyDelete && selectedGroup >= 0) {
        DeleteSelectedGroup();
    }
}

// Keeps the two toggles exclusive: ticking one unticks the other. Changes from other children are
// ignored.
void CSkillGump::OnChildChanged(CGump* child) {
    if (child == showRealToggle) {
        showReal = showRealToggle->checked;
        if (showReal && showCapsToggle && showCapsToggle->checked) {
            showCapsToggle->checked = 0;
            showCapsToggle->Redraw();
        }
    } else if (child == showCapsToggle) {
        showCaps = showCapsToggle->checked;
        if (showCaps && showRealToggle && showRealToggle->checked) {
            showRealToggle->checked = 0;
            showRealToggle->Redraw();
        }
    } else {
        return;
    }
    // Both flags are read again because the other toggle may just have been unticked. With caps on
    // and real newly ticked, showCaps would otherwise stay set.
    showReal = showRealToggle->checked;
    showCaps = showCapsToggle->checked;
    LayoutList(-1);
}

// For skill 12 the command text is "12 0". The skill is also remembered as the last one used, for
// macros.
void CSkillGump::OnUseSkill() {
    const int32_t skill = lastButtonId;
    char text[24];
    std::snprintf(text, sizeof text, "%d %d", skill, 0);
    std::array<uint8_t, 32> buffer{};
    SendWorldPacket(BuildTextCommandPacket(buffer, 0x24, text));
    SetMacroLastSkill(skill);
}

// The requested width is ignored; the width comes from the background art. Children in the right
// or lower half follow their edge, judged by the old size, so width and height may change only
// after the loop.
void CSkillGump::Resize(int32_t, int32_t h, int32_t) {
    const int32_t newWidth = WindowWidth();
    const int32_t newHeight = std::max(h, kSkillWindowMinHeight);
    const int32_t dw = newWidth - width;
    const int32_t dh = newHeight - height;
    for (CGump* c = firstChild; c; c = c->nextSibling) {
        if (c == thumb) {
            thumb->x += dw;
            thumb->minX += dw;
            thumb->maxX += dw;
            // Only the lower limit moves, so the thumb's track grows with the list.
            thumb->maxY += dh;
            continue;
        }
        if (c->x > width / 2) {
            c->x += dw;
        }
        if (c->y > height / 2) {
            c->y += dh;
        }
    }
    width = newWidth;
    height = newHeight;
    // Must be set before the layout, because it decides how many rows fit.
    listBottom = height - ArtHeight(kArtResize) - 70;
    LayoutList(-1);
    SyncThumb();
}

// Null when no window is registered.
CSkillGump* GetSkillGump() {
    return g_skillGump;
}
// Only stores the pointer; a window registered before is not deleted.
void SetSkillGump(CSkillGump* gump) {
    g_skillGump = gump;
}
bool GetSkillListFlag() {
    return g_skillListFlag;
}
void SetSkillListFlag(bool on) {
    g_skillListFlag = on;
}
