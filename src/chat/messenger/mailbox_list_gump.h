// CMailboxListGump: the messenger's mail list: the stored messages grouped by correspondent,
// one group opened at a time (the one that holds the selection), with a placeholder while the
// messenger is not available or the list is on its way.
#pragma once

#include <cstdint>
#include <string>

#include "chat/messenger/messenger_list_gump.h"

class CMailboxListGump : public CMessengerListGump {
public:
    explicit CMailboxListGump(CGump* parent);

    // A column of -1 takes its default: sender at the area's left, date at its right less the
    // width of "12/30/99    ", subject halfway between.
    void SetRect(const Rect& rect, int32_t senderColumn, int32_t subjectColumn, int32_t dateColumn);
    void Redraw() override;

    // A press on a message row (Shift widens the selection) and on a group header.
    void PressMessage(int32_t index);
    void PressGroup(int32_t firstIndex);
    // The group text of a run of `count` messages: "2 Messages for Ann", "1 Message from Carl".
    static std::u16string GroupText(int32_t count, const std::u16string& recipient,
                                    const std::u16string& sender);

    int32_t selectionStart = -1;
    int32_t selectionEnd = -1;
    int32_t senderColumn = 0;
    int32_t subjectColumn = 0;
    int32_t dateColumn = 0;

private:
    void Rebuild();
};
