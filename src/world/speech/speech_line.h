// The speech line the player types into, shown at the bottom of the game view, and the text
// prompt object that takes keys while no window has the keyboard focus.
#pragma once

#include <cstdint>
#include <string_view>

// Draws the line again with its current text in the given hue and font (with the frame rate
// in front while the frame counter is on).
void RefreshSpeechLine(uint16_t hue, int32_t font);
// Redraws the speech line being typed (with its caret only while no gump has keyboard focus).
void DrawSpeechLine();

class CTextPrompt {
public:
    virtual ~CTextPrompt() = default;
    // The key-down hook of the speech line (walking and history keys); true when it used the key.
    virtual bool OnKeyDown(uint32_t virtualKey, uint32_t keyFlags);
    // A typed or pasted character for the speech line.
    virtual void OnChar(uint32_t code);
    // Gives the main window the keyboard.
    void FocusMainWindow();
    // A prompt of the server waits for its answer.
    virtual bool IsServerPromptPending() const;
    // Answers the server's prompt and ends the prompt mode.
    virtual void SendPromptReply(int32_t flag, std::u16string_view text);
};

// The one text prompt, or null before it is made.
CTextPrompt* GetTextPrompt();
void SetTextPrompt(CTextPrompt* prompt);
