// CWaitingGump: the modal message box with a text and one button. Blocking boxes are large and
// catch the mouse everywhere; small ones can be dragged. A box grows to hold its whole text. The
// box takes the keyboard focus and gives it back to the gump that had it when it goes.
#pragma once

#include <string>
#include <string_view>

#include "gump/core/gump.h"

class CWaitingGump : public CGump {
public:
    // The text is cut to 1023 8-bit characters or 511 UTF-16 units. The box is centred on the
    // game view (on (320, 240) before the world is shown); x and y are not used.
    CWaitingGump(int32_t x, int32_t y, std::string_view text, CGump* opener, int32_t buttonStyle,
                 bool blocking, bool logoutOnOk, bool innerFrame);
    CWaitingGump(int32_t x, int32_t y, std::u16string_view text, CGump* opener, int32_t buttonStyle,
                 bool blocking, bool logoutOnOk, bool innerFrame);
    ~CWaitingGump() override;

    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    // Enter acts as the button.
    void OnKey(uint32_t key) override;
    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }
    bool IsWaitingGump() const override { return true; }

    // The text as cut to the box (the 8-bit or the UTF-16 one, by how the box was made).
    const std::string& GetText() const { return text_; }
    const std::u16string& GetWideText() const { return wideText_; }
    CGump* GetOpener() const { return opener_; }
    CGump* GetPreviousFocus() const { return previousFocus_; }
    bool LogsOutOnOk() const { return logoutOnOk_; }
    bool IsBlocking() const { return blocking_; }
    // The dying gump is neither shown again nor given the focus back.
    void ForgetGump(const CGump* dying);

    static constexpr size_t kTextBytes = 1024;

private:
    void Build(int32_t buttonStyle, bool innerFrame);
    // The text's height wrapped to a width, in the font the box writes it in.
    int32_t MeasureTextHeight(int32_t wrap) const;
    // The text area made large enough for the whole text: its wrap width and rectangle.
    void FitTextArea(int32_t& areaW, int32_t& areaH);
    void ComposeText();

    bool dragging_ = false;
    bool blocking_;
    bool logoutOnOk_;
    std::string text_;
    std::u16string wideText_;
    CGump* opener_;
    CGump* previousFocus_ = nullptr;
    bool holdsBusyCursor_ = false;
    bool wide_;
    int32_t wrapWidth_ = 115;
    Rect textArea_;
};

// Every box forgets the dying gump (its opener, the focus it gives back).
void ForgetGumpInWaitingGumps(const CGump* dying);
