/*
 * Draws messenger windows in a test display and compares their pixels with stored reference
 * pictures. Each test puts its windows in a known state and passes them to Matches, which runs a
 * frame and cuts the window out of the display. The mail list and compose tests also use the link,
 * mailbox and windows of MailWindowTest, so mail is delivered before the list is opened.
 */
#include <string>

#include "app/settings/game_state.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gump/desktop/desktop.h"
#include "testkit/reference_image.h"
#include "testkit/scoped_value.h"
#include "tests/chat/messenger/mail_window_fixture.h"

namespace messengertest {
namespace {

class MessengerImagesTest : public MailWindowTest {
protected:
    ::testing::AssertionResult Matches(const CGump* window, const std::string& name) {
        harness.Frame();
        const Rect r = window->GetScreenRect();
        // The region starts at the window's left and top and is cut at the edge of the 640 by 480
        // display: a window from 600 to 700 gives a width of 640 - 600 = 40. The left and top are
        // not cut, so a window has to start inside the display.
        const testkit::PixelRegion region{
            harness.display.picture.data(),  harness.display.last.width,      r.left, r.top,
            std::min(r.right, 640) - r.left, std::min(r.bottom, 480) - r.top, false};
        return testkit::MatchesReference(region, QM_CHAT_REFERENCE_DIR, QM_CHAT_OUTPUT_DIR, name);
    }
};

TEST_F(MessengerImagesTest, TheFrameInEachSkin) {
    for (int32_t skin = 0; skin < 4; ++skin) {
        auto* window = new CMessengerGump(skin);
        window->title = u"Skin " + std::u16string(1, static_cast<char16_t>(u'0' + skin));
        window->text = u"A message in the frame.";
        window->AddButton(kMessengerOk, 1);
        window->AddButton(kMessengerCancel, 5);
        window->AddButton(kMessengerClose, 0);
        window->Open(10, 10, 200, 100);
        EXPECT_TRUE(Matches(window, "messenger_skin_" + std::to_string(skin)));
        delete window;
    }
}

TEST_F(MessengerImagesTest, AConfirmationBox) {
    auto* box = new CMessengerListPickerGump(
        nullptr, 20, 20, 160, 110, 8, u"Are you sure you want to delete this message?", false);
    EXPECT_TRUE(Matches(box, "messenger_confirmation"));
    delete box;
}

TEST_F(MessengerImagesTest, TheMailListWithGroupsAndAnUnreadRow) {
    DeliverMail();
    OpenMessengerGump();
    SetMessengerListState(kMessengerListReceived);
    // The selection is written straight into the mailbox, with start and end equal for a single
    // row; Relayout then brings the list up to date before the picture is taken.
    Mailbox()->selectionStart = Mailbox()->selectionEnd = 1;
    List()->Relayout(-1, -1);
    EXPECT_TRUE(Matches(List(), "messenger_mail_list"));
}

TEST_F(MessengerImagesTest, AComposeWindowAndTheAddressBook) {
    const testkit::ScopedValue<std::string> character(g_CharacterName, "Tess");
    const testkit::ScopedValue<std::string> shard(g_ShardName, "");
    DeliverMail();
    OpenMessengerGump();
    List()->MoveTo(0, 0, false);
    ClickButton(List(), kMessengerNew);
    ASSERT_NE(GetMailWindows().compose, nullptr);
    EXPECT_TRUE(Matches(GetMailWindows().compose, "messenger_compose"));
    delete GetMailWindows().compose;
    ClickButton(List(), kMessengerAddressBook);
    ASSERT_NE(GetMailWindows().addressBook, nullptr);
    GetMailWindows().addressBook->addressList->selected = 1;
    GetMailWindows().addressBook->addressList->Redraw();
    EXPECT_TRUE(Matches(GetMailWindows().addressBook, "messenger_address_book"));
}

}  // namespace
}  // namespace messengertest
