// CGump: the base of every window and control. It holds what all of them share (position, size,
// pre-rendered frames, the links of the gump tree, an owner world object, an art id, flags) and
// its virtual operations are the whole contract between the framework and a window: drawing and
// saving the pixels under it, hit testing, mouse and keyboard events, notifications from child
// controls, a per-frame update, a tooltip text, command hooks and one type test per window class.
// Windows are found again by walking the gump lists and asking the type tests.
//
// A gump lives on the heap, is placed in the tree once with Link and is destroyed only through
// its virtual destructor, which unlinks it, deletes its children first and clears every pointer
// that the framework or its owner keeps to it, so the lists never hold a dead gump.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/report/memory.h"
#include "app/text/wstring.h"
#include "gfx/draw/rect.h"
#include "gump/core/frame_buffer.h"

class CItem;

// Positions a server sends (in packets and layouts) are kept this close to the origin: far
// enough off the screen to hide a window, near enough that its sums stay small.
inline constexpr int32_t kMaxGumpCoordinate = 0x8000;

inline int32_t ClampGumpCoordinate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, -kMaxGumpCoordinate, kMaxGumpCoordinate));
}

// Tooltip id meaning "none: the art id serves instead".
inline constexpr int32_t kNoToolTipId = -123;

class CGump : public CLiveObject {
public:
    // The initialising constructor of every derived class: no size, no frames, not linked,
    // visible, page 0; the derived constructor sets its own position, size, frames and name.
    CGump();
    // The factory's constructor: frameCount frames without pixels, the stride width rounded up
    // to a multiple of 8, and art id 0 when the owner is the player. The parent is not stored:
    // linking is Link's job.
    CGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frameCount, int32_t width,
          int32_t height);
    virtual ~CGump();
    CGump(const CGump&) = delete;
    CGump& operator=(const CGump&) = delete;

    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    const char* GetDebugName() const { return debugName; }

    // Tree and coordinates.
    // Makes the gump the front child of parent, or the front top-level gump without one. The
    // flag is not used. A gump is linked once; only the destructor unlinks it.
    void Link(CGump* parent, int32_t flag = 0);
    // Top-left corner on the back buffer: the positions up the parent chain, plus the game-area
    // offset once when a gump of the chain uses it.
    void GetScreenPosition(int32_t& sx, int32_t& sy) const;
    Rect GetScreenRect() const;
    void LocalToScreen(int32_t& px, int32_t& py) const;
    void ScreenToLocal(int32_t& px, int32_t& py) const;
    // Moves the gump and the overhead texts attached to it; with keepOnScreen part of it stays
    // on the back buffer (see gump_tree.cpp).
    void MoveBy(int32_t dx, int32_t dy, bool keepOnScreen);
    void MoveTo(int32_t nx, int32_t ny, bool keepOnScreen);
    // Keeps a top-level window inside the back buffer with a size that depends on its kind.
    void ClampToScreen();
    // Keeps a child inside its parent's rectangle.
    void ClampInsideParent();
    // Parks the window at its minimized position (a free slot with "AutoArrangeMinimized") and
    // brings it back.
    void Minimize();
    void Restore();
    // Paints a nine-patch of the arts art[0..8] (top-left, top, top-right, left, centre, right,
    // bottom-left, bottom, bottom-right) into frame 0 over the rectangle (px, py, w, h).
    void DrawResizePic(int32_t px, int32_t py, int32_t w, int32_t h, const int32_t (&art)[9],
                       bool colourKey, int32_t hue, int32_t partialHue);

    // Frames: `frames[currentFrame]` is what Draw and HitTest use; the pixels of frame 0.
    GumpFrame* GetCurrentFrame();
    // Gives frame `index` width x height cleared pixels, rows the stride apart when it is set.
    void AllocateFrame(int32_t index, int32_t w, int32_t h);

    // Slot operations, in the order of the contract.
    virtual void BringToFront(bool keepFocus);
    // The deepest child under the local point (honouring pages and minimized visibility), else
    // the gump itself; null when the gump is not hit.
    virtual CGump* ChildAt(int32_t px, int32_t py, CGump* excluded);
    // Whether a shown child's picture lies under the local point: for windows hit where their
    // children stand beyond their own picture.
    bool HitsShownChild(int32_t px, int32_t py);
    virtual uint16_t* GetPixels();
    virtual void SaveUnder(const Rect& clip);
    virtual void Draw(const Rect& clip);
    virtual bool HitTest(int32_t px, int32_t py);
    virtual void OnLButtonDown(int32_t px, int32_t py);
    virtual void OnLButtonUp(int32_t px, int32_t py);
    virtual void OnRButtonDown(int32_t px, int32_t py);
    virtual void OnRButtonUp(int32_t px, int32_t py);
    // Never called by the framework; list boxes forward PointHook2 to their own release.
    virtual void PointHook1(int32_t px, int32_t py);
    virtual void PointHook2(int32_t px, int32_t py);
    virtual void OnMouseWheel(int32_t px, int32_t py, int32_t notches);
    // The normal pointer; a generic gump is also told (-1, -1) when the mouse has left it.
    virtual void OnMouseMove(int32_t px, int32_t py);
    virtual void OnMouseLeave();
    // Called on every tick while the gump holds the mouse capture (dragging).
    virtual void HandleCapturedMouseMove(int32_t px, int32_t py);
    // Called on every tick for the hovered gump and the capture gump; gumps time their own
    // single and double clicks here.
    virtual void OnHover();
    virtual void OnScroll(int32_t position, int32_t range, CGump* sender);
    virtual void OnScrollDone(int32_t position, int32_t range, CGump* sender);
    virtual void Resize(int32_t w, int32_t h, int32_t flag);
    virtual CItem* ObjectAt(int32_t px, int32_t py);
    // Characters arrive as their UTF-16 code, navigation keys as 0xE000 + virtual-key code.
    virtual void OnKey(uint32_t key);
    virtual void ValueHook(int32_t value);
    virtual void OnChildChanged(CGump* child);
    virtual void OnTab();
    virtual void OnEnter();
    virtual void OnEscape();
    virtual void OnChildClicked(CGump* child);
    virtual void OnChildReleased(CGump* child);
    // Once per gump update, on every game tick.
    virtual void Update();
    virtual void IdleHook();
    virtual bool OnNotify(int32_t code, int32_t data, int32_t index);
    virtual void OnDropDown(CGump* child);
    // The text of the tooltip id (or of the art id when there is none); empty when none.
    virtual CWString GetToolTipString(int32_t screenX, int32_t screenY);
    virtual void OnButton(int32_t id);
    virtual bool AcceptsDrop() const;
    // True for gumps whose coordinates are relative to the game-area offset.
    virtual bool UsesScreenOffset() const;
    // The thirty command hooks 0..29 (the house design tool window's buttons).
    virtual void RunCommandHook(int32_t index);
    // Finishes editing when the keyboard focus leaves the gump (text fields commit or redraw
    // their caret frame). The deleting destructor's children never get it.
    virtual void OnFocusLost();

    // Type tests: each window class answers true in its own test.
    virtual bool IsGenericGump() const { return false; }
    virtual bool IsWorldViewGump() const { return false; }
    virtual bool IsGameAreaEdgeGump() const { return false; }
    virtual bool IsSpeechLineGump() const { return false; }
    virtual bool IsPaperdollGump() const { return false; }
    virtual bool IsPartyGump() const { return false; }
    virtual bool IsContextHelpGump() const { return false; }
    // Properties rather than types: frame pixel 0 is transparent; close-all may delete it.
    virtual bool HasColorKey() const { return true; }
    virtual bool IsClosable() const { return true; }
    virtual bool IsBarkGump() const { return false; }
    virtual bool IsDamageNumbersGump() const { return false; }
    virtual bool IsDragGump() const { return false; }
    virtual bool IsChatGump() const { return false; }
    virtual bool IsGMChatGump() const { return false; }
    virtual bool IsGMChatPart() const { return false; }
    virtual bool IsMessengerGump() const { return false; }
    virtual bool IsMailboxListGump() const { return false; }
    virtual bool IsControlGump() const { return false; }
    virtual bool IsContainerGump() const { return false; }
    virtual bool IsTextGump() const { return false; }
    virtual bool IsThumbGump() const { return false; }
    virtual bool IsStackGump() const { return false; }
    virtual bool IsShopGump() const { return false; }
    virtual bool IsBillGump() const { return false; }
    virtual bool IsButtonGump() const { return false; }
    virtual bool IsStatusGump() const { return false; }
    virtual bool IsTargetGump() const { return false; }
    virtual bool IsSkillGump() const { return false; }
    virtual bool IsCourseGump() const { return false; }
    virtual bool IsCharCreationGump() const { return false; }
    virtual bool IsRaceChangeGump() const { return false; }
    virtual bool IsOptionsGump() const { return false; }
    virtual bool IsToggleControl() const { return false; }
    virtual bool IsInputControl() const { return false; }
    virtual bool IsUnicodeInputControl() const { return false; }
    virtual bool IsBookGump() const { return false; }
    virtual bool IsSpellbookGump() const { return false; }
    virtual bool IsCombatAbilityBookGump() const { return false; }
    virtual bool IsMacroCmdGump() const { return false; }
    virtual bool IsBulletinBoardGump() const { return false; }
    virtual bool IsBBLineGump() const { return false; }
    virtual bool IsBBMsgGump() const { return false; }
    virtual bool IsFightingStyleGump() const { return false; }
    virtual bool IsEffectGump() const { return false; }
    virtual bool IsSignGump() const { return false; }
    virtual bool IsHueGump() const { return false; }
    virtual bool IsEditListGump() const { return false; }
    virtual bool IsUnicodeEditListGump() const { return false; }
    virtual bool IsSpellIconGump() const { return false; }
    virtual bool IsSkillIconGump() const { return false; }
    virtual bool IsAbilityIconGump() const { return false; }
    virtual bool IsWaitingGump() const { return false; }
    virtual bool IsRadarGump() const { return false; }
    virtual bool IsTradeGump() const { return false; }
    virtual bool IsTooltipGump() const { return false; }
    virtual bool IsProfileGump() const { return false; }
    virtual bool IsEscalateGump() const { return false; }
    virtual bool IsPointerGump() const { return false; }
    virtual bool IsSkillLockButton() const { return false; }
    virtual bool IsItemInfoGump() const { return false; }
    virtual bool IsHouseDesignGump() const { return false; }
    virtual bool IsItemPropGump() const { return false; }
    virtual bool IsListBoxControl() const { return false; }
    virtual bool IsMahjongBoardGump() const { return false; }
    virtual bool IsMahjongTextGump() const { return false; }
    virtual bool IsNameLabelGump() const { return false; }
    virtual bool IsBuffIconsGump() const { return false; }
    virtual bool IsReticleGump() const { return false; }
    virtual bool IsTargetStatusGump() const { return false; }
    virtual bool IsAcctLoginGump() const { return false; }

    // Fields, in the order of the window contract. Derived classes and their owners read and
    // write them directly.
    const char* debugName = "normal gump";
    // A child button writes its id here just before it calls its callback on this gump.
    int32_t lastButtonId = 0;
    int32_t currentFrame = 0;
    // The row pitch AllocateFrame gives new frames (at least their width); 0 for none.
    int32_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t minimizedWidth = 0;
    int32_t minimizedHeight = 0;
    // Relative to the parent; back-buffer pixels for a top-level gump.
    int32_t x = 0;
    int32_t y = 0;
    CItem* owner = nullptr;
    // Kept by gumps that outlive their owner pointer (status bars).
    uint32_t ownerSerial = 0;
    std::vector<GumpFrame> frames;
    // Towards the back and towards the front in the same list.
    CGump* nextSibling = nullptr;
    CGump* prevSibling = nullptr;
    CGump* firstChild = nullptr;
    CGump* parent = nullptr;
    CGump* lastChild = nullptr;
    // Gump art whose pixels define the hit area and the default tooltip; -1 for none.
    int32_t artId = -1;
    // A child's page (0: every page); a parent's current page.
    uint8_t page = 0;
    int32_t saved = 0;
    int32_t minimized = 0;
    // An invisible gump is neither saved, drawn, hit nor searched for children.
    int32_t visible = 1;
    int32_t dragAnchorX = 0;
    int32_t dragAnchorY = 0;
    int32_t restoredX = 0;
    int32_t restoredY = 0;
    int32_t minimizedX = 0;
    int32_t minimizedY = 0;
    // The cell of the minimized-window grid the gump remembers (0, 0 for none), and whether it
    // holds that cell's table entry now: only a held entry is given back.
    int32_t minimizedSlotX = 0;
    int32_t minimizedSlotY = 0;
    bool holdsMinimizedSlot = false;
    int32_t toolTipId = kNoToolTipId;
    // The mouse passes through the gump.
    uint8_t mouseTransparent = 0;
};
