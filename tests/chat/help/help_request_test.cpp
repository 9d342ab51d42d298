// The player's help request (0x9B) from the help menu command, and the staff's queue count
// (0xCB) as its sentences.
#include <string>
#include <vector>

#include "app/shell/main_window.h"
#include "platform/message_queue.h"
#include "tests/chat/conference/chat_fixture.h"
#include "tests/net/handlers/system_line_fonts.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace chattest {
namespace {

class HelpRequest : public ChatTest {
protected:
    // Follows next from the oldest journal entry, so the sentences come back in the order they
    // were said.
    static std::vector<std::string> Journaled() {
        std::vector<std::string> out;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
            out.push_back(e->text);
        }
        return out;
    }
};

TEST_F(HelpRequest, TheHelpCommandSendsAnEmptyRequest) {
    MainWndProc({platform::kMessageCommand, kCommandHelp, 0});
    // The request has a fixed size: the id, then 257 zero bytes. Comparing the whole vector also
    // shows that nothing else went out with it.
    Bytes expected(258, 0);
    expected[0] = 0x9B;
    EXPECT_EQ(Sent(), expected);
}

TEST_F(HelpRequest, TheQueueCountIsSaidInASentence) {
    const handlertest::SystemLineFonts fonts;
    // 1 takes the singular, 0 and 2 the plural. 4000000000 is above 2147483647, so a count read as
    // signed would be said as a negative number.
    for (uint32_t count : {0u, 1u, 2u, 4000000000u}) {
        // The count goes most significant byte first: 4000000000 is 0xEE6B2800 and is sent as EE
        // 6B 28 00.
        Dispatch(Bytes{0xCB, 0, 0, static_cast<uint8_t>(count >> 24),
                       static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 8),
                       static_cast<uint8_t>(count)});
    }
    Dispatch(Bytes{0xCB, 0, 0, 0});  // cut: nothing
    EXPECT_EQ(Journaled(),
              (std::vector<std::string>{
                  "There are currently 0 calls in the global queue that you can answer.",
                  "There is currently 1 call in the global queue that you can answer.",
                  "There are currently 2 calls in the global queue that you can answer.",
                  "There are currently 4000000000 calls in the global queue that you can answer.",
              }));
}

}  // namespace
}  // namespace chattest
