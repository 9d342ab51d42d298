// CControlGump: the family of windows and controls whose children report to their parent
// through eight operations of their own. A control passes its mouse presses, releases, drags,
// right releases and hover to its parent (in the parent's coordinates), so a click on a control
// acts on its window unless the control handles it; its tooltip falls back to the parent's.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/core/gump.h"

class CControlGump : public CGump {
public:
    bool IsControlGump() const override { return true; }
    // Its pictures are drawn whole, without the transparent colour.
    bool HasColorKey() const override { return false; }
    bool IsClosable() const override { return true; }

    // A child reports a user action (the list popup and the selectable text pane: the text of
    // the clicked line); by default the report goes on to the parent with this gump as sender.
    virtual void OnChildEvent(std::u16string_view event, CGump* sender);
    // A text pane's new scroll offset and maximum offset, with the pane's id.
    virtual void OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId);
    // Enter in an entry pane, with its line; true starts a new empty entry line.
    virtual bool OnChildSubmit(std::u16string_view text, CGump* sender);
    // A scroll bar's thumb was dragged to position of range.
    virtual void OnChildScroll(int32_t position, int32_t range, CGump* sender);
    // A scroll bar's arrow (or track) stepped one line: down 0 up, 1 down.
    virtual void OnChildScrollLine(int32_t down, CGump* sender);
    // A child prompt dialog closed; second is null for a one-entry dialog.
    virtual void OnDialogCancelled(CGump* dialog);
    virtual void OnDialogDone(CGump* dialog, std::u16string_view first,
                              const std::u16string_view* second);

    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnHover() override;
    // The own tooltip text, else the parent's, else the text of the art id.
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;

protected:
    // The local point in the parent's coordinates, by way of the screen.
    void ToParent(int32_t& x, int32_t& y) const;
};

// The parent as a family member (or a part of the GM chat window), or null.
CControlGump* ControlParent(const CGump* gump);
