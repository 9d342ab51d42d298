/*
 * Runs the choice of a start town on a map painted into one frame. The constructor presets a town,
 * adds the buttons and paints. After that, mouse moves and presses look up the town name under the
 * pointer, update the hovered or selected index and repaint the frame. A change of selection also
 * replaces the description pane. A double click or the accept button hands over to
 * OnCharCreationAccept, and back destroys the map and shows the creation page again.
 */
#include "windows/world/maps/map_gump.h"

#include "app/language/cliloc.h"
#include "app/shell/main_window.h"
#include "app/text/text_field_copy.h"
#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/creation_choices.h"
#include "frontend/login_phase.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/control_bodies.h"
#include "gump/controls/input_control.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"
#include "platform/clock.h"
#include "platform/input_state.h"

namespace {

// The map built last; the destructor clears it only if it still points at the map being destroyed.
CMapGump* g_map = nullptr;

constexpr int32_t kFrameArt = 5536;
constexpr int32_t kMarkerArt = 1209;
constexpr int32_t kSelectedMarkerArt = 1210;
constexpr int32_t kNameFont = 3;
constexpr uint16_t kSelectedHue = 1153;
constexpr uint16_t kHoveredHue = 153;
constexpr uint16_t kNameHue = 88;
constexpr int32_t kUnknownTownDescription = 1074235;

// A row's position is the town index used by the preset selection and by IsOffered, so reordering
// rows changes both. Label and marker are placed separately: in row 3 the name starts at x 335 and
// the marker at 395.
constexpr std::array<StartTown, kStartTownCount> kTowns = {{
    {"Bellmarch", 101, 143, 101, 143, 1075072},
    {"Tarnholt", 247, 96, 247, 96, 1075073},
    {"Carrowmere", 173, 203, 173, 203, 1075074},
    {"Wyndspire", 335, 160, 395, 160, 1075075},
    {"Qastren", 200, 307, 200, 307, 1075076},
    {"Pellamar", 335, 252, 335, 252, 1075077},
    {"Orrinford", 161, 396, 161, 396, 1075078},
    {"Saltreach", 99, 247, 99, 247, 1075079},
    {"Dunhallow", 277, 133, 277, 133, 1075080},
}};

}  // namespace

const std::array<StartTown, kStartTownCount>& StartTowns() {
    return kTowns;
}

int32_t StartTownDescription(int32_t index) {
    return index >= 0 && index < kStartTownCount ? kTowns[static_cast<size_t>(index)].descriptionId
                                                 : kUnknownTownDescription;
}

CMapGump* GetMapGump() {
    return g_map;
}

CMapGump::CMapGump(int32_t art) : mapArt(art) {
    debugName = "map gump";
    width = 640;
    height = 480;
    g_map = this;
    // Race 1 starts on town 0, any other race on town 2. Setting previousSelected as well means
    // that a click on the preset town does not rebuild its description.
    selected = GetCharCreationState().race == 1 ? 0 : 2;
    previousSelected = selected;
    hovered = selected;
    CopyIntoField(selectedName, kTowns[static_cast<size_t>(selected)].name);
    // The frame has to exist before Repaint draws into it.
    AllocateFrame(0, width, height);
    acceptButton =
        AddArtButton(this, 610, 435, 5540, 5542, 5541, kNoToolTipId, OnCharCreationAccept);
    backButton = AddArtButton(this, 586, 435, 5537, 5539, 5538, kNoToolTipId, OnMapGumpBack);
    RebuildDescription();
    Repaint();
    // The hidden appearance page must not go on taking the keys typed over the map.
    SetKeyboardFocus(this);
}

CMapGump::~CMapGump() {
    if (g_map == this)
        g_map = nullptr;
}

bool CMapGump::IsOffered(int32_t town) const {
    if (town < 0 || town >= kStartTownCount)
        return false;
    // The index is checked first, so callers may pass -1 for no town.
    return GetCharCreationState().allTowns || (town >= 1 && town <= 4);
}

