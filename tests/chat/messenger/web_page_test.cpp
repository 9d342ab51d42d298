/*
 * Checks the messenger's web page window: it asks for pages with /g lines over the link, shows
 * what /h brings, reports an /f as a failure and sends a leaving line when closed. Followed links
 * go into a history ring that the back button walks. The tests run on the mail window fixture,
 * which reads back what the link sent.
 */
#include <string>
#include <vector>

#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "chat/messenger/web_page_gump.h"
#include "gump/desktop/desktop.h"
#include "gump/html/html_gump.h"
#include "net/transport/connections.h"
#include "tests/chat/messenger/mail_window_fixture.h"

namespace messengertest {
namespace {

using Lines = std::vector<std::u16string>;

class WebPageTest : public MailWindowTest {
protected:
    void TearDown() override {
        // A test may have closed the view already, which leaves a null pointer here; delete
        // accepts that. The history and the server name are module state and would otherwise reach
        // the next test.
        delete GetWebPageGump();
        GetMessengerPageHistory() = MessengerPageHistory{};
        g_HelpPageServer.clear();
        SetInWorld(false);
        MailWindowTest::TearDown();
    }
};

TEST_F(WebPageTest, TheViewAsksForPagesShowsThemAndSaysWhenItLeaves) {
    ApplyConfigValue(ConfigKind::HelpPageServer, "help.test:8080", false);
    SetInWorld(true);
    OpenWebPageGump();
    CWebPageGump* view = GetWebPageGump();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title, u"LOADING");
    EXPECT_EQ(Sent(), Lines{u"/g http://help.test:8080/default.htm\r\n"});

    Deliver(Line(u"/h\r\n<TITLE>Mail</TITLE><BODY>Your mail</BODY>"));
    EXPECT_EQ(view->title, u"Mail");
    EXPECT_EQ(view->bodyField->EditText(), u"Your mail");
    Deliver(Line(u"/f"));
    EXPECT_EQ(view->bodyField->EditText(), u"Cannot load the requested page.");

    ClickButton(view, kMessengerClose);
    EXPECT_EQ(GetWebPageGump(), nullptr);
    EXPECT_EQ(SentAfter(1), Lines{u"ECHO: leaving\r\n"});
}

TEST_F(WebPageTest, WithoutAHelpWebServerTheViewAsksForNoPage) {
    SetInWorld(true);
    OpenWebPageGump();
    ASSERT_NE(GetWebPageGump(), nullptr);
    EXPECT_EQ(GetWebPageGump()->title, u"LOADING");
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(WebPageTest, TheHistoryIsARingOf500AndBackWalksIt) {
    OpenWebPageGump();
    CWebPageGump* view = GetWebPageGump();
    MessengerPageHistory& history = GetMessengerPageHistory();
    // Opening the view records its first address even with no server set, so the ring starts at
    // place 0. In the loop below, address 500 wraps to place 0 and address 501 to place 1.
    EXPECT_EQ(history.count, 1);
    EXPECT_EQ(history.index, 0);
    for (int i = 1; i <= 501; ++i)
        FollowMessengerLink(u"p" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
    EXPECT_EQ(history.count, 502);
    EXPECT_EQ(history.index, 500);
    EXPECT_EQ(history.urls[1], u"p1") << "the 502nd address went to place 501 mod 500";
    const size_t before = Sent().size();
    ClickButton(view, kMessengerBack);
    ClickButton(view, kMessengerBack);
    // From index 500 (place 0) the back button asks and moves up one to 501, the newest (place
    // 1), from which it moves down again.
    EXPECT_EQ(SentAfter(before), (Lines{u"/g p0\r\n", u"/g p1\r\n"}));
    EXPECT_EQ(history.index, 500);

    // Before any page the back button is disabled.
    history.index = -1;
    // The button's state is read after a frame has run on the changed index.
    harness.Frame();
    EXPECT_TRUE(view->buttons[kMessengerBack]->disabled);
}

}  // namespace
}  // namespace messengertest
