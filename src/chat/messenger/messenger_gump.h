// CMessengerGump: the base of every messenger window: a resizable, minimizable window drawn
// from a nine-part frame in one of four skins, with an optional title and text, up to four
// header lines (to, from, date, subject), a fixed catalogue of fifteen buttons placed on codes
// along the bottom row, and content children (a mail or address list, or text fields).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "chat/minimized_window.h"
#include "gump/controls/control_gump.h"

class CAddressListGump;
class CButtonGump;
class CHtmlGump;
class CMailboxListGump;

// Button kinds; from kOk on a button reports its kind as its id.
enum MessengerButtonKind : int32_t {
    kMessengerResize = 0,
    kMessengerMinimize = 1,
    kMessengerClose = 2,
    kMessengerOk = 3,
    kMessengerCancel = 4,
    kMessengerBack = 5,
    kMessengerWriteTo = 6,
    kMessengerReply = 7,
    kMessengerDelete = 8,
    kMessengerDeleteCard = 9,
    kMessengerForward = 10,
    kMessengerEditDescription = 11,
    kMessengerNew = 12,
    kMessengerAddressBook = 13,
    kMessengerCheckBox = 14,
    kMessengerButtonKinds = 15,
};

inline constexpr int32_t kMessengerMinimizedArt = 4001;
inline constexpr int32_t kMessengerUnreadArt = 4000;
inline constexpr int32_t kMessengerSound = 81;

// The nine frame arts of a skin 0..3 (top-left first, row by row).
std::array<int32_t, 9> MessengerSkinArts(int32_t skin);
// Where a button of size bw x bh sits in a window of w x h for a placement code (negative
// coordinates become 0); cw and ch are the size of the skin's top-right corner.
void PlaceMessengerButton(int32_t code, int32_t kind, int32_t w, int32_t h, int32_t cw, int32_t ch,
                          int32_t bw, int32_t bh, int32_t& x, int32_t& y);

class CMessengerGump : public CControlGump {
public:
    explicit CMessengerGump(int32_t skin);
    ~CMessengerGump() override;

    // Sets the buttons' disabled flags before each draw.
    virtual void UpdateButtons() {}

    // Makes the button of a kind (once) at a placement code.
    CButtonGump* AddButton(int32_t kind, int32_t code);
    // A value of 0 or less keeps the current one; sizes below the minimum are raised to it.
    void Relayout(int32_t w, int32_t h);
    void DrawFrame();
    void LayoutChildren();
    // Puts the window on screen: at the position and size (the minimum at least), at the top.
    void Open(int32_t x, int32_t y, int32_t w, int32_t h, CGump* under = nullptr);

    bool IsMessengerGump() const override { return true; }
    CGump* ChildAt(int32_t x, int32_t y, CGump* excluded) override;
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;
    void OnKey(uint32_t key) override;
    bool OnNotify(int32_t code, int32_t data, int32_t index) override;
    void OnChildEvent(std::u16string_view, CGump*) override {}
    void OnFocusLost() override {}

    std::array<CButtonGump*, kMessengerButtonKinds> buttons{};
    std::array<int32_t, kMessengerButtonKinds> placement{};
    bool titleCentred = false;
    bool bodyBelowField = false;
    std::u16string title;
    std::u16string text;
    std::u16string toValue;
    std::u16string fromValue;
    std::u16string dateValue;
    std::u16string subjectValue;
    std::u16string checkBoxLabel;
    bool showTo = false;
    bool showFrom = false;
    bool showDate = false;
    bool showSubject = false;
    CAddressListGump* addressList = nullptr;
    CMailboxListGump* mailboxList = nullptr;
    CHtmlGump* toField = nullptr;
    CHtmlGump* subjectField = nullptr;
    CHtmlGump* bodyField = nullptr;
    CHtmlGump* textEntry = nullptr;
    int32_t minWidth = 320;
    int32_t minHeight = 160;
    MinimizedPress press;
    int32_t skin = 0;

protected:
    // Copies a text into a field of at most 255 units.
    static std::u16string Field(std::u16string_view text);

private:
    void DrawFrameText();
};
