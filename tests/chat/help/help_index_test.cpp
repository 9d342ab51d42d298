// The help index and the context help window: the index file's parser, the recent list and the
// page stack with their limits, the pages and the search, the server's help commands (0xBF
// 0x17) with the window's placement and locks, and the window's buttons, search and links
// through the mouse and the keys.
#include <string>

#include "app/language/cliloc.h"
#include "chat/help/context_help_gump.h"
#include "chat/help/help_index.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/html/html_gump.h"
#include "testkit/chat_packet_writer.h"
#include "testkit/cliloc_writer.h"
#include "testkit/help_index_writer.h"
#include "tests/chat/conference/chat_fixture.h"
#include "windows/character/bars/menu_bar_gump.h"

namespace chattest {
namespace {

using testkit::HelpCommandPacket;
using testkit::HelpTopicPacket;

// Tests the help system from its data up to its window. The fixture writes an index file and loads
// the strings it refers to, and HelpIndex turns them into topics, pages, a recent list and a page
// stack. The first tests call HelpIndex directly and compare markup; the later ones open the
// window by packet or by call and read the laid-out text through this function, which gives an
// empty string when there is no window or document. The index, the string table, the window and
// the menu bar's alert are shared state, so each test starts and ends with them reset.
std::u16string DocumentText(const CContextHelpGump* help) {
    std::u16string text;
    if (help && help->html->document) {
        for (const HtmlRun& run : help->html->document->runs) {
            text += run.text;
        }
    }
    return text;
}

class HelpIndexTest : public ChatTest {
protected:
    void AddData() override {
        for (uint32_t part = 0; part < 9; ++part) {
            // Each of the nine frame parts has its own colour, so the drawing test can tell the
            // top-left corner from the rest; the two other sets use one colour each.
            harness.AddSolidGumpArt(2600 + part, 4, 4, static_cast<uint16_t>(0x0A00 + part));
            harness.AddSolidGumpArt(3000 + part, 4, 4, 0x0900);
            harness.AddSolidGumpArt(3500 + part, 4, 4, 0x0800);
        }
        // The width of 60 sets the buttons' spacing of 85 that a later test works out.
        harness.AddSolidGumpArt(2445, 60, 20, 0x0B00);
        harness.AddSolidGumpArt(2443, 50, 20, 0x0B10);
        harness.AddSolidGumpArt(3507, 80, 18, 0x0C00);
        // A row holds the topic's ID, the string IDs of its title, search words and body, the
        // related topics, and a flag that keeps the topic off the index page.
        std::string text = testkit::WriteHelpIndex({
            {10, 1001, 3001, 2001, {20, 30}},
            {20, 1002, 3002, 2002, {}},
            {30, 1003, 3003, 2003, {10}, true},
            {40, 0, 3004, 2004, {}},  // a zero string id defines nothing
            {0, 1001, 3001, 2001, {}},
        });
        text += "50\t\t\t\t10\n";  // only related topics: the topic is made empty
        text += "60\t1001\t3001\t2001\t" + std::string(520, '7') + "\n";  // overlong: skipped
        // A line starting with a number sign defines nothing, so topic 70 must not appear.
        text += "#70\t1001\t3001\t2001\n";
        harness.DataDir().WriteText("helpindx.dat", text);
    }
    void SetUp() override {
        ChatTest::SetUp();
        // The strings go in after the base setup and before the index is started. Those from 1001
        // are titles, from 2001 bodies and from 3001 search words; those from 3010000 are the
        // window's own labels and messages.
        ClilocTable().LoadBytes(testkit::ClilocWriter()
                                    .Add(1001, "Walking")
                                    .Add(1002, "Fighting")
                                    .Add(1003, "Secret")
                                    .Add(2001, "Use the mouse to walk.")
                                    .Add(2002, "Press Tab for war mode.")
                                    .Add(2003, "A hidden walk page")
                                    .Add(3001, "move feet")
                                    .Add(3002, "attack war")
                                    .Add(3003, "hidden")
                                    .Add(3010000, "Context Help")
                                    .Add(3010002, "Back")
                                    .Add(3010003, "Index")
                                    .Add(3010004, "Recent")
                                    .Add(3010005, "Search")
                                    .Add(3010007, "Related")
                                    .Add(3010011, "Nothing found")
                                    .Take());
        HelpIndex::Init();
        // The alert is a global flag, so it is lowered to let a test see it being raised.
        SetMenuBarHelpAlert(false);
    }
    void TearDown() override {
        // Deleting null does nothing, so this also serves tests that closed or never opened the
        // window. The window goes before the index whose pages it shows.
        delete GetContextHelpGump();
        HelpIndex::Shutdown();
        SetMenuBarHelpAlert(false);
        ClilocTable().Free();
        ChatTest::TearDown();
    }
    void ClickButton(int32_t k) {
        CContextHelpGump* help = GetContextHelpGump();
        int32_t sx, sy;
        // The position is asked for at each click, so it stays right after the window has moved.
        // The window must be open. Buttons 0 to 3 are Back, Index, Recent and Search.
        help->buttons[k]->GetScreenPosition(sx, sy);
        harness.Click(sx + 5, sy + 5);
    }
};

// A topic with related ones gets a [+] link to its list, and one without gets three spaces to keep
// the titles in line. Topic 30 is unlisted and topic 50 has no title, and neither appears.
const std::u16string kIndexPage =
    u"<A HREF=\"?RelatedTopics10\">[+]</A> <A HREF=\"?10\">Walking</A><BR>"
    u"   <A HREF=\"?20\">Fighting</A><BR>";

TEST_F(HelpIndexTest, TheFileDefinesTopicsAndRelatedLists) {
    const auto& topics = HelpIndex::Topics();
    std::vector<int32_t> ids;
    for (const auto& [id, topic] : topics) {
        ids.push_back(id);
    }
    // 0, 40, 60 and 70 are missing, each dropped for its own reason, and the rest come in order of
    // ID.
    EXPECT_EQ(ids, (std::vector<int32_t>{10, 20, 30, 50}));
    EXPECT_EQ(topics.at(10).related, (std::vector<int32_t>{20, 30}));
    EXPECT_EQ(topics.at(10).listed, 1);
    EXPECT_EQ(topics.at(30).listed, 0) << "the at-sign";
    // Topic 50 has no strings but is kept, because its line names a related topic.
    EXPECT_EQ(topics.at(50).titleId, 0u);
    EXPECT_EQ(topics.at(50).related, std::vector<int32_t>{10});
    // A freshly started index already has one page on its stack, so there is something to show at
    // once.
    ASSERT_EQ(HelpIndex::Pages().size(), 1u);
    EXPECT_EQ(HelpIndex::Pages().front().kind, HelpPageKind::Index);

    // A damaged file: no line ends, binary bytes, huge numbers; nothing fails.
    HelpIndex::Shutdown();
    // The zero byte is added as a character, so it stays inside the string; the text is handed
    // over by size and does not end there.
    const std::string damaged =
        std::string("9999999999999\t1\t1\t1\t-5\t") + '\0' + "\xff\xfe\t" + std::string(600, 'x');
    HelpIndex::LoadText(
        std::span(reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size()));
    EXPECT_TRUE(HelpIndex::Topics().empty()) << "the one line is overlong";
    // The line stops before the body's string ID. That reads as 0, and a topic with a zero string
    // ID is not defined.
    const std::string cut = "12\t1\t1";
    HelpIndex::LoadText(std::span(reinterpret_cast<const uint8_t*>(cut.data()), cut.size()));
    EXPECT_TRUE(HelpIndex::Topics().empty()) << "missing fields read as 0";
    EXPECT_EQ(HelpIndex::BuildPage({HelpPageKind::Topic, 12, u""}), u"");
}

TEST_F(HelpIndexTest, PagesOfTopicsRelatedListsAndTheIndex) {
    EXPECT_EQ(HelpIndex::ShowContext(), kIndexPage) << "the at-sign topic is not listed";
    // A topic's own page puts its title in capitals and underlined, with the link to the related
    // list beside it.
    EXPECT_EQ(HelpIndex::BuildPage({HelpPageKind::Topic, 10, u""}),
              u"<U>WALKING</U> <A HREF=\"?RelatedTopics10\">Related</A><BR>"
              u"Use the mouse to walk.");
    EXPECT_EQ(HelpIndex::BuildPage({HelpPageKind::Topic, 20, u""}),
              u"<U>FIGHTING</U><BR>Press Tab for war mode.")
        << "no related link without related topics";
    // The list starts with the topic itself, in capitals and linked back, then its related ones in
    // file order. Topic 30 shows here although the index page leaves it out, and has a [+] of its
    // own.
    EXPECT_EQ(HelpIndex::BuildPage({HelpPageKind::Related, 10, u""}),
              u"<A HREF=\"?10\">WALKING</A><BR>   <A HREF=\"?20\">Fighting</A><BR>"
              u"<A HREF=\"?RelatedTopics30\">[+]</A> <A HREF=\"?30\">Secret</A><BR>");
    // An unknown topic gives an empty page and not an error.
    EXPECT_EQ(HelpIndex::BuildPage({HelpPageKind::Topic, 99, u""}), u"");
    EXPECT_EQ(HelpIndex::BuildPage({HelpPageKind::Related, 99, u""}), u"");
}

TEST_F(HelpIndexTest, SearchListsFirstWordMatchesFirst) {
    // Words may be split by a tab, and case is ignored. "walk" matches 10 and also 30, whose body
    // has the word; "attack" then adds 20 through its search words. The result is the number of
    // topics found.
    EXPECT_EQ(HelpIndex::Search(u"WALK\tattack"), 3);
    EXPECT_EQ(HelpIndex::Results(), (std::vector<int32_t>{10, 30, 20}))
        << "the hidden topic is found too";
    EXPECT_EQ(HelpIndex::BuildPage({HelpPageKind::Search, 0, u"hidden"}),
              u"<A HREF=\"?30\">Secret</A><BR>");
    EXPECT_EQ(HelpIndex::BuildPage({HelpPageKind::Search, 0, u"zzz"}), u"Nothing found");
    // Blanks alone hold no word, so nothing matches.
    EXPECT_EQ(HelpIndex::Search(u"  "), 0);
}

TEST_F(HelpIndexTest, RecentTopicsAndPagesAreBounded) {
    for (int32_t topic = 1; topic <= 17; ++topic) {
        // The topics need not be defined to be recorded, which lets the loop use any numbers.
        // False means that the window is not opened.
        HelpIndex::Navigate(topic, false);
    }
    ASSERT_EQ(HelpIndex::Recent().size(), 16u);
    EXPECT_EQ(HelpIndex::Recent().front(), 17);
    EXPECT_EQ(HelpIndex::Recent().back(), 2) << "the 17th pushed the first out";
    HelpIndex::Navigate(5, false);
    EXPECT_EQ(HelpIndex::Recent().front(), 5);
    // A topic seen again moves to the front and leaves no second entry behind.
    EXPECT_EQ(std::count(HelpIndex::Recent().begin(), HelpIndex::Recent().end(), 5), 1);
    HelpIndex::Navigate(0, false);
    EXPECT_EQ(HelpIndex::Recent().front(), 5) << "topic 0 does nothing";

    // The index page, 17 topics and the second visit to 5 make 19; unlike the recent list, the
    // stack keeps repeats.
    EXPECT_EQ(HelpIndex::Pages().size(), 19u);
    for (int32_t topic = 100; topic < 113; ++topic) {
        HelpIndex::Navigate(topic, false);
    }
    // 13 more would make 32, one over the limit, so exactly one page falls off the old end.
    ASSERT_EQ(HelpIndex::Pages().size(), 31u);
    EXPECT_EQ(HelpIndex::Pages().front().topic, 112);
    EXPECT_EQ(HelpIndex::Pages().back().topic, 1) << "the index page went first";
    EXPECT_TRUE(IsMenuBarHelpAlertRaised()) << "topics without a window raise the alert";

    // Back shows the page before; with one page left, the index.
    HelpIndex::PushPage(HelpPageKind::Topic, 20, u"");
    HelpIndex::PushPage(HelpPageKind::Topic, 10, u"");
    // Back drops the page for 10 and returns the markup of the one under it.
    EXPECT_EQ(HelpIndex::Back(), HelpIndex::BuildPage({HelpPageKind::Topic, 20, u""}));
    while (HelpIndex::Pages().size() > 1) {
        HelpIndex::Back();
    }
    // With a single page left there is nothing to step back to, so the index page is given and the
    // stack never becomes empty.
    EXPECT_EQ(HelpIndex::Back(), kIndexPage);
    EXPECT_EQ(HelpIndex::Pages().size(), 1u);
}

TEST_F(HelpIndexTest, ServerCommandsOpenPlaceAndLockTheWindow) {
    Dispatch(HelpTopicPacket(20, false));
    EXPECT_EQ(GetContextHelpGump(), nullptr);
    EXPECT_TRUE(IsMenuBarHelpAlertRaised());
    // Command 2 lowers the alert without opening the window.
    Dispatch(HelpCommandPacket(2));
    EXPECT_FALSE(IsMenuBarHelpAlertRaised());
    // Raised again, so that the check after the next packet shows the window itself clearing it.
    Dispatch(HelpTopicPacket(20, false));
    Dispatch(HelpTopicPacket(10, true));
    CContextHelpGump* help = GetContextHelpGump();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(IsMenuBarHelpAlertRaised()) << "the window clears the alert";
    // Without a position command the window opens at the same place as position 5, the middle.
    EXPECT_EQ(help->x, 120);
    EXPECT_EQ(help->y, 90);
    EXPECT_EQ(DocumentText(help), u"WALKING Related\nUse the mouse to walk.");

    struct Case {
        uint8_t position;
        int32_t x, y;
    };
    // The positions run row by row, with columns 120 apart and rows 90 apart: 6 is the third
    // column of the second row, so 240, 90.
    const Case cases[] = {{1, 0, 0},    {2, 120, 0}, {3, 240, 0},   {4, 0, 90},   {5, 120, 90},
                          {6, 240, 90}, {7, 0, 180}, {8, 120, 180}, {9, 240, 180}};
    for (const Case& c : cases) {
        Dispatch(HelpCommandPacket(3, {c.position}));
        EXPECT_EQ(help->x, c.x) << int(c.position);
        EXPECT_EQ(help->y, c.y) << int(c.position);
    }
    // A place that none of the nine positions gives, so any move would show.
    help->x = 33;
    help->y = 44;
    Dispatch(HelpCommandPacket(3, {0}));
    EXPECT_EQ(help->x, 33) << "0 keeps the place";
    EXPECT_EQ(help->y, 44);

    // Locked in place: a drag leaves it.
    Dispatch(HelpCommandPacket(4, {1}));
    harness.LeftDown(100, 60);
    harness.MoveMouse(150, 90);
    harness.Tick();
    harness.LeftUp(150, 90);
    EXPECT_EQ(help->x, 33);
    Dispatch(HelpCommandPacket(4, {0}));
    // The same drag as before, now unlocked: the pointer goes 50 to the right, so x goes from 33
    // to 83.
    harness.LeftDown(100, 60);
    harness.MoveMouse(150, 90);
    harness.Tick();
    harness.LeftUp(150, 90);
    EXPECT_EQ(help->x, 83);

    // Kept on a right click while the server says so.
    Dispatch(HelpCommandPacket(5, {1}));
    harness.RightDown(200, 80);
    harness.RightUp(200, 80);
    ASSERT_EQ(GetContextHelpGump(), help);
    Dispatch(HelpCommandPacket(5, {0}));
    harness.RightDown(200, 80);
    harness.RightUp(200, 80);
    // The window is destroyed here, so the help pointer must not be used from this point on.
    EXPECT_EQ(GetContextHelpGump(), nullptr);
    Dispatch(HelpCommandPacket(3, {5}));     // no window: nothing
    Dispatch(HelpCommandPacket(1, {0, 0}));  // cut: nothing
    EXPECT_EQ(GetContextHelpGump(), nullptr);
}

TEST_F(HelpIndexTest, ButtonsSearchAndLinks) {
    OpenContextHelpGump();
    CContextHelpGump* help = GetContextHelpGump();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(DocumentText(help), u"[+] Walking\n   Fighting\n");
    // Buttons of art 2445 (60 wide), 25 apart from x 42.
    EXPECT_EQ(help->buttons[1]->x, 42 + 85);
    EXPECT_EQ(help->buttons[3]->y, 260);
    // 255 + 38 - 80 = 213.
    EXPECT_EQ(help->searchX, 3 * 85 + 38 - 80);

    // A link of the page opens its topic.
    harness.Frame();
    const auto& links = help->html->document->links;
    const auto link = std::find_if(links.begin(), links.end(),
                                   [](const HtmlLink& l) { return l.href == u"?20"; });
    ASSERT_NE(link, links.end());
    ASSERT_FALSE(link->hotRects.empty());
    int32_t hx, hy;
    help->html->GetScreenPosition(hx, hy);
    // Copied, because the link belongs to the document on show and the click changes the page.
    const Rect hot = link->hotRects.front();
    // The rectangles are relative to the page gump, so its screen position is added; the middle of
    // the rectangle is clicked.
    harness.Click(hx + (hot.left + hot.right) / 2, hy + (hot.top + hot.bottom) / 2);
    EXPECT_EQ(HelpIndex::Pages().front().topic, 20);
    EXPECT_EQ(DocumentText(help), u"FIGHTING\nPress Tab for war mode.");

    ClickButton(1);
    EXPECT_EQ(HelpIndex::Pages().front().kind, HelpPageKind::Index);
    ClickButton(2);
    // Only topic 20 has been opened; showing the index page does not count as viewing a topic.
    EXPECT_EQ(DocumentText(help), u"Fighting\n") << "recently viewed";
    ClickButton(0);
    // Back lands on topic 20 and not on the index page opened in between, so the recent list adds
    // no step of its own to go back through.
    EXPECT_EQ(DocumentText(help), u"FIGHTING\nPress Tab for war mode.") << "back";

    ClickButton(3);
    // The Search button puts an entry field in place of the buttons and gives it the keyboard, so
    // the keys below reach it with no click.
    ASSERT_NE(help->searchEntry, nullptr);
    EXPECT_FALSE(help->buttons[0]->visible);
    EXPECT_EQ(GetKeyboardFocus(), help->searchEntry);
    for (char16_t unit : std::u16string(u"hidden")) {
        HandleGameKey(unit);
    }
    // Enter runs the search, removes the field and brings the buttons back; the old searchEntry
    // pointer is gone by then.
    HandleGameKey(13);
    EXPECT_EQ(help->searchEntry, nullptr);
    EXPECT_TRUE(help->buttons[0]->visible);
    EXPECT_EQ(HelpIndex::Pages().front().kind, HelpPageKind::Search);
    EXPECT_EQ(DocumentText(help), u"Secret\n");
}

TEST_F(HelpIndexTest, AFrameShowsTheWindowAndItsButtons) {
    OpenContextHelpGump();
    CContextHelpGump* help = GetContextHelpGump();
    ASSERT_NE(help, nullptr);
    harness.Frame();
    // One pixel inside the window's corner at 120, 90, within the 4 by 4 first part of the frame.
    EXPECT_EQ(harness.ShownPixel(121, 91), 0x0A00) << "the frame's top-left corner";
    EXPECT_EQ(harness.ShownPixel(120 + 42 + 1, 90 + 261), 0x0B00) << "a button";
    bool ink = false;
    for (int32_t px = 140; px < 400; ++px) {
        for (int32_t py = 132; py < 160; ++py) {
            // One pixel is enough: it must differ from the sample just outside the area and from
            // 0x0900, a colour of the fixture's art, so plain background does not pass for text.
            ink |= harness.ShownPixel(px, py) != harness.ShownPixel(139, 131) &&
                   harness.ShownPixel(px, py) != 0x0900;
        }
    }
    EXPECT_TRUE(ink) << "the page's text";
}

}  // namespace
}  // namespace chattest
