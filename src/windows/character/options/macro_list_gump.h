// CMacroListGump: the macro editor's scrolling list of command lines. While it holds fewer than
// ten commands its last line is an empty one, and choosing an action there adds the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"

class CButtonGump;
class CMacroCmdGump;

class CMacroListGump : public CGump {
public:
    CMacroListGump(int32_t x, int32_t y, int32_t width, int32_t height, int32_t art);

    void Draw(const Rect& clip) override;
    // The whole rectangle, pixels or not.
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnChildChanged(CGump* child) override;
    void OnTab() override {}

    void AddCommand(int32_t action, int32_t argument, const std::u16string& text);
    void RemoveCommand(CMacroCmdGump* line);
    // Deletes every line.
    void Clear();
    void ScrollUp();
    void ScrollDown();
    // The lines from top to bottom.
    std::vector<CMacroCmdGump*> Lines() const;
    // Tells the options window the commands changed.
    void TellParent();

    CButtonGump* upButton = nullptr;
    CButtonGump* downButton = nullptr;
    int32_t art = 0;
    int32_t buttonDown = 0;
    int32_t dragged = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;

private:
    void ShowInside(CMacroCmdGump* line) const;
};
