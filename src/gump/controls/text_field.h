// The editing core that the 8-bit and the UTF-16 text fields share: one implementation of their
// state, click timing, key table, insertion filters, fit take-back, horizontal scrolling and
// repaint, over a character type. The traits (text_field_traits.h) measure and draw text in the
// field's kind of font; the two field classes add what only one of them has.
//
// The owner writes text or number directly when it fills a field and then calls Redraw; the
// caret and the first shown character are brought back inside the text before every edit and
// every repaint, and the text is always cut at the capacity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"

inline constexpr uint8_t kFieldText = 0;
inline constexpr uint8_t kFieldNumber = 1;
inline constexpr uint8_t kFieldDropDown = 2;

// Key codes as CGump::OnKey receives them.
inline constexpr uint32_t kKeyBackspace = 8;
inline constexpr uint32_t kKeyTab = 9;
inline constexpr uint32_t kKeyEnter = 13;
inline constexpr uint32_t kKeyEscape = 27;
inline constexpr uint32_t kKeyEnd = 0xE023;
inline constexpr uint32_t kKeyHome = 0xE024;
inline constexpr uint32_t kKeyLeft = 0xE025;
inline constexpr uint32_t kKeyUp = 0xE026;
inline constexpr uint32_t kKeyRight = 0xE027;
inline constexpr uint32_t kKeyDown = 0xE028;
inline constexpr uint32_t kKeyDelete = 0xE02E;

// The background art of a focused field, and the one it returns to when the focus leaves.
inline constexpr int32_t kFocusedFieldArt = 2444;
inline constexpr int32_t kUnfocusedFieldArt = 2443;

template <class Traits>
class TextFieldControl : public CGump {
public:
    using Char = typename Traits::Char;
    using View = std::basic_string_view<Char>;
    using String = std::basic_string<Char>;
    static constexpr int32_t kCapacity = Traits::kCapacity;

    // The art form: sized from the art, one pixel taller; a width replaces the art's and makes
    // the background a three-piece strip.
    TextFieldControl(int32_t x, int32_t y, int32_t art, int32_t disabledArt, uint8_t mode,
                     int32_t maximum, uint16_t font, uint16_t hue, bool editable, bool dropDownLook,
                     int32_t width);
    // The size form: no background art, the buffer is cleared behind the text.
    struct Size {
        int32_t width, height;
    };
    TextFieldControl(int32_t x, int32_t y, Size size, uint8_t mode, int32_t maximum, uint16_t font,
                     uint16_t hue, bool editable, bool dropDownLook, bool stretched);
    ~TextFieldControl() override;

    // Repaints the whole buffer: background, text and, with the keyboard focus, the caret.
    virtual void Redraw();
    void ScrollToCaret();

    // The text, cut at the capacity; the caret stays inside it.
    void SetText(View value);
    View Text() const;
    // The text shown: the decimal form of the number in number mode.
    String ShownText() const;

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnMouseLeave() override;
    void OnHover() override;
    void OnKey(uint32_t key) override;
    void OnFocusLost() override;

    ClickTracker clicks;
    int32_t editable = 0;
    int32_t password = 0;
    int32_t disabled = 0;
    int32_t dropDownLook = 0;
    int32_t alphanumericOnly = 0;
    // Letters, digits, space, apostrophe, '-' and '.' only (8-bit fields).
    int32_t nameCharactersOnly = 0;
    int32_t stretchedBackground = 0;
    int32_t noBackgroundArt = 0;
    int32_t multiLine = 0;
    int32_t fixedWidth = 0;
    // A double click starts a target cursor that fills the field with a picked mobile's name
    // (8-bit fields).
    int32_t pickAPlayer = 0;
    int32_t hover = 0;
    int32_t selected = 0;
    uint16_t emptyArt = 0;
    uint16_t hoverArt = 0;
    uint16_t selectedArt = 0;
    uint8_t leftMargin = 3;
    uint8_t topMargin = 2;
    uint8_t mode = kFieldText;
    int32_t number = 0;
    Char text[kCapacity + 1] = {};
    int32_t disabledArt = 0;
    // The longest text (text and drop-down modes) or the largest number (number mode).
    int32_t maximum = 0;
    int32_t caret = 0;
    int32_t firstShown = 0;
    uint16_t font = 0;
    uint16_t hue = 0;
    // Free for the owner; the edit lists keep the line's node here.
    void* userData = nullptr;

protected:
    // The ink of the text and of the caret, as the traits' drawing takes it.
    virtual uint16_t TextInk() const = 0;
    virtual uint16_t CaretInk() const = 0;
    // Paints the background of the repaint into the cleared buffer.
    virtual void PaintBackground(int32_t art);
    // Drawn last, over the text.
    virtual void PaintOverlay() {}
    // Whether the look changes with the pointer over the field.
    virtual bool RedrawsOnHover() const { return hoverArt != 0; }
    // A release that ends a double click.
    virtual void OnDoubleClickRelease();

    int32_t Length() const;
    void ClampToText();

private:
    void Init(int32_t x, int32_t y, uint8_t mode, int32_t maximum, uint16_t font, uint16_t hue,
              bool editable, bool dropDownLook);
    int32_t ChooseBackgroundArt() const;
    void PlaceCaretAt(int32_t x, int32_t y);
    void Backspace();
    void InsertCharacter(Char c);
    void InsertDigit(uint32_t digit);
    bool Accepts(uint32_t code) const;
    void ScrollBack();
    void Notify();
};
