// The paperdoll: a mobile's equipment window.
#pragma once

#include <string>

#include "gump/core/gump.h"

class CPaperdollGump : public CGump {
public:
    CPaperdollGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames, int32_t width,
                   int32_t height);
    bool IsPaperdollGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    // Lets the player lift items off the mobile through this window.
    void SetCanLiftItems(bool on);

    // The title line the server sent and bit 0 of its flags.
    std::string title;
    bool titleFlag = false;
    bool canLiftItems = false;

    // The layer whose item is shown under a local point, -1 for none; layer 21 (the backpack)
    // only when asked for.
    int32_t LayerAt(int32_t x, int32_t y, bool includeBackpack);
    // Draws the equipment again on the next frame.
    void MarkDirty();

    // The layer previewed for the item being dragged over the window, -1 for none.
    int32_t highlightedLayer = -1;

    // The war button's arts: normal, pressed and under the mouse.
    void SetWarButtonArts(int32_t normal, int32_t pressed, int32_t hover);
    int32_t GetWarButtonArt(int32_t which) const;

private:
    int32_t warButtonArts_[3] = {2021, 2022, 2023};
};

// The player's requests of the paperdoll: the own paperdoll (the use request with bit 0x80000000
// on the serial), and the guild (encoded command 40) and quest log (50) windows.
void SendOpenOwnPaperdoll();
void SendPlayerCommand40();
void SendPlayerCommand50();
// The skills button: asks for the player's skills (mobile query of kind 5); the answer opens or
// raises the skills window.
void RequestSkillsWindow();

// Marks every open paperdoll of the mobile for redrawing its equipment.
void MarkPaperdollsDirty(CItem* mobile);
