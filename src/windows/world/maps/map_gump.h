// CMapGump: the start-location map of character creation. It shows the world map with up to
// nine town markers and names and a description of the selected town; clicking a name selects
// the town, a double click or the accept button creates the character there, back returns to
// the appearance page.
#pragma once

#include <array>
#include <cstdint>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"

class CButtonGump;
class CHtmlGump;

struct StartTown {
    const char* name;
    int32_t labelX, labelY;
    int32_t markerX, markerY;
    int32_t descriptionId;
};

inline constexpr int32_t kStartTownCount = 9;
const std::array<StartTown, kStartTownCount>& StartTowns();
// The description cliloc of a town index (1074235 for any index outside the table).
int32_t StartTownDescription(int32_t index);

class CMapGump : public CGump {
public:
    // Takes the keyboard focus while it is up; the appearance page is found again, when back
    // is pressed, through its own module pointer.
    explicit CMapGump(int32_t mapArt);
    ~CMapGump() override;

    // Whether the town is offered: towns 1 to 4, or all nine with the all-towns flag.
    bool IsOffered(int32_t town) const;
    // The offered town whose name is under the point, -1 for none.
    int32_t TownAt(int32_t x, int32_t y) const;
    void Repaint();
    void RebuildDescription();

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override {}
    void OnHover() override;

    float dragFlag = 0.0f;
    uint32_t clickTick = 0;
    int32_t clickState = 0;
    int32_t buttonDown = 0;
    int32_t selected = 0;
    int32_t previousSelected = 0;
    CHtmlGump* descriptionPane = nullptr;
    Rect clip{0, 0, 640, 480};
    int32_t hovered = -1;
    char selectedName[64] = {};
    CButtonGump* acceptButton = nullptr;
    CButtonGump* backButton = nullptr;
    int32_t mapArt = 0;
    // How many times the description pane was made (a re-click of the selected town makes none).
    int32_t descriptionBuilds = 0;
};

CMapGump* GetMapGump();
// The map's back button: the appearance page is shown again and the map goes.
void OnMapGumpBack(CGump* map);
