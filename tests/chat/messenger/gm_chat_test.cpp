#include <string>
#include <vector>

#include "chat/messenger/gm_chat_gump.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/core/gump_system.h"
#include "platform/input_state.h"
#include "testkit/reference_image.h"
#include "tests/chat/messenger/mail_window_fixture.h"

namespace messengertest {
namespace {

using Lines = std::vector<std::u16string>;

class GMChatTest : public MailWindowTest {
protected:
    void TearDown() override {
        delete GetGMChatGump();
        for (CGump* g = GetTopLevelGumps(); g;) {
            CGump* next = g->nextSibling;
            if (g->IsMessengerGump())
                delete g;
            g = next;
        }
        MailWindowTest::TearDown();
    }
    // A GM asks; the player confirms the box.
    CGMChatGump* Accept(std::u16string_view request) {
        Deliver(Line(request));
        CMessengerListPickerGump* box = nullptr;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
            if (auto* found = dynamic_cast<CMessengerListPickerGump*>(g))
                box = found;
        if (!box)
            return nullptr;
        EXPECT_EQ(box->text, u"A GM is requesting a chat session.");
        ClickButton(box, kMessengerOk);
        return GetGMChatGump();
    }
};

TEST_F(GMChatTest, AcceptingQueuesOneAcceptLineAndTheWindowTalksToTheSession) {
    CGMChatGump* chat = Accept(u"/i\r\n42 Gamemaster Bo");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->requesterName, u"Gamemaster Bo");
    EXPECT_EQ(Sent(), (Lines{u"/i 42 Gamemaster Bo\r\n"}));
    // A second request while the window is open changes nothing.
    Deliver(Line(u"/i\r\n7 Other"));
    EXPECT_EQ(GetGMChatSessionId(), 42);

    // Enter sends what was typed, and an empty line as well; the pane keeps neither.
    harness.Frame();
    ClickGump(chat->input);
    Type(u"hello\r");
    Type(u"\r");
    EXPECT_EQ(Sent(), (Lines{u"/i 42 Gamemaster Bo\r\n", u"/m 42 Gamemaster Bo hello\r\n",
                             u"/m 42 Gamemaster Bo \r\n"}));
    EXPECT_EQ(chat->conversation->Lines().size(), 1u);

    // The GM's lines come into the conversation from their first unit.
    Deliver(Line(u"/m\r\n42 hi there"));
    ASSERT_EQ(chat->conversation->Lines().size(), 2u);
    EXPECT_EQ(chat->conversation->Lines().back().text, u"/m\r\n42 hi there");

    // Closing ends the session.
    ClickGump(chat->closeButton);
    EXPECT_EQ(GetGMChatGump(), nullptr);
    EXPECT_EQ(SentAfter(3), (Lines{u"/e 42 Gamemaster Bo\r\n"}));
}

TEST_F(GMChatTest, TheGMEndingTheSessionShowsAMessageAndClosesTheWindow) {
    ASSERT_NE(Accept(u"/i\r\n5 Bo"), nullptr);
    Deliver(Line(u"/e\r\n5"));
    EXPECT_EQ(GetGMChatGump(), nullptr);
    CMessengerChoiceGump* box = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
        if (auto* found = dynamic_cast<CMessengerChoiceGump*>(g))
            box = found;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, u"The GM has ended this chat session.");
    EXPECT_EQ(Sent(), (Lines{u"/i 5 Bo\r\n", u"/e 5 Bo\r\n"}));
    ClickButton(box, kMessengerOk);
    EXPECT_FALSE(IsValidObject(box));
}

TEST_F(GMChatTest, ALongRequesterNameIsCutTo255) {
    CGMChatGump* chat = Accept(u"/i\r\n9 " + std::u16string(600, u'n'));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(GetGMChatRequesterName().size(), kGMChatRequesterNameUnits);
    EXPECT_EQ(chat->requesterName, std::u16string(kGMChatNameUnits, u'n'));
}

TEST_F(GMChatTest, TheDividerStaysAtLeast90DownAndTheInputShrinks) {
    auto* chat = new CGMChatGump(0, 0, 300, 150, 1, u"Bo");
    EXPECT_EQ(chat->DividerTop(), 90);
    EXPECT_EQ(chat->input->y, 90 + 3);
    EXPECT_EQ(chat->input->height, 150 - 2 * 3 - 90);
    chat->Resize(300, 400, 0);
    EXPECT_EQ(chat->DividerTop(), 280);
    EXPECT_EQ(chat->conversation->height, 280 - 2 * 3 - 16);
    EXPECT_EQ(chat->scrollBar->width, 16 + 2);
    EXPECT_EQ(chat->title->width, 300 - 2 * 3 - 8 - 8);
}

TEST_F(GMChatTest, ADoubleClickRestoresTheMinimizedWindow) {
    auto* chat = new CGMChatGump(0, 0, 300, 200, 1, u"Bo");
    harness.Frame();
    ClickGump(chat->minimizeButton);
    ASSERT_TRUE(chat->minimized);
    harness.Frame();
    const int32_t mx = chat->x + 3, my = chat->y + 3;
    EXPECT_EQ(harness.ShownPixel(mx, my), kMinimizedChatColour);
    // Two presses further apart than the double-click time do not restore it.
    harness.Click(mx, my);
    harness.Tick(platform::GetDoubleClickTime() + 50);
    harness.Click(mx, my);
    EXPECT_TRUE(chat->minimized);
    harness.Tick(platform::GetDoubleClickTime() + 50);
    harness.Click(mx, my);
    harness.Click(mx, my);
    EXPECT_FALSE(chat->minimized);
}

TEST_F(GMChatTest, TheScrollBarScrollsTheConversation) {
    auto* chat = new CGMChatGump(0, 0, 300, 200, 1, u"Bo");
    for (int i = 0; i < 40; ++i)
        chat->AddMessage(u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)), 5, -1,
                         -1, "");
    harness.Frame();
    const int32_t newest = chat->conversation->scrollOffset;
    ASSERT_GT(chat->conversation->maxOffset, 0);
    ClickGump(chat->scrollBar->upArrow);
    EXPECT_LT(chat->conversation->scrollOffset, newest);
}

TEST_F(GMChatTest, Drawn) {
    auto* chat = new CGMChatGump(10, 10, 240, 180, 1, u"Bo");
    chat->AddMessage(u"/m\r\n1 Hello, how can I help?", 0, -1, -1, "");
    harness.Frame();
    const testkit::PixelRegion region{
        harness.display.picture.data(), harness.display.last.width, 10, 10, 240, 180, false};
    EXPECT_TRUE(testkit::MatchesReference(region, QM_CHAT_REFERENCE_DIR, QM_CHAT_OUTPUT_DIR,
                                          "messenger_gm_chat"));
}

}  // namespace
}  // namespace messengertest
