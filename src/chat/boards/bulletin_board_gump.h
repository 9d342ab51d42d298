// Bulletin boards: the board window of a board item with the threaded summary lines of its
// messages (each line the first window of its message item, replies one level indented); the
// message window that shows a message or composes a post; and the one message request a board
// may have outstanding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"

class CThumbGump;
class UnicodeInputControl;

inline constexpr size_t kBoardNameChars = 31;
inline constexpr size_t kBoardPosterChars = 29;
inline constexpr size_t kBoardTextChars = 79;
inline constexpr size_t kBoardBodyLines = 80;
inline constexpr size_t kBoardLineChars = 80;
inline constexpr size_t kBoardSubjectChars = 60;
inline constexpr int32_t kBoardLineHeight = 18;
// An unanswered message request stops blocking the next one after this long.
inline constexpr uint32_t kBoardRequestTimeoutMs = 10000;

class CBulletinBoardGump;

class CBBLineGump : public CGump {
public:
    // A line of the board for the message item, linked as a child of the board.
    CBBLineGump(CBulletinBoardGump* board, CItem* message, uint32_t parentSerial);
    bool IsBBLineGump() const override { return true; }
    // The whole line takes the mouse, not only its painted pixels.
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;

    // A click left alone until the double-click time ends counts as one click: on the marker it
    // opens or closes the replies. The board calls this every tick.
    void SettleClick();

    bool IsReply() const { return parentSerial != 0; }
    // Paints the marker and the summary text.
    void Redraw();

    // The message this one answers (0: none), and the texts of the summary.
    uint32_t parentSerial = 0;
    // -1 no replies, 0 replies hidden, 1 replies shown.
    int32_t expansion = -1;
    std::u16string poster, subject, time;

private:
    CBulletinBoardGump* Board() const;
    void SingleClick(int32_t px);
    bool moved_ = false;
    bool buttonDown_ = false;
    int32_t pressX_ = 0;
    int32_t clickState_ = 0;
    uint32_t doubleClickDeadline_ = 0;
};

class CBulletinBoardGump : public CGump {
public:
    explicit CBulletinBoardGump(CItem* board, std::u16string name = {});
    ~CBulletinBoardGump() override;
    bool IsBulletinBoardGump() const override { return true; }
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnButton(int32_t id) override;
    // Settles the lines' single clicks whose double-click time has ended.
    void Update() override;

    // Takes a message's line off the board (its message item was deleted).
    void RemoveLine(CGump* line);
    // Adds the summary line of a message (parent null for a message that answers none).
    void AddLine(CItem* message, CItem* parentMessage, std::u16string poster,
                 std::u16string subject, std::u16string time);
    // Shows or hides the replies of a line with replies.
    void ToggleReplies(CBBLineGump* line);
    // Opens an empty composing message window for this board.
    void StartPost();
    // A line is shown when it is a post or its post's replies are open.
    bool IsShown(const CBBLineGump* line) const;
    // The line of the message with this serial, or null.
    CBBLineGump* LineOf(uint32_t messageSerial) const;

    std::u16string name;
    // The lines in list order: each post followed by its replies.
    std::vector<CBBLineGump*> lines;
    // The index among the shown lines of the line shown at the top of the area.
    int32_t firstShown = 0;
    CThumbGump* thumb = nullptr;

private:
    // Places every line from the first shown one down and hides those outside the area.
    void Layout();
    int32_t ShownCount() const;
    bool closing_ = false;
    bool dragging_ = false;
};

class CBBMsgGump : public CGump {
public:
    // A message read (owner the message item) or composed (owner the board item).
    CBBMsgGump(CItem* owner, uint32_t replyTo, std::u16string poster, std::u16string subject,
               std::u16string time, bool composing);
    ~CBBMsgGump() override;
    bool IsBBMsgGump() const override { return true; }
    void AddBodyLine(std::u16string line);
    // Repaints the body over the background.
    void DrawLines();
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnKey(uint32_t key) override;
    void OnButton(int32_t id) override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnFocusLost() override;
    // Only the height changes; the lower controls and the text box bottom follow it.
    void Resize(int32_t w, int32_t h, int32_t flag) override;

    // Sends the post and closes the window.
    void Post();
    // Opens a composing window answering this message.
    void Reply();

    uint32_t replyTo = 0;
    bool composing = false;
    std::u16string poster, subject, time;
    std::vector<std::u16string> body;
    int32_t firstLine = 0;
    int32_t caretLine = 0;
    int32_t caretColumn = 0;
    UnicodeInputControl* subjectField = nullptr;
    CThumbGump* thumb = nullptr;

private:
    void DrawBackground();
    int32_t TextBottom() const;
    int32_t LineSpacing() const;
    // Wraps the lines from `from` on into the text box; false when that needs an 81st line.
    bool Wrap(size_t from);
    void Insert(char16_t unit);
    void Backspace();
    void KeepCaretInView();
    std::vector<uint16_t> background_;
    bool dragging_ = false;
    bool focused_ = false;
};

// The message request a board line made: set when asked, cleared by the body, by the closing of
// its board, or once it is kBoardRequestTimeoutMs old.
struct PendingBoardRequest {
    bool pending = false;
    // The parent of the requested message (0: a post), given to the message window.
    uint32_t serial = 0;
    uint32_t board = 0;
    uint32_t sentAt = 0;
};
PendingBoardRequest& GetPendingBoardRequest();
// Sends the request for a message unless one is outstanding; true when sent.
bool RequestBoardMessage(uint32_t board, uint32_t message, uint32_t parent);
// The colour of every board text.
uint16_t BoardTextColour();
