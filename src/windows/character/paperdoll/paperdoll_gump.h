// The paperdoll: a mobile in full figure, its body and worn items drawn as equipment art in
// layer order under its title. The player's own adds the command buttons, the side slots of
// small worn items and the profile and party areas. Worn items are looked at, used, lifted and
// worn on the figure; an item carried over an empty layer shows there translucent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gump/core/gump.h"

class CButtonGump;
class CMobile;

inline constexpr int32_t kPaperdollArt = 2000;
inline constexpr int32_t kOtherPaperdollArt = 2001;
inline constexpr int32_t kMinimizedPaperdollArt = 2030;
inline constexpr size_t kPaperdollTitleChars = 60;
inline constexpr int32_t kBackpackLayer = 21;

class CPaperdollGump : public CGump {
public:
    // The frame count and size are not used: the window is sized from its art.
    CPaperdollGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames, int32_t width,
                   int32_t height, std::string_view title = {}, bool warMode = false);

    bool IsPaperdollGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    // Closes the window.
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void OnMouseLeave() override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;

    // Lets the player lift items off the mobile through this window.
    void SetCanLiftItems(bool on);
    // Builds the picture again before the next draw.
    void MarkDirty();
    // The layer whose item is shown under a local point, -1 for none; the backpack (21) only
    // when asked for. Layers 11 and 16 are never found.
    int32_t LayerAt(int32_t px, int32_t py, bool includeBackpack);
    // Paints the picture into frame 0 now.
    void Redraw();

    // The war button's arts: normal, pressed and under the mouse.
    void SetWarButtonArts(int32_t normal, int32_t pressed, int32_t hover);
    int32_t GetWarButtonArt(int32_t which) const;

    // The title line, at most 60 characters.
    std::string title;
    bool titleFlag = false;
    bool canLiftItems = false;
    bool own = false;
    bool dirty = true;
    // The layer under the last left press; while an item is carried over the window, the empty
    // layer it would be worn on. -1 for none.
    int32_t highlightedLayer = -1;

private:
    CMobile* Mobile() const;
    void SingleClick(int32_t px, int32_t py);
    void DoubleClick(int32_t px, int32_t py);
    void Lift();
    void DrawFigure(struct GumpFrame& frame);

    CButtonGump* warButton_ = nullptr;
    int32_t warButtonArts_[3] = {2021, 2022, 2023};
    bool dragConsumed_ = false;
    bool buttonHeld_ = false;
    uint32_t firstPressTick_ = 0;
    int32_t clickState_ = 0;
    int32_t pressX_ = 0;
    int32_t pressY_ = 0;
};

// The player's requests of the paperdoll: the own paperdoll (the use request with bit 0x80000000
// on the serial), and the guild (encoded command 40) and quest log (50) windows.
void SendOpenOwnPaperdoll();
void SendPlayerCommand40();
void SendPlayerCommand50();

// Marks every open paperdoll of the mobile for redrawing its equipment.
void MarkPaperdollsDirty(CItem* mobile);

// The paperdoll's buttons, each called with the paperdoll window.
void TogglePlayerWarMode(CGump* paperdoll);
void OpenStatusFromPaperdoll(CGump* paperdoll);
void RequestSkillsWindow(CGump* paperdoll);
// Saves the desktop and asks whether to quit to the login screen.
void ConfirmQuit(CGump* paperdoll);
