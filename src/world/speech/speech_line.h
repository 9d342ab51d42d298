// The speech line the player types into, shown at the bottom of the game view, and the text
// prompt object that takes keys while no window has the keyboard focus: speech modes with their
// entry characters, a history of 50 lines recalled with Ctrl+Q / Ctrl+W, answers to the
// server's text prompts (0x9A, 0xC2), party and shard commands. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Draws the line again with its current text in the given hue and font (with the frame rate
// in front while the frame counter is on).
void RefreshSpeechLine(uint16_t hue, int32_t font);
// Redraws the speech line being typed (with its caret only while no gump has keyboard focus).
void DrawSpeechLine();

// Speech modes; the mode is also the speech type sent, except the staff and party modes.
enum SpeechMode : int32_t {
    kModeSpeech = 0,
    kModeEmote = 2,
    kModeStaffCommand = 5,
    kModeWhisper = 8,
    kModeYell = 9,
    kModeParty = 11,
    kModeGuild = 13,
    kModeAlliance = 14,
    kModeStaff = 15,
};

inline constexpr size_t kSpeechLineMax = 128;
inline constexpr size_t kPartyLineMax = 116;
inline constexpr size_t kSpeechHistoryMax = 50;
inline constexpr int32_t kSpeechLineMaxWidth = 600;
inline constexpr size_t kPromptReplyMax = 254;
// The body that may type staff commands.
inline constexpr uint16_t kStaffBody = 987;

class CTextPrompt {
public:
    CTextPrompt() = default;
    virtual ~CTextPrompt() = default;
    // The key-down hook of the speech line (walking and history keys); true when it used the
    // key or swallowed it.
    virtual bool OnKeyDown(uint32_t virtualKey, uint32_t keyFlags);
    // A typed or pasted character for the speech line (Enter 13 or 10, Backspace 8).
    virtual void OnChar(uint32_t code);
    // Adds a character when the line has room, stays narrower than 600 pixels and the font has
    // its glyph.
    void AppendChar(char16_t c);
    // Gives the main window the keyboard.
    void FocusMainWindow();
    // A prompt of the server waits for its answer.
    virtual bool IsServerPromptPending() const;
    // Answers the pending prompt (reply type 1 answered, 0 cancelled) and empties the line:
    // 8-bit text widened for a UTF-16 prompt; UTF-16 text reduced to its ASCII characters for an
    // 8-bit prompt. At most 254 characters go.
    virtual void SendPromptReply(int32_t replyType, std::string_view text);
    virtual void SendWidePromptReply(int32_t replyType, std::u16string_view text);

    void SetMode(int32_t value);
    // The line becomes the text (a window starting a message for the player to finish).
    void SetLine(std::u16string_view text) { line_ = text; }
    int32_t GetMode() const { return mode_; }
    // The line as typed (8-bit characters as units below 256 unless "UnicodeSpeech" is on).
    const std::u16string& GetLine() const { return line_; }
    size_t GetHistorySize() const { return history_.size(); }
    // Draws the speech line gump from the current state (made on the first draw).
    void Draw();

private:
    struct HistoryRecord {
        std::u16string text;
        int32_t mode = 0;
    };
    void Enter();
    void Recall(int32_t step);
    bool EnterModeByCharacter(char16_t c);
    bool EnterModeBySpace(char16_t c);
    void RunStaffLine();
    void RunPartyLine();
    std::string NarrowLine() const;

    std::u16string line_;
    int32_t mode_ = kModeSpeech;
    std::vector<HistoryRecord> history_;
    size_t historyWrite_ = 0;
    size_t historyIndex_ = 0;
    bool recalled_ = false;
};

// The one text prompt, or null before it is made.
CTextPrompt* GetTextPrompt();
void SetTextPrompt(CTextPrompt* prompt);

// The prompt the server waits an answer for (set by its prompt packets; a UTF-16 prompt is
// answered with 0xC2, an 8-bit one with 0x9A).
void SetPendingServerPrompt(bool wide, uint32_t serial, uint32_t promptId);
void ClearPendingServerPrompt();

// The first word of `source` from `pos` on (leading spaces skipped), ASCII upper case lowered;
// returns the position after the word and one following space.
size_t ExtractLowerCaseWord(std::string_view source, size_t pos, std::string& word);
