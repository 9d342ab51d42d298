// The gump tree's module state: the top-level list (front is the topmost window), keyboard
// focus, the modal, hovered and capture gumps, the cursors that keep loops over the lists safe
// while gumps are deleted, the cascade position of new container windows and
// the present-suppressed flag. Everything runs on the main thread.
#pragma once

#include <cstdint>

class CGump;

// Resets every pointer, sets the cascade position to (16, 16), marks presentation suppressed
// until the screen is set up, and loads the skill groups with their defaults.
void InitGumpSystem();
// Deletes every top-level gump, front first, and the screen set-up.
void ShutdownGumpSystem();

CGump* GetTopLevelGumps();
CGump* GetBackTopLevelGump();

CGump* GetKeyboardFocus();
// Nothing when the gump already has focus; else the old focus finishes editing, the gump takes
// the focus and, once the text prompt exists, the speech line is redrawn.
void SetKeyboardFocus(CGump* gump);
// Drops the focus; unless gumps are being torn down (IsTearingDown: a destructor deleting its
// children) the old focus gump finishes editing (CGump::OnFocusLost), and in the world the
// speech line is redrawn.
void KillKeyboardFocus();
// Stores the focus without any notice (a message box taking the focus, giving it back).
void SetKeyboardFocusPointer(CGump* gump);

// While set only this gump (and its children) can be hit by the mouse. Set and cleared by the
// modal windows themselves.
CGump* GetModalGump();
void SetModalGump(CGump* gump);

CGump* GetHoveredGump();
void SetHoveredGump(CGump* gump);

// The gump that receives all mouse input while the mouse is captured. A pointer that is not a
// live gump stores null; null releases the capture.
CGump* GetCapturedGump();
void SetCapturedGump(CGump* gump);
void ClearCapturedGumpIf(const CGump* gump);

// The position of the next cascaded container window.
void GetCascadePosition(int32_t& x, int32_t& y);
void SetCascadePosition(int32_t x, int32_t y);

// Set from start-up until the screen is set up (ResetScreenDC); nothing is presented meanwhile.
bool IsPresentSuppressed();
void SetPresentSuppressed(bool suppressed);

// A place in a gump list for a loop that may delete gumps: the loop stores the gump it will
// visit next in `next`, and a gump's destructor moves every cursor that points at it on to its
// own neighbour in the cursor's direction (or, for Nowhere, to null: a pointer that a call may
// delete from under its holder). Cursors nest.
class GumpListCursor {
public:
    enum class Direction { TowardsBack, TowardsFront, Nowhere };
    explicit GumpListCursor(Direction direction = Direction::TowardsBack);
    ~GumpListCursor();
    GumpListCursor(const GumpListCursor&) = delete;
    GumpListCursor& operator=(const GumpListCursor&) = delete;

    CGump* next = nullptr;

private:
    friend void MoveGumpListCursorsOff(const CGump* dying);
    Direction direction_;
    GumpListCursor* outer_;
};

// The destructor's duty: cursors that point at the dying gump move on.
void MoveGumpListCursorsOff(const CGump* dying);

namespace gump_system_detail {
// The top-level list ends, kept by Link, BringToFront and the destructor.
extern CGump* g_front;
extern CGump* g_back;
}  // namespace gump_system_detail
