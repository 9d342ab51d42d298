// The staff's call page (0xC3) through the dispatch table: the page's lines, page calls shown
// and not shown, offline customers, the call time, packets whose lengths run past their end,
// outside text shown as text, little-endian call texts, and calls from other shards.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/data/facets.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "chat/help/call_page_menu.h"
#include "chat/help/help_call.h"
#include "chat/help/help_queue.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"
#include "net/login/shard_entry.h"
#include "testkit/chat_packet_writer.h"
#include "tests/chat/conference/chat_fixture.h"
#include "tests/chat/help/call_menu.h"
#include "tests/net/handlers/system_line_fonts.h"
#include "world/objects/player_mobile.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace chattest {
namespace {

using testkit::HelpCallFields;
using testkit::HelpCallPacket;

// Feeds help call packets through the dispatch table and checks what the staff player gets: the
// page's text, the journal lines, the global customer mark and the bytes that the menu's items
// send. Most checks follow one path, from packet to current call to page, then from a menu choice
// to sent bytes. PageText reads the page as laid out, while BuildCallPage gives its markup. The
// shard name, shard list and customer mark are shared globals, so the fixture sets or clears them
// around each test. Sent bytes pile up until ResetSent, which is called before the action being
// checked.
std::u16string Wide(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

// Joins the text of the document's runs, so markup is gone and a <BR> reads as a newline. Gives an
// empty string when there is no page or the page has no document, which lets a test search it
// without a check.
std::u16string PageText() {
    std::u16string text;
    if (CHtmlGump* page = GetCallPage(); page && page->document) {
        for (const HtmlRun& run : page->document->runs) {
            text += run.text;
        }
    }
    return text;
}

class HelpCallTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        // The fonts are set up after the chat fixture and released before it is torn down.
        fonts_ = std::make_unique<handlertest::SystemLineFonts>();
        savedShard_ = g_ShardName;
        // A fixed name for the current shard; it shows in the Coords line and is what a call's
        // shard name is compared with.
        g_ShardName = "Velmaren";
        savedCustomer_ = HelpQueueCustomerSerial;
    }
    void TearDown() override {
        // Shut down first, while the shard list, the names and the fonts that the calls may use
        // still stand.
        ShutdownHelpCalls();
        GetShardList().clear();
        g_ShardName = savedShard_;
        HelpQueueCustomerSerial = savedCustomer_;
        fonts_.reset();
        ChatTest::TearDown();
    }
    static std::vector<std::string> Journaled() {
        std::vector<std::string> out;
        // Goes from the oldest entry to the newest, so back() is the line said last. Wide text is
        // narrowed unit by unit, which keeps plain ASCII only.
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
            out.push_back(e->isWide ? std::string(e->wideText.begin(), e->wideText.end())
                                    : e->text);
        }
        return out;
    }

private:
    std::unique_ptr<handlertest::SystemLineFonts> fonts_;
    std::string savedShard_;
    uint32_t savedCustomer_ = 0;
};

TEST_F(HelpCallTest, ACallFillsThePageAndMarksTheCustomer) {
    Dispatch(HelpCallPacket({}));
    ASSERT_NE(GetCallPage(), nullptr);
    // A facet without a name gives a null pointer, which must not reach the string, so it becomes
    // an empty name.
    const std::u16string facet = Wide(GetFacetName(0) ? GetFacetName(0) : "");
    EXPECT_EQ(BuildCallPage(CurrentHelpCall()),
              u"Customer: Ann 9 (3) <BR>Coords: Velmaren (100,200,-5) map " + facet +
                  u"<BR>ID: 7<BR>Rank: 4  Volume: 2<BR>Type: HARASSMENT<BR>"
                  u"Call Time: 2h 5s<BR><BR>[enu] Help me");
    // 0x55 is the customer's serial in the default packet; the menu's commands later show it in
    // decimal, as 85.
    EXPECT_EQ(HelpQueueCustomerSerial, 0x55u);
    // Masked, so the page may carry other flags as long as all of these are set.
    EXPECT_EQ(GetCallPage()->flags & kCallPageFlags, kCallPageFlags);
    EXPECT_EQ(GetCallPage()->helpQueueMenu, 1);

    // A second call replaces the text of the same page; an offline customer says so.
    CHtmlGump* page = GetCallPage();
    HelpCallFields offline;
    // This serial stands for a customer who is not online, and type 77 is one with no name of its
    // own.
    offline.customer = 0xFFFFFFFF;
    offline.type = 77;
    Dispatch(HelpCallPacket(offline));
    // The pointer is the same, so the page is refilled in place and not closed and opened again.
    EXPECT_EQ(GetCallPage(), page);
    EXPECT_NE(PageText().find(u"Customer: Ann 9 (3) Offline\n"), std::u16string::npos)
        << std::string(PageText().begin(), PageText().end());
    EXPECT_NE(PageText().find(u"Type: UNKNOWN"), std::u16string::npos);
}

