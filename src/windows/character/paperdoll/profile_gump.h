// CProfileGump: a character's profile as the server sent it (a title and two texts) in a tall
// scrolled parchment that is minimized and resized vertically; on the player's own profile the
// second text is edited in place and sent back on closing when it changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gump/core/gump.h"

class CThumbGump;

inline constexpr int32_t kProfileX = 170, kProfileY = 90, kProfileHeight = 300;
inline constexpr int32_t kProfileMinHeight = 220;
// Inserting stops at this many characters.
inline constexpr size_t kProfileEditMax = 511;

class CProfileGump : public CGump {
public:
    // Builds the window at (170, 90) and links it at the top level.
    CProfileGump(std::u16string_view title, std::u16string_view fixedText,
                 std::u16string_view editText, bool editable, uint32_t serial);
    // Sends the own profile's text when it differs from what the server sent.
    ~CProfileGump() override;

    bool IsProfileGump() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseWheel(int32_t px, int32_t py, int32_t notches) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;
    void OnKey(uint32_t key) override;
    void OnFocusLost() override;

    // Lays the texts out at the current scroll into frame 0 and keeps the thumb in step.
    void Redraw();

    int32_t editable = 0;
    uint32_t serial = 0;
    CThumbGump* thumb = nullptr;
    int32_t buttonHeld = 0;
    int32_t clickState = 0;
    int32_t scroll = 0;
    int32_t maxScroll = 0;
    int32_t editing = 0;
    std::u16string title;
    std::u16string fixedText;
    std::u16string editText;
    std::u16string editTextAsReceived;
    // The text keys act on: editText when editable, else fixedText.
    std::u16string* editTarget = nullptr;
    int32_t caret = 0;
};

// The open profile window of that character, or null.
CProfileGump* FindProfileGump(uint32_t serial);
