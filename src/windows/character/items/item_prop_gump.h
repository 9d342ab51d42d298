// CItemPropGump: the one window that shows an object's property list (its name as the title, the
// other lines as the body), open at its own place or next to the pointer, and collapsed to a
// small picture between objects. A double click on it cycles the display's mode.
#pragma once

#include <cstdint>
#include <string>

#include "gump/core/gump.h"

class CButtonGump;
class CHtmlGump;
class CItemPropertiesIconGump;

inline constexpr int32_t kItemPropGumpId = 9274;
inline constexpr int32_t kItemPropWidth = 270;
inline constexpr int32_t kItemPropHeight = 120;

class CItemPropGump : public CGump {
public:
    // At the saved position when x or y is -1; kept on screen. Starts collapsed (open at once in
    // mode 1) and links itself at the top level.
    CItemPropGump(int32_t x, int32_t y);
    ~CItemPropGump() override;

    bool IsItemPropGump() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;

    // The collapse button's action: collapsed at the saved position; mode 1 becomes mode 2.
    void Collapse();
    // The collapse of the pointer leaving an object: the window keeps its place.
    void Fold();
    // Shows the object's list: texts, size, opening, placement (with `place`) and frame.
    void ShowList(uint32_t serial, bool html, bool place);
    // Paints the frame of the open window or the collapsed picture, and the texts.
    void RedrawFrame();
    // The icon of modes 2 and 3 gives its place to the window and goes.
    void DropIcon();
    // Where the desktop file keeps the window: the icon's place when there is one.
    void GetSavePosition(int32_t& px, int32_t& py) const;

    CItemPropertiesIconGump* icon = nullptr;
    int32_t buttonHeld = 0;
    int32_t dragged = 0;
    int32_t hasBody = 0;
    uint32_t firstPressTime = 0;
    int32_t clickState = 0;
    CButtonGump* collapseButton = nullptr;
    std::u16string titleText;
    std::u16string bodyText;
    // The title's 15-bit colour.
    uint16_t titleColour = 0x7FE0;

private:
    void CollapseToPicture();
    void PlaceViews();

    CHtmlGump* titleView_ = nullptr;
    CHtmlGump* bodyView_ = nullptr;
    int32_t pressX_ = 0;
    int32_t pressY_ = 0;
};

// The property window, or null.
CItemPropGump* GetItemPropGump();
// The title colour of an object by its notoriety hue (mobiles; every other object 0x7FE0).
uint16_t ItemPropTitleColour(int32_t notorietyHue);
