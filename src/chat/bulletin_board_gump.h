// Bulletin boards: the board window of a board item and the summary lines of its messages, each
// line the first window of its message item; the message window with its body; and the request
// a board line makes for a message body.
#pragma once

#include <string>
#include <vector>

#include "gump/core/gump.h"

inline constexpr size_t kBoardNameChars = 31;
inline constexpr size_t kBoardPosterChars = 29;
inline constexpr size_t kBoardTextChars = 79;
inline constexpr size_t kBoardBodyLines = 80;

class CBBLineGump : public CGump {
public:
    // A line of the board for the message item, linked as a child of the board.
    CBBLineGump(CGump* board, CItem* message);
    bool IsBBLineGump() const override { return true; }

    // The message this one answers (0: none), and the texts of the summary.
    uint32_t parentSerial = 0;
    std::u16string poster, subject, time;
};

class CBulletinBoardGump : public CGump {
public:
    explicit CBulletinBoardGump(CItem* board, std::u16string name = {});
    bool IsBulletinBoardGump() const override { return true; }
    // Takes a message's line off the board (its message item was deleted).
    void RemoveLine(CGump* line);
    // Adds the summary line of a message (parent null for a message that answers none).
    void AddLine(CItem* message, CItem* parentMessage, std::u16string poster,
                 std::u16string subject, std::u16string time);

    std::u16string name;
};

class CBBMsgGump : public CGump {
public:
    CBBMsgGump(CItem* message, uint32_t requestSerial, std::u16string poster,
               std::u16string subject, std::u16string time, CGump* parentWindow);
    bool IsBBMsgGump() const override { return true; }
    void AddBodyLine(std::u16string line);
    // Repaints the body.
    void DrawLines();

    uint32_t requestSerial = 0;
    std::u16string poster, subject, time;
    std::vector<std::u16string> body;
};

// The request a board line made for a message body: set when asked, cleared by the body.
struct PendingBoardRequest {
    bool pending = false;
    uint32_t serial = 0;
};
PendingBoardRequest& GetPendingBoardRequest();
