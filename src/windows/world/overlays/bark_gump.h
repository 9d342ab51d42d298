// Overhead texts: the speech and name texts shown over world objects (or over a window they are
// attached to), stacked in chains and removed when their lifetime ends. A text without an owner
// is a system text at the bottom of the game view. Each object keeps its newest text; the texts
// of one object (and the system texts) form one chain, newest first. An object deletes its texts
// when it goes, so a text never outlives the object it names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gump/core/gump.h"

class CStaticItem;

// Wrap widths of a text over an object and of a system text.
inline constexpr int32_t kBarkWrapWidthOwned = 200;
inline constexpr int32_t kBarkWrapWidthSystem = 320;
// The hue of a text under the mouse.
inline constexpr uint16_t kBarkHighlightHue = 53;

class CBarkGump : public CGump {
public:
    // The base form for derived popups: not linked, keep flag and click state zero, the
    // client's language.
    CBarkGump();
    ~CBarkGump() override;

    bool IsBarkGump() const override { return true; }
    bool IsClosable() const override { return false; }
    bool UsesScreenOffset() const override;
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void OnMouseLeave() override;
    void OnHover() override;

    // Moves the text with its owner after the view scrolled.
    virtual void PlaceOverOwner();
    // Draws the text again into the gump's pixels in the given hue.
    virtual void RenderText(uint16_t drawHue);
    virtual bool IsAsciiText() const { return true; }
    // The UTF-16 text of a Unicode text; empty for an 8-bit one.
    virtual std::u16string_view WideText() const { return {}; }

    // Stacks the chain this text belongs to inside the view, dropping its oldest texts (never
    // this one) while the chain is taller than the view.
    void Stack();
    bool GetKeepFlag() const { return keep != 0; }
    // The object the text is over, or null for a system text.
    CStaticItem* GetOwnerObject() const { return ownerObject; }
    const std::string& GetText() const { return text; }
    uint16_t GetHue() const { return hue; }
    int32_t GetFont() const { return font; }
    const char* GetLanguage() const { return language; }
    // The window the text hangs over and moves with, or null; the window deletes its texts.
    CGump* GetAttachedGump() const { return attachedGump_; }
    // Hangs the text over another window (or none).
    void AttachTo(CGump* window);

    // The chain: the next newer text (null for the newest) and the next older one.
    CBarkGump* chainPrev = nullptr;
    CBarkGump* chainNext = nullptr;
    uint32_t startTick = 0;
    // Milliseconds the text stays.
    uint32_t lifetime = 0;
    // Item-info popups only expire while this is set.
    uint8_t expires = 0;
    // The owner's head point when the text was last placed, and the place before clamping.
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t desiredX = 0;
    int32_t desiredY = 0;
    int32_t keep = 0;

protected:
    friend struct BarkBuilder;
    // The limits of the area the text is kept in: the game view, or the window for a text over
    // an item in a container.
    int32_t LimitX() const;
    int32_t LimitY() const;
    void ClampIntoView();
    void SingleClick();
    // Whether the owner is an item inside a container (its text hangs over the container's
    // window, in window coordinates).
    bool OwnerInContainer() const;

    CStaticItem* ownerObject = nullptr;
    int32_t dragging = 0;
    int32_t buttonDown = 0;
    uint32_t clickTick = 0;
    int32_t clickState = 0;
    std::string text;
    uint16_t hue = 0;
    int32_t font = 0;
    char language[4] = {};

private:
    CGump* attachedGump_ = nullptr;
};

class CUnicodeBarkGump : public CBarkGump {
public:
    CUnicodeBarkGump() = default;
    void RenderText(uint16_t drawHue) override;
    bool IsAsciiText() const override { return false; }
    std::u16string_view WideText() const override { return wideText; }

private:
    friend struct BarkBuilder;
    std::u16string wideText;
};

// Makes an 8-bit overhead text over owner (a system text without one) and journals it with the
// journal's prefix (nothing in ASCII font 8). Null when no text was shown: over an item whose
// container has no open window. Callers keep no pointer they did not check.
CBarkGump* CreateBarkGump(CStaticItem* owner, std::string_view text, uint16_t hue, int32_t font,
                          CGump* attached, bool keep);
// The same for a UTF-16 text, drawn in the "BarkFontNumber" font; language null or empty means
// "enu".
CBarkGump* CreateUnicodeBarkGump(CStaticItem* owner, std::u16string_view text, uint16_t hue,
                                 int32_t font, std::string_view language, CGump* attached);

// A system text (no owner) placed at the bottom of the game view.
CBarkGump* CreateSystemBark(std::string_view text, uint16_t hue, int32_t font);
CBarkGump* CreateWideSystemBark(std::u16string_view text, uint16_t hue, int32_t font,
                                std::string_view language);

// For `rows` rows of `count` pixels (strides in pixels), every non-zero source pixel is averaged
// half and half with the destination pixel (in 5-6-5 mode by halving both and adding, with bit 0
// set); source pixels of 0 leave the destination alone. Covered overhead texts draw this way.
void BlendRowsHalf(int32_t rows, int32_t count, uint16_t* dst, const uint16_t* src,
                   int32_t dstStride, int32_t srcStride);
// Whether an overhead text nearer the front lies over this one. The gump must not be null.
bool OverlapsGumps(const CBarkGump* gump);
// The newest system text, or null.
CBarkGump* GetSystemBarkHead();
// Deletes every text of the object without restacking the rest one by one.
void DeleteOverheadTextsOf(CStaticItem* object);
// Deletes every overhead text window there is.
void DeleteAllOverheadTexts();
// Deletes the texts attached to the window (it is going).
void DeleteBarksAttachedTo(const CGump* window);
// The translation of an overhead text: a UTF-16 text over the object of the serial, if any.
void ShowTranslatedOverheadText(uint32_t serial, std::u16string_view translation);