TEST_F(HelpCallTest, CallTimes) {
    struct Case {
        uint32_t seconds;
        const char* shown;
    };
    // A larger unit starts only past its full count: 3600 still reads "60m 0s" and 60 reads "60s",
    // while 3661 and 61 move up. Zero minutes are left out after hours, as in 7205 = 2 * 3600 + 5,
    // but the seconds always show in these cases.
    const Case cases[] = {{7205, "2h 5s"}, {3661, "1h 1m 1s"}, {3600, "60m 0s"},
                          {61, "1m 1s"},   {60, "60s"},        {0, "0s"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HelpCallDuration(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(HelpCallTest, OutsideTextShowsAsText) {
    HelpCallFields f;
    // The names and the text carry tags, an ampersand and a quote, which would change the page if
    // they were taken as markup.
    f.customerName = "<b>Ann&Co";
    f.shardName = "V\"x";
    f.sameShard = 1;
    f.text = u"<b>bold?</b> \u00e9";  // little-endian units on the wire
    Dispatch(HelpCallPacket(f));
    const std::u16string shown = PageText();
    EXPECT_NE(shown.find(u"Customer: <b>Ann&Co 9"), std::u16string::npos);
    EXPECT_NE(shown.find(u"Coords: V\"x ("), std::u16string::npos);
    EXPECT_NE(shown.find(u"[enu] <b>bold?</b> \u00e9"), std::u16string::npos);
    // A tag that was parsed would vanish from the text and set the bold style on a run, so both
    // the text and the styles are checked.
    for (const HtmlRun& run : GetCallPage()->document->runs) {
        EXPECT_EQ(run.style & kHtmlBold, 0u) << "no markup from the call";
    }
}

TEST_F(HelpCallTest, PageCallsShownOrOnlySaid) {
    HelpCallFields f;
    f.id = -16;
    // 40 characters go in and 28 are kept, both in the stored call and on the page.
    f.idText = std::string(40, 'I');
    // For this call the page shows the type text and the ID text in place of the type's name and
    // the number.
    f.typeText = "Lost & found";
    Dispatch(HelpCallPacket(f));
    EXPECT_EQ(CurrentHelpCall().idText, std::string(28, 'I'));
    EXPECT_NE(PageText().find(u"ID: " + Wide(std::string(28, 'I')) + u"\n"), std::u16string::npos);
    EXPECT_NE(PageText().find(u"Type: Lost & found\n"), std::u16string::npos);

    HelpCallFields quiet = f;
    // With shown at 0 the call's text goes to the journal only; the page and the current call stay
    // as Ann's.
    quiet.shown = 0;
    quiet.text = u"Just a page";
    quiet.customerName = "Bob";
    Dispatch(HelpCallPacket(quiet));
    EXPECT_EQ(CurrentHelpCall().customerName, "Ann") << "the current call stays";
    EXPECT_EQ(PageText().find(u"Bob"), std::u16string::npos);
    EXPECT_EQ(Journaled().back(), "Just a page");

    HelpCallFields none;
    // An ID of -1 carries no call at all and only leads to a fixed line in the journal.
    none.id = -1;
    Dispatch(HelpCallPacket(none));
    EXPECT_EQ(Journaled().back(), "There is nothing in the queue available to you at this time.");
}

TEST_F(HelpCallTest, LengthsPastTheEndDropTheCall) {
    HelpCallFields cut;
    cut.customerName = "Zed";
    // The stated name length runs far past the bytes that follow it; the next packet does the same
    // with its count of text units.
    cut.statedNameLength = 250;
    Dispatch(HelpCallPacket(cut));
    HelpCallFields units;
    units.customerName = "Yan";
    units.statedTextUnits = 500;
    Dispatch(HelpCallPacket(units));
    Bytes truncated = HelpCallPacket({});
    truncated.resize(30);
    // The length byte is set to match the cut packet, so the header is consistent and it is the
    // missing fields that must be noticed.
    truncated[2] = 30;
    Dispatch(truncated);
    EXPECT_EQ(GetCallPage(), nullptr) << "no page for a malformed call";
    // No earlier call was taken in this test, so an unchanged current call is still an empty one.
    EXPECT_TRUE(CurrentHelpCall().customerName.empty()) << "the current call stays";
}

TEST_F(HelpCallTest, CallsFromAnotherShard) {
    HelpCallFields f;
    f.sameShard = 0;
    f.shardName = "Other";
    Dispatch(HelpCallPacket(f));
    // The shard list has no entry for "Other" yet, so there is nowhere to go and the player is
    // only told.
    EXPECT_EQ(Journaled().back(), "You are not connected to Other!");
    EXPECT_NE(HelpQueueCustomerSerial, 0x55u) << "no mark for a call on another shard";

    ResetSent();
    auto entry = std::make_unique<CShardEntry>();
    // Lower case on purpose: the entry is found for "Other" without regard to case. The list owns
    // the entry, and the teardown clears it.
    entry->name = "other";
    GetShardList().push_back(std::move(entry));
    Dispatch(HelpCallPacket(f));
    const Bytes sent = Sent();
    std::string said;
    // Keeping only printable bytes drops the zero halves of the UTF-16 units, so the spoken
    // command can be searched as plain text.
    for (const uint8_t byte : sent) {
        if (byte >= 0x20 && byte < 0x7F) {
            said.push_back(static_cast<char>(byte));
        }
    }
    EXPECT_NE(said.find("=tp (60"), std::string::npos) << "the player goes there";
    EXPECT_NE(said.find(") f"), std::string::npos);

    // The current shard's name starting with the call's shard name is the same shard.
    g_ShardName = "Velmaren West";
    // Case is ignored here as well, and sameShard is still 0, so the match of the names alone
    // makes this a local call and sets the mark.
    f.shardName = "velmaren";
    Dispatch(HelpCallPacket(f));
    EXPECT_EQ(HelpQueueCustomerSerial, 0x55u);
}

// What was sent without its zero bytes (speech travels as UTF-16), other unprintable bytes as
// '.', so spoken and typed commands can be found.
std::string SentText(const Bytes& sent) {
    std::string said;
    for (const uint8_t byte : sent) {
        // For example '=', 0, 'f', 0, 'l', 0 becomes "=fl". The zeros that end fields go too, so
        // neighbouring texts run together; checks on exact fields must use the raw bytes.
        if (byte) {
            said.push_back(byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.');
        }
    }
    return said;
}

TEST_F(HelpCallTest, TheMenuKeepsTheItemsAndCodes) {
    size_t commands = 0;
    for (const CallPageMenuEntry& e : CallPageMenuEntries()) {
        // Headings have the ID 0 and are not counted.
        commands += e.id != 0;
    }
    EXPECT_EQ(commands, 30u);  // 7 player commands, 21 reasons, Escalate, Close
    // The codes do not follow the order of the item IDs: 23, 24 and 34 give 22, 17 and 23. An ID
    // that has no reason gives -1, and 45 gives 14, the reason the escalation dialog opens with.
    EXPECT_EQ(CallPageCloseReason(23), 22);
    EXPECT_EQ(CallPageCloseReason(24), 17);
    EXPECT_EQ(CallPageCloseReason(34), 23);
    EXPECT_EQ(CallPageCloseReason(43), 25);
    EXPECT_EQ(CallPageCloseReason(44), -1);
    EXPECT_EQ(CallPageCloseReason(45), 14);
    EXPECT_EQ(CallPageCloseReason(20), -1);
}

TEST_F(HelpCallTest, PlayerCommandsAreSaid) {
    HelpCallFields f;
    f.x = 1500;
    f.y = 1600;
    f.z = 7;
    Dispatch(HelpCallPacket(f));
    // 85 is the marked customer's serial, 0x55, in decimal. The scene command uses the call's own
    // coordinates instead, and the skills command has no number sign.
    const struct {
        const char* item;
        const char* said;
    } cases[] = {{"Find Player", "=go #85"}, {"Goto Scene", "=tp (1500 1600 7) "},
                 {"Transfer", "=tr #85"},    {"Jail", "=ip #85"},
                 {"See Skills", "=ss 85"},   {"Follow", "=fl #85"}};
    for (const auto& c : cases) {
        // Cleared for each item, so a match cannot come from the one before.
        ResetSent();
        ChooseFromCallPageMenu(harness, c.item);
        EXPECT_NE(SentText(Sent()).find(c.said), std::string::npos) << c.said;
        EXPECT_NE(GetCallPage(), nullptr) << "a player command keeps the page";
    }
    // The scene's facet as the lower-cased first letter of its name.
    ResetSent();
    ChooseFromCallPageMenu(harness, "Goto Scene");
    const std::string facet = GetFacetName(0);
    ASSERT_FALSE(facet.empty());
    const std::string scene =
        "=tp (1500 1600 7) " + std::string(1, static_cast<char>(std::tolower(facet[0])));
    EXPECT_NE(SentText(Sent()).find(scene), std::string::npos) << scene;
    // Follow with no marked customer follows the player's own serial.
    HelpQueueCustomerSerial = 0;
    ResetSent();
    ChooseFromCallPageMenu(harness, "Follow");
    // The fallback is the player's own serial in decimal, or 0 when there is no player.
    const std::string own = "=fl #" + std::to_string(g_Player ? g_Player->serial : 0);
    EXPECT_NE(SentText(Sent()).find(own), std::string::npos) << own;
    ResetSent();
    ChooseFromCallPageMenu(harness, "Close");
    // Close only takes the page away; neither a reason nor a follow command goes out.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(GetCallPage(), nullptr) << "Close destroys the page";
}

TEST_F(HelpCallTest, AReasonClosesTheCall) {
    Dispatch(HelpCallPacket({}));
    ASSERT_NE(GetCallPage(), nullptr);
    ResetSent();
    ChooseFromCallPageMenu(harness, "Harassment - Verbal");
    const std::string sent = SentText(Sent());
    const size_t vislist = sent.find("kvislist 0");
    EXPECT_NE(sent.find("=fl #"), std::string::npos);
    EXPECT_NE(vislist, std::string::npos);
    const Bytes bytes = Sent();
    // Seven bytes: the header with length 7, the subcommand, then the reason "17" as text with its
    // zero.
    const Bytes reason{0x12, 0, 7, 0xDB, '1', '7', 0};
    // Searched in the raw bytes, since SentText drops the zeros that are part of the pattern.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), reason.begin(), reason.end()), bytes.end());
    // Closing writes this value and not 0 as the cleared mark.
    EXPECT_EQ(HelpQueueCustomerSerial, 0xFFFFFFFFu) << "the mark is cleared";
    EXPECT_EQ(GetCallPage(), nullptr);

    // A page call closes through the help-queue command.
    HelpCallFields page;
    // The kind of call decides the route: this one is named by its ID text and goes out as a CLOSE
    // command with the reason in UTF-16.
    page.id = kPageCall;
    page.idText = "Q1";
    Dispatch(HelpCallPacket(page));
    ResetSent();
    ChooseFromCallPageMenu(harness, "Stuck - Valid");
    const std::string queued = SentText(Sent());
    EXPECT_NE(queued.find("CLOSE"), std::string::npos);
    EXPECT_NE(queued.find("Q1"), std::string::npos);
    const Bytes queuedBytes = Sent();
    const Bytes code{'2', 0, '0', 0, 0, 0};  // the units least significant first, and the zero
    EXPECT_NE(std::search(queuedBytes.begin(), queuedBytes.end(), code.begin(), code.end()),
              queuedBytes.end());
    // A close from the menu has no typed note, so this fixed text goes in the command.
    EXPECT_NE(queued.find("No Details"), std::string::npos);

    // Escalate says the follow-stop and leaves the page for the escalation dialog.
    Dispatch(HelpCallPacket({}));
    ResetSent();
    ChooseFromCallPageMenu(harness, "Escalate");
    EXPECT_EQ(SentText(Sent()).find("vislist"), std::string::npos);
    EXPECT_NE(GetCallPage(), nullptr);
    ASSERT_NE(GetTopLevelGumps(), nullptr);
    // The head of the top-level list is the gump in front.
    EXPECT_TRUE(GetTopLevelGumps()->IsEscalateGump()) << "the dialog opens in front";
}

TEST_F(HelpCallTest, TheMenuOpensAtThePointerAndAChoiceAfterThePageWentDoesNothing) {
    Dispatch(HelpCallPacket({}));
    CHtmlGump* page = GetCallPage();
    ASSERT_NE(page, nullptr);
    ResetSent();
    harness.RightDown(page->x + 5, page->y + 5);
    harness.RightUp(page->x + 5, page->y + 5);
    CPopupMenuGump* menu = GetPopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetTopLevelGumps(), menu);
    EXPECT_EQ(GetCapturedGump(), menu);
    // The headings take rows too, so a row number is also an index into the entries; row 0 is the
    // "Player" heading and row 1 is "Find Player".
    ASSERT_EQ(menu->count, static_cast<int32_t>(CallPageMenuEntries().size()));
    EXPECT_STREQ(menu->names[1], "Find Player");
    // A press on the "Player" heading chooses nothing.
    harness.Click(menu->x + 10, menu->y + menu->RowTop(0) + 5);
    // The menu stays open after a press on a heading and can still be used.
    EXPECT_EQ(GetPopupMenu(), menu);
    EXPECT_TRUE(Sent().empty());

    // The page closed while its menu was open: the menu's choice has no call to act on.
    ShutdownHelpCalls();
    // The menu outlives the page, so the pointer still holds here. The row is "Find Player", which
    // would say a command if there were a call.
    harness.Click(menu->x + 10, menu->y + menu->RowTop(1) + 5);
    EXPECT_EQ(GetPopupMenu(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace chattest
