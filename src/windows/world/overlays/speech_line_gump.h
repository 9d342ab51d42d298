// The speech line's picture: the one line of text the player is typing, drawn at the bottom of
// the game view. Clicks pass through it and close-all operations leave it alone. At most one is
// shown; the text prompt finds it again with GetSpeechLineGump.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/core/gump.h"

class CSpeechLineGump : public CGump {
public:
    // text is 8-bit (each unit one character) unless wide.
    CSpeechLineGump(std::u16string_view text, uint16_t hue, int32_t font, bool wide);
    ~CSpeechLineGump() override;

    // An 8-bit line in an ASCII font (with the frame rate in front while the frame counter is
    // on); a missing font leaves the line as it was.
    void SetText(std::string_view text, uint16_t hue, int32_t font);
    // A UTF-16 line in the "BarkFontNumber" Unicode font, colour 30 of hue row `hue`, outlined.
    void SetWideText(std::u16string_view text, uint16_t hue);

    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonDown(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    bool UsesScreenOffset() const override { return true; }
    bool IsSpeechLineGump() const override { return true; }
    bool IsClosable() const override { return false; }

private:
    void SetLineSize(int32_t w, int32_t h);
};

// The speech line being shown, or null.
CSpeechLineGump* GetSpeechLineGump();
