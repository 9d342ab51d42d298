// CPagedBookGump: the shared body of the spellbook and the combat ability book: an open book of
// two pages whose current page is odd (the right page is one more), turned by its corners
// (double-clicked: to the first or the last spread), minimized by a spot on its edge to a small
// picture that a double click opens again, and moved by dragging where nothing is pressed.
#pragma once

#include <cstdint>

#include "gfx/draw/gump_art.h"
#include "gump/controls/control_bodies.h"
#include "windows/character/books/book_gump.h"

inline constexpr int32_t kTurnBackCornerArt = 2235;
inline constexpr int32_t kTurnForwardCornerArt = 2236;
inline constexpr int32_t kTurnBackCornerX = 50;
inline constexpr int32_t kTurnForwardCornerX = 321;
inline constexpr int32_t kCornerY = 8;
// The dotted rule under a picture.
inline constexpr int32_t kDottedRuleArt = 2101;

class CPagedBookGump : public CBookGump {
public:
    ~CPagedBookGump() override;

    bool HitTest(int32_t px, int32_t py) override;
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;
    bool AcceptsDrop() const override { return true; }

    void NextPage() override;
    void PrevPage() override;
    // The corners turn a page.
    void OnSingleClick(int32_t px, int32_t py) override;
    // Opens a minimized book; the corners go to the first or the last spread.
    void OnDoubleClick(int32_t px, int32_t py) override;

    // Parks the book as its small picture, and opens it again.
    void MinimizeBook();
    void RestoreBook();
    // The spread with this left page on view at once, without the page sound (a saved layout);
    // a page past the book's last shows the last spread.
    void ShowPage(int32_t page);

    // The left page on view (1, 3, 5, ...) and how many pages the book has.
    int32_t currentPage = 1;
    int32_t pageCount = 0;

protected:
    // Frame 0 is the open book (its art 20 pixels higher), frame 1 the minimized picture. x = -1
    // centres the book on the screen.
    CPagedBookGump(int32_t x, int32_t y, CItem* book, int32_t bookArt, int32_t minimizedArt);

    // Notes what the press at a point holds for a drag (a spell, an ability icon), if anything.
    virtual void PressItemAt(int32_t px, int32_t py) = 0;
    virtual bool HasPressed() const = 0;
    // The pressed thing dragged out of the book at a screen point.
    virtual void DragOutPressed(int32_t screenX, int32_t screenY) = 0;
    virtual void ClearPressed() = 0;
    // The double-click action away from the corners.
    virtual void OnDoubleClickInside(int32_t px, int32_t py) = 0;

    // The book art, the corners that are shown, into a cleared frame 0; its pixels.
    PixelBuffer BeginPages();
    bool InTurnBackCorner(int32_t px, int32_t py) const;
    bool InTurnForwardCorner(int32_t px, int32_t py) const;
    // The spread with this left page (made odd), laid out, with the page sound.
    void TurnToPage(int32_t page);
    // A page's text rectangle cut to frame 0, as the text drawers need their clip.
    Rect WithinPages(const Rect& area) const;
    // A row of one art from x0 to x1 at y, as the dotted rules are drawn.
    void DrawArtRow(int32_t art, int32_t x0, int32_t x1, int32_t y);

    ClickTracker clicks;
    int32_t bookArt;
    int32_t minimizedArt;

private:
    bool movedOut_ = false;
};
