/*
 * Drives the GM chat window through a whole session and then checks the window by itself. A
 * delivered "/i" line opens a confirmation box, and accepting it sends the accept line and creates
 * the window. From there typed text goes out as "/m" lines, the GM's lines join the conversation,
 * and closing from either side sends "/e". The layout, minimizing, scrolling, translation and
 * drawing tests skip the request and create the window directly. The window and the other gumps
 * live in global lists, so the fixture removes them after each test.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "chat/messenger/gm_chat_gump.h"
#include "chat/messenger/messenger_dialogs.h"
#include "chat/translation.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/core/gump_system.h"
#include "platform/input_state.h"
#include "testkit/reference_image.h"
#include "testkit/scoped_value.h"
#include "testkit/translation_peer.h"
#include "tests/chat/messenger/mail_window_fixture.h"

namespace messengertest {
namespace {

using Lines = std::vector<std::u16string>;

class GMChatTest : public MailWindowTest {
protected:
    // The chat window goes first, then the other messenger gumps still at the top level, such as
    // message boxes, before the base fixture shuts down.
    void TearDown() override {
        delete GetGMChatGump();
        for (CGump* g = GetTopLevelGumps(); g;) {
            // The next sibling is read before the delete, since g is gone afterwards.
            CGump* next = g->nextSibling;
            if (g->IsMessengerGump())
                delete g;
            g = next;
        }
        MailWindowTest::TearDown();
    }
    // A GM asks; the player confirms the box.
    CGMChatGump* Accept(std::u16string_view request) {
        // Runs the request as the player would see it: the line arrives, the box is found among
        // the top-level gumps, and its OK button creates the window. The result is null if no box
        // opened, so callers have to check it.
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
    // The first line of a request is the command; the second holds the session id and then the
    // name, which may contain spaces.
    CGMChatGump* chat = Accept(u"/i\r\n42 Gamemaster Bo");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->requesterName, u"Gamemaster Bo");
    EXPECT_EQ(Sent(), (Lines{u"/i 42 Gamemaster Bo\r\n"}));
    // A second request while the window is open changes nothing.
    Deliver(Line(u"/i\r\n7 Other"));
    // The id is still 42 and not 7, so the open session was not taken over.
    EXPECT_EQ(GetGMChatSessionId(), 42);

    // Enter sends what was typed, and an empty line as well; the pane keeps neither.
    harness.Frame();
    // The click puts the keyboard focus into the input; the typing that follows depends on it.
    ClickGump(chat->input);
    Type(u"hello\r");
    Type(u"\r");
    // Each message repeats the session id and the GM's name. The empty one still ends in the space
    // that separates the name from the text.
    EXPECT_EQ(Sent(), (Lines{u"/i 42 Gamemaster Bo\r\n", u"/m 42 Gamemaster Bo hello\r\n",
                             u"/m 42 Gamemaster Bo \r\n"}));
    EXPECT_EQ(chat->conversation->Lines().size(), 1u);

    // The GM's lines come into the conversation from their first unit.
    Deliver(Line(u"/m\r\n42 hi there"));
    ASSERT_EQ(chat->conversation->Lines().size(), 2u);
    // The line is shown as it came, with its command and session id.
    EXPECT_EQ(chat->conversation->Lines().back().text, u"/m\r\n42 hi there");

    // Closing ends the session.
    ClickGump(chat->closeButton);
    EXPECT_EQ(GetGMChatGump(), nullptr);
    // The first three lines were the accept and the two messages, so only what closing sent is
    // left.
    EXPECT_EQ(SentAfter(3), (Lines{u"/e 42 Gamemaster Bo\r\n"}));
}

TEST_F(GMChatTest, TheGMEndingTheSessionShowsAMessageAndClosesTheWindow) {
    ASSERT_NE(Accept(u"/i\r\n5 Bo"), nullptr);
    // The GM's end line carries the session id alone, without a name.
    Deliver(Line(u"/e\r\n5"));
    EXPECT_EQ(GetGMChatGump(), nullptr);
    CMessengerChoiceGump* box = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
        if (auto* found = dynamic_cast<CMessengerChoiceGump*>(g))
            box = found;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, u"The GM has ended this chat session.");
    // The client sends its own "/e" even though the GM ended the session.
    EXPECT_EQ(Sent(), (Lines{u"/i 5 Bo\r\n", u"/e 5 Bo\r\n"}));
    ClickButton(box, kMessengerOk);
    // The click deletes the box, so the pointer is only handed over for the check and must not be
    // dereferenced.
    EXPECT_FALSE(IsValidObject(box));
}

TEST_F(GMChatTest, ALongRequesterNameIsCutTo255) {
    // The name is cut twice, to kGMChatRequesterNameUnits for the session and to kGMChatNameUnits
    // for the window. 600 units make both cuts visible.
    CGMChatGump* chat = Accept(u"/i\r\n9 " + std::u16string(600, u'n'));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(GetGMChatRequesterName().size(), kGMChatRequesterNameUnits);
    EXPECT_EQ(chat->requesterName, std::u16string(kGMChatNameUnits, u'n'));
}

TEST_F(GMChatTest, TheDividerStaysAtLeast90DownAndTheInputShrinks) {
    auto* chat = new CGMChatGump(0, 0, 300, 150, 1, u"Bo");
    EXPECT_EQ(chat->DividerTop(), 90);
    EXPECT_EQ(chat->input->y, 90 + 3);
    // The input starts 3 below the divider, at 93, and is 54 high, so it ends at 147, 3 above the
    // bottom edge.
    EXPECT_EQ(chat->input->height, 150 - 2 * 3 - 90);
    chat->Resize(300, 400, 0);
    // 280 is 120 above the bottom of a window 400 high. The same distance in the window of 150
    // would give 30, which is less than the minimum of 90.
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
    // Another frame is needed before the pixel check, as the last picture still shows the full
    // window.
    harness.Frame();
    const int32_t mx = chat->x + 3, my = chat->y + 3;
    EXPECT_EQ(harness.ShownPixel(mx, my), kMinimizedChatColour);
    // Two presses further apart than the double-click time do not restore it.
    harness.Click(mx, my);
    // Waiting 50 past the double-click time makes the next press a first click again.
    harness.Tick(platform::GetDoubleClickTime() + 50);
    harness.Click(mx, my);
    EXPECT_TRUE(chat->minimized);
    // This wait is needed too: without it the first click below would pair up with the one before
    // it.
    harness.Tick(platform::GetDoubleClickTime() + 50);
    harness.Click(mx, my);
    harness.Click(mx, my);
    EXPECT_FALSE(chat->minimized);
}

TEST_F(GMChatTest, TheScrollBarScrollsTheConversation) {
    auto* chat = new CGMChatGump(0, 0, 300, 200, 1, u"Bo");
    // 40 lines are more than the pane can show, which gives it something to scroll. The letters
    // start again at 'a' after 26 lines.
    for (int i = 0; i < 40; ++i)
        chat->AddMessage(u"line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)), 5, -1,
                         -1, "");
    harness.Frame();
    // New messages leave the pane at its newest line, so scrolling up must lower the offset.
    const int32_t newest = chat->conversation->scrollOffset;
    ASSERT_GT(chat->conversation->maxOffset, 0);
    ClickGump(chat->scrollBar->upArrow);
    EXPECT_LT(chat->conversation->scrollOffset, newest);
}

// A clicked conversation line in another language goes to the translation server, and its
// translation comes back into the conversation; a line without a language stays as it is.
TEST_F(GMChatTest, AClickedForeignLineIsTranslated) {
    // The peer is a translation server inside the test. Its port has to be set before Init, so
    // that the client connects to it.
    testkit::TranslationPeer server;
    Translation::Enable();
    Translation::SetServerPort(server.Port());
    Translation::SetServerAddress(Translation::kDefaultAddress);
    Translation::SetLanguageCode("enu");
    Translation::Init();
    // Restores the automatic setting on leaving the test, also when an assertion returns early.
    const testkit::ScopedValue<uint8_t> automatic(g_TranslationAutomatic[0], uint8_t{1});
    // Both ends of the connection are polled in turn on this thread, so neither can wait for the
    // other. After 400 passes with 2 ms pauses, at least 0.8 s, it gives up and returns false.
    auto pump = [&](const std::function<bool()>& done) {
        for (int pass = 0; pass < 400; ++pass) {
            server.Poll();
            Translation::Poll();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };

    auto* chat = new CGMChatGump(0, 0, 300, 200, 1, u"Bo");
    chat->AddMessage(u"Guten Tag", 1, -1, -1, "deu");
    chat->AddMessage(u"no language", 1, -1, -1, "");
    harness.Frame();
    auto lineCentre = [&](size_t fromBottom) {
        const Rect r = chat->conversation->GetScreenRect();
        const auto& lines = chat->conversation->Lines();
        int32_t bottom = r.bottom;
        for (size_t i = 0; i < fromBottom; ++i)
            bottom -= lines[lines.size() - 1 - i].height;
        return std::make_pair((r.left + r.right) / 2,
                              bottom - lines[lines.size() - 1 - fromBottom].height / 2);
    };
    const auto [plainX, plainY] = lineCentre(0);
    harness.Click(plainX, plainY);
    EXPECT_EQ(Translation::PendingRequestCount(), 0u) << "no language, no translation";

    // Index 1 is the German line, which was added before the one without a language.
    const auto [foreignX, foreignY] = lineCentre(1);
    harness.Click(foreignX, foreignY);
    EXPECT_EQ(Translation::PendingRequestCount(), 1u);
    const std::vector<uint8_t> request = Translation::BuildRequest(1, "deu", "enu", u"Guten Tag");
    // The bytes may arrive in several pieces, so this waits for the full length before comparing
    // them.
    ASSERT_TRUE(pump([&] { return server.Received().size() >= request.size(); }));
    EXPECT_EQ(server.Received(), request);
    // The translation is added as a new line, so a growing line count is the sign that the reply
    // was handled.
    const size_t before = chat->conversation->Lines().size();
    ASSERT_TRUE(server.Send(testkit::TranslationPeer::Reply(1, u"Good day")));
    ASSERT_TRUE(pump([&] { return chat->conversation->Lines().size() > before; }));
    EXPECT_EQ(chat->conversation->Lines().back().text, u"Good day");
    Translation::Shutdown();
}

TEST_F(GMChatTest, Drawn) {
    auto* chat = new CGMChatGump(10, 10, 240, 180, 1, u"Bo");
    chat->AddMessage(u"/m\r\n1 Hello, how can I help?", 0, -1, -1, "");
    harness.Frame();
    // The region is the window's own rectangle, so the reference image holds the window and
    // nothing around it.
    const testkit::PixelRegion region{
        harness.display.picture.data(), harness.display.last.width, 10, 10, 240, 180, false};
    EXPECT_TRUE(testkit::MatchesReference(region, QM_CHAT_REFERENCE_DIR, QM_CHAT_OUTPUT_DIR,
                                          "messenger_gm_chat"));
}

}  // namespace
}  // namespace messengertest
