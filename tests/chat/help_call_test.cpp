// The staff's call page (0xC3) through the dispatch table: the page's lines, page calls shown
// and not shown, offline customers, the call time, packets whose lengths run past their end,
// outside text shown as text, little-endian call texts, and calls from other shards.
#include <memory>
#include <string>
#include <vector>

#include "app/data/facets.h"
#include "app/settings/game_state.h"
#include "chat/help_call.h"
#include "chat/help_queue.h"
#include "gump/html/html_gump.h"
#include "net/login/shard_entry.h"
#include "testkit/chat_packet_writer.h"
#include "tests/chat/chat_fixture.h"
#include "tests/net/handlers/system_line_fonts.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace chattest {
namespace {

using testkit::HelpCallFields;
using testkit::HelpCallPacket;

// Turns each byte into one unit, which is right for ASCII only.
std::u16string Wide(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

// Joins the runs of the laid-out page, where tags have become styles and a <BR> reads as a
// newline. BuildCallPage, by contrast, gives the markup. Without a page or a document the result
// is empty.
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
    // The shard name and the marked customer are globals that the calls read or change, so both
    // are saved here. The fonts come after the base fixture is up and are released before it goes
    // down.
    void SetUp() override {
        ChatTest::SetUp();
        fonts_ = std::make_unique<handlertest::SystemLineFonts>();
        savedShard_ = g_ShardName;
        g_ShardName = "Velmaren";
        savedCustomer_ = HelpQueueCustomerSerial;
    }
    void TearDown() override {
        ShutdownHelpCalls();
        GetShardList().clear();
        g_ShardName = savedShard_;
        HelpQueueCustomerSerial = savedCustomer_;
        fonts_.reset();
        ChatTest::TearDown();
    }
    // Entries hold their text either wide or narrow, and both are returned as narrow strings,
    // oldest first. A wide unit is cut to one byte, so only ASCII texts compare correctly.
    static std::vector<std::string> Journaled() {
        std::vector<std::string> out;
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
    // GetFacetName can give null, which must not reach a string_view, so an empty name takes its
    // place.
    const std::u16string facet = Wide(GetFacetName(0) ? GetFacetName(0) : "");
    // This is the markup before layout, with every field at the packet writer's default. The call
    // time has no minutes part because its minutes are zero.
    EXPECT_EQ(BuildCallPage(CurrentHelpCall()),
              u"Customer: Ann 9 (3) <BR>Coords: Velmaren (100,200,-5) map " + facet +
                  u"<BR>ID: 7<BR>Rank: 4  Volume: 2<BR>Type: HARASSMENT<BR>"
                  u"Call Time: 2h 5s<BR><BR>[enu] Help me");
    EXPECT_EQ(HelpQueueCustomerSerial, 0x55u);
    // All bits of the mask must be set; other flags on the page do not matter.
    EXPECT_EQ(GetCallPage()->flags & kCallPageFlags, kCallPageFlags);
    EXPECT_EQ(GetCallPage()->helpQueueMenu, 1);

    // A second call replaces the text of the same page; an offline customer says so.
    CHtmlGump* page = GetCallPage();
    HelpCallFields offline;
    // A customer serial of 0xFFFFFFFF marks the customer as offline, and a type without a name,
    // such as 77, is shown as UNKNOWN.
    offline.customer = 0xFFFFFFFF;
    offline.type = 77;
    Dispatch(HelpCallPacket(offline));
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
    // A larger unit starts only once the value is past it: 60 stays "60s" and 3600 stays "60m 0s",
    // while 61 becomes "1m 1s". 7205 is 2 * 3600 + 5, and its zero minutes are left out.
    const Case cases[] = {{7205, "2h 5s"}, {3661, "1h 1m 1s"}, {3600, "60m 0s"},
                          {61, "1m 1s"},   {60, "60s"},        {0, "0s"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HelpCallDuration(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(HelpCallTest, OutsideTextShowsAsText) {
    HelpCallFields f;
    // The names and the text hold characters that mean something in markup (<, & and a quote).
    // They have to be escaped when the page is built to come out of the layout unchanged.
    f.customerName = "<b>Ann&Co";
    f.shardName = "V\"x";
    f.sameShard = 1;
    f.text = u"<b>bold?</b> \u00e9";  // little-endian units on the wire
    Dispatch(HelpCallPacket(f));
    const std::u16string shown = PageText();
    EXPECT_NE(shown.find(u"Customer: <b>Ann&Co 9"), std::u16string::npos);
    EXPECT_NE(shown.find(u"Coords: V\"x ("), std::u16string::npos);
    EXPECT_NE(shown.find(u"[enu] <b>bold?</b> \u00e9"), std::u16string::npos);
    // A tag taken as markup would leave a bold run behind, so the style of each run is checked as
    // well as the text.
    for (const HtmlRun& run : GetCallPage()->document->runs) {
        EXPECT_EQ(run.style & kHtmlBold, 0u) << "no markup from the call";
    }
}

TEST_F(HelpCallTest, PageCallsShownOrOnlySaid) {
    HelpCallFields f;
    // This call brings its own id and type texts, and the page shows these in place of the number
    // and a type name. The 40 letters are cut to 28.
    f.id = -16;
    f.idText = std::string(40, 'I');
    f.typeText = "Lost & found";
    Dispatch(HelpCallPacket(f));
    EXPECT_EQ(CurrentHelpCall().idText, std::string(28, 'I'));
    EXPECT_NE(PageText().find(u"ID: " + Wide(std::string(28, 'I')) + u"\n"), std::u16string::npos);
    EXPECT_NE(PageText().find(u"Type: Lost & found\n"), std::u16string::npos);

    // With shown at 0 the call's text goes to the journal only. The new name Bob would turn up in
    // the current call or on the page if either had been touched.
    HelpCallFields quiet = f;
    quiet.shown = 0;
    quiet.text = u"Just a page";
    quiet.customerName = "Bob";
    Dispatch(HelpCallPacket(quiet));
    EXPECT_EQ(CurrentHelpCall().customerName, "Ann") << "the current call stays";
    EXPECT_EQ(PageText().find(u"Bob"), std::u16string::npos);
    EXPECT_EQ(Journaled().back(), "Just a page");

    HelpCallFields none;
    // An id of -1 says that the queue is empty, and the player is told so in the journal.
    none.id = -1;
    Dispatch(HelpCallPacket(none));
    EXPECT_EQ(Journaled().back(), "There is nothing in the queue available to you at this time.");
}

TEST_F(HelpCallTest, LengthsPastTheEndDropTheCall) {
    HelpCallFields cut;
    cut.customerName = "Zed";
    // The stated length is 250 for a name of 3 characters, so reading the name would run past the
    // packet.
    cut.statedNameLength = 250;
    Dispatch(HelpCallPacket(cut));
    HelpCallFields units;
    units.customerName = "Yan";
    // The same for the text, whose length counts 16-bit units: 500 are stated, far more than
    // follow.
    units.statedTextUnits = 500;
    Dispatch(HelpCallPacket(units));
    // Here the whole packet is cut to 30 bytes and the length byte at index 2 is set to match. The
    // packet length is then consistent, and only the fields inside run out.
    Bytes truncated = HelpCallPacket({});
    truncated.resize(30);
    truncated[2] = 30;
    Dispatch(truncated);
    // No good call came before these three, so a missing page and an empty name show that each was
    // dropped whole.
    EXPECT_EQ(GetCallPage(), nullptr) << "no page for a malformed call";
    EXPECT_TRUE(CurrentHelpCall().customerName.empty()) << "the current call stays";
}

TEST_F(HelpCallTest, CallsFromAnotherShard) {
    HelpCallFields f;
    f.sameShard = 0;
    f.shardName = "Other";
    // The shard list is still empty, so there is nowhere to go and the player only gets the
    // journal line.
    Dispatch(HelpCallPacket(f));
    EXPECT_EQ(Journaled().back(), "You are not connected to Other!");
    EXPECT_NE(HelpQueueCustomerSerial, 0x55u) << "no mark for a call on another shard";

    // Clears what was sent so far, so that the search below sees only the answer to the second
    // call.
    ResetSent();
    auto entry = std::make_unique<CShardEntry>();
    // Lower case on purpose: the call names "Other", and the two must match regardless of case.
    entry->name = "other";
    GetShardList().push_back(std::move(entry));
    Dispatch(HelpCallPacket(f));
    const Bytes sent = Sent();
    std::string said;
    // Keeps the printable ASCII bytes only. Text sent as 16-bit units loses its zero bytes this
    // way and can be searched like a plain string.
    for (const uint8_t byte : sent) {
        if (byte >= 0x20 && byte < 0x7F) {
            said.push_back(static_cast<char>(byte));
        }
    }
    EXPECT_NE(said.find("=tp (60"), std::string::npos) << "the player goes there";
    EXPECT_NE(said.find(") f"), std::string::npos);

    // The current shard's name starting with the call's shard name is the same shard.
    g_ShardName = "Velmaren West";
    // sameShard is still 0, so only the comparison of names can make this a local call: "velmaren"
    // matches the start of "Velmaren West" with case ignored, and the customer is marked.
    f.shardName = "velmaren";
    Dispatch(HelpCallPacket(f));
    EXPECT_EQ(HelpQueueCustomerSerial, 0x55u);
}

}  // namespace
}  // namespace chattest
