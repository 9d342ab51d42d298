/*
 * Builds the bar with two ready-painted frames, index 0 for the full strip and index 1 for the
 * stub, and switches between them. The toggle's checked state decides the frame, the width and the
 * buttons' visibility, and both drawing and the toggle's change notice apply it through one
 * method. The current bar and the help alert are kept at file level, so the alert outlives a bar
 * and the next one picks it up.
 */
#include "windows/character/bars/menu_bar_gump.h"

#include <algorithm>

#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/login/in_world.h"
#include "windows/character/bars/menu_bar_actions.h"

namespace {

constexpr int32_t kFrameArt = 5054;
constexpr int32_t kNarrowArt = 2443;
constexpr int32_t kWideArt = 2445;
constexpr int32_t kCollapsedArt = 5537;
constexpr int32_t kExpandedArt = 5540;
constexpr int32_t kToggleHue = 902;
constexpr int32_t kHelpAlertArt = kNarrowArt;

struct MenuButton {
    uint32_t cliloc;  // 0: the literal context help label
    int32_t art;
    ButtonCallback action;
};

// The order is the order on screen. The context help entry has to stay last, because the alert
// code finds its button by the last index.
constexpr MenuButton kButtons[kMenuBarButtonCount] = {
    {3000430, kNarrowArt, OpenRadarFromMenubar},   {3001020, kWideArt, OpenPaperdollFromMenubar},
    {3000431, kWideArt, UseOwnBackpack},           {3000129, kWideArt, OpenJournalFromMenubar},
    {3000130, kNarrowArt, OpenSkillsFromMenubar},  {3000131, kNarrowArt, OpenChatFromMenubar},
    {3000134, kNarrowArt, RequestHelpFromMenubar}, {0, kNarrowArt, OpenContextHelp},
};

CMenuBarGump* g_menuBar = nullptr;
bool g_helpAlert = false;

// Null is accepted, since the alert can change while no bar exists.
void ShowHelpAlert(CTextButtonGump* button) {
    if (button) {
        button->flashArt = g_helpAlert ? kHelpAlertArt : 0;
    }
}

}  // namespace

CMenuBarGump::CMenuBarGump() {
    debugName = "menubar";
    width = kMenuBarWidth;
    height = kMenuBarHeight;
    visible = InWorldFlag ? 1 : 0;
    frames.resize(2);
    frames[0].Allocate(kMenuBarWidth, kMenuBarHeight);
    frames[1].Allocate(kMenuBarStubWidth, kMenuBarHeight);
    for (GumpFrame& frame : frames) {
        PaintGumpFrame9(kFrameArt, frame, true);
    }
    // The button widths come from the art itself; the height is fetched because the call returns
    // it, and is not used.
    int32_t narrow = 0, wide = 0, h = 0;
    GetGumpSize(kNarrowArt, narrow, h);
    GetGumpSize(kWideArt, wide, h);

    toggle = new ToggleControl(5, 3, 0, kCollapsedArt, kExpandedArt, 1, kToggleHue, "", true, 0, 0);
    toggle->Link(this);
    // Side by side from x 30; nothing keeps the last inside the bar: the buttons are children
    // and are drawn and hit outside its frame.
    int32_t bx = kMenuBarStubWidth;
    for (int32_t k = 0; k < kMenuBarButtonCount; ++k) {
        const MenuButton& b = kButtons[k];
        auto* button = new CTextButtonGump(bx, 1, 0, kButtonPush, 0, b.action, b.art, b.art, 0);
        button->hoverArt = b.art;
        if (b.cliloc) {
            button->SetLabelCliloc(b.cliloc);
        } else {
            button->SetLabel(u"< ? >");
        }
        button->Link(this);
        buttons[k] = button;
        // Each button starts where the previous one ends: the first at 30, the second at 30 plus
        // the narrow art's width. An entry with a third art would be advanced by the wide width.
        bx += b.art == kNarrowArt ? narrow : wide;
    }
    ShowHelpAlert(buttons[kMenuBarButtonCount - 1]);
    g_menuBar = this;
}

CMenuBarGump::~CMenuBarGump() {
    // The comparison keeps a bar that is no longer the registered one from clearing the pointer to
    // its successor.
    if (g_menuBar == this) {
        g_menuBar = nullptr;
    }
}

bool CMenuBarGump::IsExpanded() const {
    return toggle && toggle->checked;
}

void CMenuBarGump::FollowToggle() {
    const bool expanded = IsExpanded();
    currentFrame = expanded ? 0 : 1;
    width = expanded ? kMenuBarWidth : kMenuBarStubWidth;
    for (CTextButtonGump* button : buttons) {
        button->visible = expanded ? 1 : 0;
    }
}

void CMenuBarGump::Draw(const Rect& clip) {
    // Visibility is worked out again on each draw, so the bar follows entering and leaving the
    // world without being told.
    visible = InWorldFlag ? 1 : 0;
    if (!visible) {
        return;
    }
    FollowToggle();
    CGump::Draw(clip);
}

bool CMenuBarGump::HitTest(int32_t px, int32_t py) {
    const bool expanded = IsExpanded();
    const GumpFrame& frame = frames[expanded ? 0 : 1];
    if (px >= 0 && py >= 0 && px < frame.width && py < frame.height) {
        // Inside the frame this answer is final: with a colour key, a zero pixel is a miss and the
        // buttons are not asked.
        return !HasColorKey() || frame.PixelAt(px, py) != 0;
    }
    // A button that ends past the bar is drawn there, so it is pressed there too.
    if (expanded) {
        for (CTextButtonGump* button : buttons) {
            // The point is shifted into the button's own coordinates: bar x 640 against a button
            // at 600 is tested as 40.
            if (button->visible && button->HitTest(px - button->x, py - button->y)) {
                return true;
            }
        }
    }
    return false;
}

void CMenuBarGump::OnChildChanged(CGump* child) {
    if (child == toggle) {
        FollowToggle();
    }
}

void CMenuBarGump::OnLButtonDown(int32_t px, int32_t py) {
    dragging = 1;
    dragAnchorX = px;
    dragAnchorY = py;
}

void CMenuBarGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    ResetMouseCursor(0);
    if (dragging) {
        // The bar moves by the distance from the grab point: grabbed at (10, 5) with the pointer
        // now at (14, 5), it moves by (4, 0).
        MoveBy(px - dragAnchorX, py - dragAnchorY, true);
    }
}

void CMenuBarGump::OnLButtonUp(int32_t, int32_t) {
    dragging = 0;
    ClearCapturedGumpIf(this);
}

void CMenuBarGump::OnRButtonUp(int32_t, int32_t) {
    // The capture is given up before the deletion, so it does not go on naming a dead gump.
    // Nothing may touch a member after the delete.
    ClearCapturedGumpIf(this);
    delete this;
}

CMenuBarGump* GetMenuBarGump() {
    return g_menuBar;
}

CTextButtonGump* GetMenuBarContextHelpButton() {
    return g_menuBar ? g_menuBar->buttons[kMenuBarButtonCount - 1] : nullptr;
}

void SetMenuBarHelpAlert(bool on) {
    // The flag is stored first because the button update reads it. Without a bar it is just
    // remembered for the constructor.
    g_helpAlert = on;
    ShowHelpAlert(GetMenuBarContextHelpButton());
}

bool IsMenuBarHelpAlertRaised() {
    return g_helpAlert;
}
