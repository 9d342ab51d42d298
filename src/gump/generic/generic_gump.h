// CGenericGump: a window described by the server in the layout language (commands in braces)
// with a list of UTF-16 lines: a tree of elements in pages and groups, all drawn into the gump's
// own image, answered with packet 0xB1 when a reply button is released or the gump is closed.
// Every number of the layout is checked: the element tree, its nesting and the image are
// bounded, and the reply never passes the packet length limit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gump/core/gump.h"
#include "gump/generic/generic_gump_element.h"

struct GumpLayoutCommand;

inline constexpr int32_t kMaxGenericGumpElements = 4096;
// Groups nested deeper are not built (nor what the layout puts into them).
inline constexpr int kMaxGenericGroupDepth = 32;
// The image grows no further than this in either direction.
inline constexpr int32_t kMaxGenericGumpImage = kMaxGumpFrameSide;
inline constexpr size_t kGenericEntryMaxUnits = 239;
inline constexpr int32_t kDefaultEntryLimit = 1024;

class CGenericGump : public CGump {
public:
    // Builds the elements from the layout (the lines are copied where used), takes the
    // remembered position of the gump id, draws and links as the frontmost top-level gump.
    CGenericGump(int32_t x, int32_t y, std::string_view layout,
                 std::span<const std::u16string> lines, uint32_t serial, uint32_t gumpId);
    ~CGenericGump() override;

    // Repaints the whole image from 1 x 1 for the visible pages.
    void RenderElements();
    // Marks the image stale after a change of state. The repaint waits until the image is next
    // saved under, drawn or read, so a burst of clicks and keys costs one repaint, not one each.
    void InvalidateElements() { imageStale_ = true; }
    // At least the old size and the given one (capped), the old pixels kept, the rest 0.
    void GrowImage(int64_t w, int64_t h);
    // The 0xB1 reply with the button id, the switches on and every text entry; nothing without
    // a serial or a game connection (false).
    bool SendReply(int32_t buttonId);
    // The focused text entry loses its caret.
    void ClearTextEntryFocus();
    // A text element of page 0 centred on (155, 165), measured width + 8 by height + 4.
    CGenericGumpElement* AddCaptionElement(std::u16string_view text);
    // Places a caption's box for its text again.
    void PlaceCaption(CGenericGumpElement& caption);
    // Deletes the gump when its gump id is the one given; no reply.
    void CloseIfGumpId(uint32_t id);

    // The image, repainted first when a change left it stale.
    GumpFrame& Image();

    bool IsGenericGump() const override { return true; }
    void SaveUnder(const Rect& clip) override;
    void Draw(const Rect& clip) override;
    bool IsClosable() const override { return disposable != 0; }
    CGump* ChildAt(int32_t x, int32_t y, CGump* excluded) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnKey(uint32_t key) override;
    void OnFocusLost() override;
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;

    int32_t currentPage = 1;
    int32_t mouseDown = 0;
    int32_t downX = 0;
    int32_t downY = 0;
    int32_t movable = 1;
    int32_t disposable = 1;
    int32_t closable = 1;
    uint32_t serial = 0;
    uint32_t gumpId = 0;
    CGenericGumpElement* elements = nullptr;
    CGenericGumpElement* pressed = nullptr;
    CGenericGumpElement* focused = nullptr;

private:
    struct Builder;
    // False ends the reading of the layout.
    bool RunCommand(const GumpLayoutCommand& command, Builder& b);
    // Puts the element into the current group (or at the top level); deletes it and answers
    // false when that group does not exist or the tree is full.
    bool Place(CGenericGumpElement* element, Builder& b);
    CGenericGumpElement* FindGroup(int32_t id, Builder& b);
    // Whether one more element of that box stays within the tree's bounds.
    bool Fits(int32_t w, int32_t h, const Builder& b) const;
    void AppendTopLevel(CGenericGumpElement* element);

    CGenericGumpElement* lastElement_ = nullptr;
    bool imageStale_ = false;
};

// Draws one element (not its children) into the gump's image.
void PaintGumpElementPixels(CGenericGumpElement& element, CGenericGump& gump);
// art.def's replacement of a static art (the id without 0x4000) and its entry's hue; false when
// art.def does not hold the art.
bool RemapGumpTileArt(int32_t& art, int32_t& remapHue);
// The texts of generic gumps: the normal font without styles, for one block.
class GumpTextStyle {
public:
    GumpTextStyle();
    ~GumpTextStyle();
    GumpTextStyle(const GumpTextStyle&) = delete;
    GumpTextStyle& operator=(const GumpTextStyle&) = delete;
};

// The point the last generic gump's mouse move handled, shared by all of them; both calls put
// it back to (-1, -1).
void InitGenericGumps();
void ShutdownGenericGumps();
