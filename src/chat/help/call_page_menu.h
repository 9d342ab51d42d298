// The call page's right-button menu of staff commands: player commands said as speech, close
// reasons sent as text commands, and closing the page.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One line of the menu: a command id, or 0 for a heading or separator (shown greyed).
struct CallPageMenuEntry {
    std::string_view text;
    int32_t id;
};

std::span<const CallPageMenuEntry> CallPageMenuEntries();
// The reason code a "Done" item sends; -1 for an id that is no close reason.
int32_t CallPageCloseReason(int32_t id);
// What a chosen menu id does (unknown ids do nothing).
void RunCallPageCommand(int32_t id);

// The help-queue command for the current call: its ID text, the command word and two texts.
void SendCallQueueCommand(std::string_view command, std::string_view first,
                          std::u16string_view second);