int32_t CMapGump::TownAt(int32_t px, int32_t py) const {
    for (int32_t town = 0; town < kStartTownCount; ++town) {
        if (!IsOffered(town))
            continue;
        const StartTown& t = kTowns[static_cast<size_t>(town)];
        int w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(kNameFont, t.name, w, h, ascent);
        // The name is what takes the click, not the marker. The box is as wide as the measured
        // text and reaches one text height above and below labelY: a name 14 high at 143 is hit
        // from 129 to 157. Where boxes overlap, the lower index wins.
        if (px >= t.labelX && px <= t.labelX + w && py >= t.labelY - h && py <= t.labelY + h)
            return town;
    }
    return -1;
}

void CMapGump::Repaint() {
    GumpFrame& frame = frames[0];
    // Everything is painted from scratch, back to front: the map, the frame art over it, then
    // markers and names.
    frame.Clear();
    DrawArtIntoFrame(frame, mapArt, 57, 49, true);
    DrawArtIntoFrame(frame, kFrameArt, 0, 4, true);
    for (int32_t town = 0; town < kStartTownCount; ++town) {
        if (!IsOffered(town))
            continue;
        const StartTown& t = kTowns[static_cast<size_t>(town)];
        DrawArtIntoFrame(frame, town == selected ? kSelectedMarkerArt : kMarkerArt, t.markerX,
                         t.markerY, true);
        // Selection outranks hovering, so the selected name keeps its hue under the pointer.
        const uint16_t hue = town == selected  ? kSelectedHue
                             : town == hovered ? kHoveredHue
                                               : kNameHue;
        DrawAsciiTextEllipsis(t.labelX, t.labelY, kNameFont, hue, t.name, frame.pixels.data(),
                              frame.pitch, clip);
    }
}

void CMapGump::RebuildDescription() {
    if (selected < 0)
        return;
    // The pane is replaced rather than refilled. On the first call the pointer is null and the
    // delete does nothing.
    delete descriptionPane;
    descriptionPane = new CHtmlGump(this, 0, 0, 0, false);
    descriptionPane->SetRect(452, 60, 173, 367);
    descriptionPane->SetText(ClilocText(static_cast<uint32_t>(StartTownDescription(selected))), 0);
    descriptionPane->Link(this);
    ++descriptionBuilds;
}

void CMapGump::Draw(const Rect& drawClip) {
    if (visible)
        CGump::Draw(drawClip);
}

bool CMapGump::HitTest(int32_t px, int32_t py) {
    // The window takes the mouse beyond its 640 x 480 picture, up to x 839 and y 629.
    return visible && px >= 0 && py >= 0 && px < width + 200 && py < height + 150;
}

void CMapGump::OnMouseMove(int32_t px, int32_t py) {
    ResetMouseCursor(0);
    hovered = TownAt(px, py);
    Repaint();
}

void CMapGump::OnLButtonDown(int32_t px, int32_t py) {
    const int32_t town = TownAt(px, py);
    // A press off every name, or on the town already selected, keeps the selection and its pane.
    if (town >= 0 && town != previousSelected) {
        CopyIntoField(selectedName, kTowns[static_cast<size_t>(town)].name);
        selected = previousSelected = town;
        RebuildDescription();
    }
    Repaint();
    dragAnchorX = px;
    dragAnchorY = py;
    buttonDown = 1;
    BringToFront(true);
    NoteClickPress(clickState, clickTick);
}

void CMapGump::OnHover() {
    if (DropExpiredClick(clickState, clickTick)) {
        // A button held until the click expires marks a drag, which makes the release do nothing
        // more than clear the flag.
        if (buttonDown)
            dragFlag = 1.0f;
    }
}

void CMapGump::OnLButtonUp(int32_t, int32_t) {
    buttonDown = 0;
    SetCapturedGump(nullptr);
    if (dragFlag != 0.0f) {
        dragFlag = 0.0f;
        clickState = 0;
        return;
    }
    // A double click anywhere on the map accepts the selected town, not only one on a name. The
    // state is cleared first, so no member is touched after the handler has run.
    if (clickState == 2) {
        clickState = 0;
        OnCharCreationAccept(this);
    }
}

void OnMapGumpBack(CGump* gump) {
    auto* map = static_cast<CMapGump*>(gump);
    map->visible = 0;
    delete map;
    // The map is gone by now, so the page is looked up through its own getter and may be null.
    // Focus returns to the name field, since the map had taken it.
    if (CCharCreationGump* page = GetCharCreationGump()) {
        page->visible = 1;
        SetKeyboardFocus(page->nameField);
    }
}
