/*
 * Drives the messenger windows with presses, typed keys and blocks from the service, then checks
 * the rows, the selection, the enabled buttons and the lines sent back. Most tests fill the tables
 * with DeliverMail, open the list and press its buttons, which lead to the reply, forward, reader,
 * address book and picker windows. Opening the list sends a line of its own, so tests that compare
 * later traffic note the number of lines first. Selections are indexes into the sorted store, not
 * row positions. The placement test needs no window and calls the layout function directly.
 */
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/settings/game_state.h"
#include "chat/messenger/message_store.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gump/desktop/desktop.h"
#include "platform/input_state.h"
#include "testkit/scoped_value.h"
#include "testkit/sound_listener.h"
#include "testkit/sound_writer.h"
#include "tests/chat/messenger/mail_window_fixture.h"

namespace messengertest {
namespace {

using Lines = std::vector<std::u16string>;

// The code picks the slot, and the position comes back through x and y. Codes 1 and 5 are the left
// and right ends and 2 is the centre; the rest fill the gaps between.
TEST(MessengerButtonPlacement, FourAndSixButtonsAreSpreadEvenly) {
    // A 400-wide window, corners 8 x 8, buttons 30 x 12.
    auto place = [](int32_t code) {
        int32_t x = 0, y = 0;
        PlaceMessengerButton(code, kMessengerOk, 400, 300, 8, 8, 30, 12, x, y);
        EXPECT_EQ(y, 300 - 12 - 8);
        return x;
    };
    // The ends sit 5 inside the corners: 8 + 5 = 13 and 400 - 8 - 5 - 30 = 357. The inner two are
    // measured from the nearer end, 13 + 30 + 84 = 127 and 357 - 30 - 84 = 243, which leaves a gap
    // of 86 in the middle.
    const std::vector<int32_t> four{place(1), place(3), place(4), place(5)};
    // Gaps of (400 - 16 - 120 - 10) / 3 = 84, the last taking the division's rest.
    EXPECT_EQ(four, (std::vector<int32_t>{13, 127, 243, 357}));
    // These step by 30 + 38 = 68 from 13 up to 285. The right end stays at 357, so the last gap is
    // 42.
    const std::vector<int32_t> six{place(1), place(6), place(7), place(8), place(9), place(5)};
    // Gaps of (400 - 16 - 180 - 10) / 5 = 38.
    EXPECT_EQ(six, (std::vector<int32_t>{13, 81, 149, 217, 285, 357}));
    // Centred: (400 - 30) / 2.
    EXPECT_EQ(place(2), 185);
    // Code 0 by kind: resize in the corner, close and minimize on the title row.
    int32_t x = 0, y = 0;
    PlaceMessengerButton(0, kMessengerResize, 400, 300, 8, 8, 6, 6, x, y);
    // The resize piece touches both far edges: 400 - 6 and 300 - 6.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(394, 294));
    PlaceMessengerButton(0, kMessengerClose, 400, 300, 8, 8, 8, 8, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(384, 12));
    PlaceMessengerButton(0, kMessengerOk, 400, 300, 8, 8, 30, 12, x, y);
    // The same centred x as code 2, but the top is at 292 where the coded slots have 280.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(185, 292));
    // Too narrow a window puts nothing left of 0.
    PlaceMessengerButton(5, kMessengerOk, 40, 30, 8, 8, 30, 12, x, y);
    // The right slot would be 40 - 8 - 5 - 30 = -3, which is raised to 0.
    EXPECT_EQ(x, 0);
}

TEST_F(MailWindowTest, TheMessageListGroupsMailByCorrespondent) {
    DeliverMail();
    OpenMessengerGump();
    ASSERT_NE(List(), nullptr);
    // Opening the window asks the service for the list, even though mail is already stored.
    EXPECT_EQ(Sent(), Lines{u"/s \r\n"});
    // The link is attached, so the list shows what it holds; no group is open.
    SetMessengerListState(kMessengerListReceived);
    // Nothing answers that request in this test, so the received state is set by hand and the list
    // is laid out again before the frame.
    List()->Relayout(-1, -1);
    harness.Frame();
    // Mail without a recipient is grouped under its sender and worded "from"; the other groups are
    // worded "for". The noun follows the count.
    EXPECT_EQ(RowTexts(),
              (Lines{u"1 Message from Carl", u"2 Messages for Ann", u"1 Message for Bob"}));

    // A press on a header opens its group (only that one); a second press on it closes it.
    std::vector<CGump*> headers;
    // Rows are looked up afresh on every call because opening or closing a group changes them. A
    // row number past the end throws and so fails the test.
    auto rowAt = [&](size_t n) {
        std::vector<std::pair<int32_t, CGump*>> rows;
        for (CGump* row = Mailbox()->firstChild; row; row = row->nextSibling)
            if (row->height == kMessengerRowHeight)
                rows.emplace_back(row->y, row);
        std::sort(rows.begin(), rows.end());
        return rows.at(n).second;
    };
    ClickGump(rowAt(1));
    EXPECT_EQ(RowTexts(), (Lines{u"1 Message from Carl", u"2 Messages for Ann", u"Zed", u"Yan",
                                 u"1 Message for Bob"}));
    ClickGump(rowAt(1));
    EXPECT_EQ(RowTexts(),
              (Lines{u"1 Message from Carl", u"2 Messages for Ann", u"1 Message for Bob"}));
    // Pressing headers selects no message; -1 stands for no selection.
    EXPECT_EQ(Mailbox()->selectionStart, -1);

    // Shift widens the selection from its start; a press on the lone selection reads it.
    ClickGump(rowAt(1));
    // With Ann's group open again the rows are Carl, Ann, Zed, Yan, Bob. Row 3 is therefore Yan's
    // mail, which is index 2 in the store.
    ClickGump(rowAt(3));
    EXPECT_EQ(std::make_pair(Mailbox()->selectionStart, Mailbox()->selectionEnd),
              std::make_pair(2, 2));
    harness.HoldKey(platform::kVkShift, true);
    // Row 2 is Zed's mail, index 1. The press lies above the first one, yet the range is still
    // stored with the lower index as its start.
    ClickGump(rowAt(2));
    harness.HoldKey(platform::kVkShift, false);
    EXPECT_EQ(std::make_pair(Mailbox()->selectionStart, Mailbox()->selectionEnd),
              std::make_pair(1, 2));
}

// The link is made anew and left without a connection, so the list shows its unavailable state and
// no rows, despite the mail delivered before.
TEST_F(MailWindowTest, WithoutALinkTheListSaysTheMessengerIsNotAvailable) {
    DeliverMail();
    DestroyGmChatLink();
    CreateGmChatLink();
    OpenMessengerGump();
    harness.Frame();
    EXPECT_EQ(GetMessengerListState(), kMessengerNotAvailable);
    EXPECT_TRUE(RowTexts().empty());
}

TEST_F(MailWindowTest, ButtonsFollowTheSelectionAndTheComposeWindow) {
    DeliverMail();
    OpenMessengerGump();
    // Gives the kinds that are present and enabled, in rising order; a missing button and a
    // disabled one look alike. The frame lets the flags catch up with what the test has just set.
    auto enabled = [&](CMessengerGump* window) {
        harness.Frame();
        std::vector<int32_t> on;
        for (int32_t kind = 0; kind < kMessengerButtonKinds; ++kind)
            if (window->buttons[static_cast<size_t>(kind)] &&
                !window->buttons[static_cast<size_t>(kind)]->disabled)
                on.push_back(kind);
        return on;
    };
    using K = std::vector<int32_t>;
    EXPECT_EQ(enabled(List()), (K{0, 1, 2, 12, 13}));
    // The selection is written directly, so the message's group need not be open. It turns on 7,
    // 8, 9 and 10.
    Mailbox()->selectionStart = Mailbox()->selectionEnd = 1;
    EXPECT_EQ(enabled(List()), (K{0, 1, 2, 7, 8, 9, 10, 12, 13}));
    ClickButton(List(), kMessengerAddressBook);
    CAddressBookGump* book = GetMailWindows().addressBook;
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(enabled(book), (K{0, 2}));
    ClickButton(List(), kMessengerNew);
    auto* compose = static_cast<CComposeMessageGump*>(GetMailWindows().compose);
    ASSERT_NE(compose, nullptr);
    // An open compose window turns off 7, 10 and 12 in the list, though the message is still
    // selected.
    EXPECT_EQ(enabled(List()), (K{0, 1, 2, 8, 9, 13}));
    EXPECT_EQ(enabled(compose), (K{0, 1, 2, 4})) << "send waits for a recipient and a body";

    book->addressList->selected = 0;  // Yan, online
    EXPECT_EQ(enabled(book), (K{0, 2})) << "write to waits for the compose window";
    delete GetMailWindows().compose;
    EXPECT_EQ(enabled(book), (K{0, 2, 6}));
    book->addressList->selected = 2;  // Zed, offline
    // With no compose window, 6 is on for either entry. The two differ in being online: 9 and 11
    // are on for Zed and off for Yan.
    EXPECT_EQ(enabled(book), (K{0, 2, 6, 9, 11}));
}

TEST_F(MailWindowTest, ABodyIsAskedForAndTheReplyOpensWhenItArrives) {
    DeliverMail();
    OpenMessengerGump();
    const size_t before = Sent().size();
    Mailbox()->selectionStart = Mailbox()->selectionEnd = 2;  // Yan to Ann, number 2
    ClickButton(List(), kMessengerReply);
    // A second press while the body is awaited sends the request again, and still opens no window.
    ClickButton(List(), kMessengerReply);
    EXPECT_EQ(GetMailWindows().compose, nullptr);
    EXPECT_EQ(SentAfter(before), (Lines{u"/r 2\r\n", u"/r 2\r\n"}));

    // The arriving body is what opens the reply. Both requests are met by this one block and one
    // window.
    Deliver(Line(testkit::MessageBodyBlock(2, u"See you")));
    auto* compose = static_cast<CComposeMessageGump*>(GetMailWindows().compose);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->title, u"Reply To Message");
    EXPECT_EQ(compose->subjectField->EditText(), u"Re: Yo");
    EXPECT_EQ(compose->toValue, u"Yan") << "the sender is in the address book";
    // An index into the address book, where Yan, being online, comes first.
    EXPECT_EQ(compose->recipient, 0);
    EXPECT_EQ(MessageStore::At(2)->readState, 1);
    // Skips the two "/r" lines. Opening the reply marks message 2 as read, and the service is told
    // its number and its new state.
    EXPECT_EQ(SentAfter(before + 2), (Lines{u"/j 2 1\r\n"}));
    ASSERT_TRUE(compose->bodyField->document);
    EXPECT_EQ(compose->bodyField->document->runs.size() > 1, true) << "the quote is its own run";
}

TEST_F(MailWindowTest, AReplyToAnUnknownSenderCannotBeSent) {
    DeliverMail();
    // The body is stored beforehand, so the reply opens at once without asking the service. The
    // text is the number, a blank line and then the body.
    MessageStore::SetBody(u"4\r\n\r\nbody");
    OpenMessengerGump();
    Mailbox()->selectionStart = Mailbox()->selectionEnd = 0;  // Carl's, who is not in the book
    ClickButton(List(), kMessengerReply);
    auto* compose = static_cast<CComposeMessageGump*>(GetMailWindows().compose);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->toValue, kPickRecipientText);
    // A reply to an unknown sender has no field to click, so the missing recipient cannot be
    // chosen here and sending stays off.
    EXPECT_EQ(compose->toField, nullptr);
    EXPECT_FALSE(compose->CanSend());
    // A forward starts with the clickable field.
    delete compose;
    ClickButton(List(), kMessengerForward);
    compose = static_cast<CComposeMessageGump*>(GetMailWindows().compose);
    ASSERT_NE(compose, nullptr);
    ASSERT_NE(compose->toField, nullptr);
    EXPECT_EQ(compose->toField->EditText(), kPickRecipientText);
    EXPECT_EQ(compose->subjectField->EditText(), u"Fwd: Hey");
}

TEST_F(MailWindowTest, DeletingThreeSelectedMessagesTellsTheServiceOfEach) {
    DeliverMail();
    OpenMessengerGump();
    const size_t before = Sent().size();
    // Both ends are included: indexes 1 to 3 are messages 1, 2 and 3, leaving Carl's at 0.
    Mailbox()->selectionStart = 1;
    Mailbox()->selectionEnd = 3;
    ClickButton(List(), kMessengerDelete);
    // The confirmation box is attached to the list as its first child; the cast fails the test if
    // something else is there.
    auto* box = dynamic_cast<CMessengerListPickerGump*>(List()->firstChild);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, u"Are you sure you want to delete these messages?");
    ClickButton(box, kMessengerOk);
    EXPECT_EQ(SentAfter(before), (Lines{u"/o 1\r\n", u"/o 2\r\n", u"/o 3\r\n"}));
    EXPECT_EQ(MessageStore::Count(), 1);
    EXPECT_EQ(MessageStore::At(0)->senderName, u"Carl");
    // The old range would point past the single message left, so the selection is dropped.
    EXPECT_EQ(Mailbox()->selectionStart, -1);
}

TEST_F(MailWindowTest, AReadWindowWhoseMessageIsDeletedCloses) {
    DeliverMail();
    MessageStore::SetBody(u"1\r\n\r\nFirst body");
    OpenMessengerGump();
    Mailbox()->selectionStart = Mailbox()->selectionEnd = 1;  // number 1, fetched
    ClickButton(List(), kMessengerReply);
    delete GetMailWindows().compose;
    // The read command is handed straight to the window's handler instead of being pressed.
    List()->OnButton(kReadMessageButton);
    CReadMessageGump* reader = GetMailWindows().reader;
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->fromValue, u"Zed");
    EXPECT_EQ(reader->dateValue, u"3/7/05");
    EXPECT_EQ(reader->bodyField->EditText(), u"First body");

    // A new list from the service no longer holds it.
    Deliver(Line(testkit::MessageListBlock(
        {{2, u"<ann@x> \"Ann\"", u"<yan@x> \"Yan\"", u"Tue Mar  8 14:05:09 2005 EDT", u"Yo"}})));
    // Message 1 is missing from the new list, so its reader goes, while the list window itself
    // stays.
    EXPECT_EQ(GetMailWindows().reader, nullptr);
    EXPECT_NE(List(), nullptr);
}

TEST_F(MailWindowTest, ANewMessageIsAddressedTypedAndSent) {
    DeliverMail();
    // Scoped values put the globals back when the test ends, so the name does not leak into later
    // tests.
    const testkit::ScopedValue<std::string> character(g_CharacterName, "Tess");
    const testkit::ScopedValue<std::string> shard(g_ShardName, "");
    g_MessengerMailDomain = "mail.test";
    OpenMessengerGump();
    ClickButton(List(), kMessengerNew);
    auto* compose = static_cast<CComposeMessageGump*>(GetMailWindows().compose);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->toField->EditText(), kPickRecipientText);

    harness.Frame();
    ClickGump(compose->toField, 4, 4);
    CRecipientPickerGump* picker = GetMailWindows().picker;
    ASSERT_NE(picker, nullptr);
    harness.Frame();
    CGump* zedRow = nullptr;
    // Zed is third in the book, so rows near the top are passed over and the last match is kept.
    // The check for index 2 below confirms that it is his row.
    for (CGump* row = picker->addressList->firstChild; row; row = row->nextSibling)
        if (row->height == kMessengerRowHeight && row->y > picker->addressList->area.top + 30)
            zedRow = row;
    ASSERT_NE(zedRow, nullptr);
    ClickGump(zedRow);
    EXPECT_EQ(picker->addressList->selected, 2);
    ClickButton(picker, kMessengerOk);
    EXPECT_EQ(GetMailWindows().picker, nullptr);
    EXPECT_EQ(compose->toField->EditText(), u"Zed");

    harness.Frame();
    // The press gives the body the focus that Type relies on. The subject is filled afterwards,
    // and the two checks show that neither text landed in the other field.
    ClickGump(compose->bodyField);
    Type(u"Hello there");
    harness.Frame();
    ClickGump(compose->subjectField, 6, 6);
    Type(u"Plans");
    EXPECT_EQ(compose->bodyField->EditText(), u"Hello there");
    EXPECT_EQ(compose->subjectField->EditText(), u"Plans");
    const size_t before = Sent().size();
    // In the compose window this button sends. It needs both the recipient and the body set above.
    ClickButton(compose, kMessengerWriteTo);
    EXPECT_EQ(GetMailWindows().compose, nullptr);
    // The peer counts the whole block as one line despite the breaks inside it. A blank line parts
    // the headers from the body, and the recipient is written as a full address entry.
    EXPECT_EQ(SentAfter(before),
              (Lines{u"/x\r\nTo: <zed@x> \"Zed\" ()\r\nFrom: <-1@mail.test> \"Tess of Nowhere\"\r\n"
                     u"Subject: Plans\r\n\r\nHello there\r\n"}));
}

TEST_F(MailWindowTest, ClosingTheListTellsTheServiceAndTakesItsWindows) {
    DeliverMail();
    OpenMessengerGump();
    ClickButton(List(), kMessengerAddressBook);
    ASSERT_NE(GetMailWindows().addressBook, nullptr);
    const size_t before = Sent().size();
    ClickButton(List(), kMessengerClose);
    EXPECT_EQ(List(), nullptr);
    EXPECT_EQ(GetMailWindows().addressBook, nullptr);
    // Closing the address book along with the list adds no line of its own.
    EXPECT_EQ(SentAfter(before), Lines{u"/y \r\n"});
}

TEST_F(MailWindowTest, TheMinimizedListShowsWhetherMailIsUnread) {
    DeliverMail();
    OpenMessengerGump();
    ClickButton(List(), kMessengerMinimize);
    ASSERT_TRUE(List()->minimized);
    harness.Frame();
    // A point just inside the top left corner of the 20 x 14 picture.
    const int32_t mx = List()->x + 2, my = List()->y + 2;
    EXPECT_EQ(harness.ShownPixel(mx, my), kUnreadColour);
    // Message 2 was the one unread, so the next frame changes the picture without any press.
    MessageStore::SetReadState(2, 1);
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(mx, my), kReadColour);
    // A double click restores it.
    harness.Click(mx, my);
    // No time passes between the presses, so they count as a double click.
    harness.Click(mx, my);
    EXPECT_FALSE(List()->minimized);
}

// The messenger sound plays when the list opens and when a double click restores it, never for
// two presses further apart than the double-click time.
TEST_F(MailWindowTest, RestoringTheMinimizedListPlaysTheMessengerSound) {
    testkit::IndexedFileWriter sounds;
    testkit::AddSound(sounds, kMessengerSound, "mail.wav", std::vector<int16_t>(2000, 3000));
    const testkit::IndexedFiles files = sounds.Build();
    harness.DataDir().Write("soundidx.mul", files.index);
    // The data files are already open from SetUp, so they are closed and opened again to pick up
    // the sound files just written.
    harness.DataDir().Write("sound.mul", files.data);
    CloseDataFiles();
    OpenDataFiles();
    testkit::SoundListener listener;
    OpenMessengerGump();
    EXPECT_TRUE(listener.Heard(kMessengerSound)) << "opening";
    ClickButton(List(), kMessengerMinimize);
    ASSERT_TRUE(List()->minimized);
    // Heard answers for the time since it was last asked; otherwise the opening sound would still
    // count here.
    EXPECT_FALSE(listener.Heard(kMessengerSound)) << "minimizing";
    harness.Frame();
    const int32_t mx = List()->x + 2, my = List()->y + 2;
    harness.Click(mx, my);
    harness.Tick(platform::GetDoubleClickTime() + 50);
    harness.Click(mx, my);
    EXPECT_TRUE(List()->minimized);
    EXPECT_FALSE(listener.Heard(kMessengerSound)) << "two slow presses";
    // Without this second wait, the last slow press and the next one could pair up as a double
    // click.
    harness.Tick(platform::GetDoubleClickTime() + 50);
    harness.Click(mx, my);
    harness.Click(mx, my);
    EXPECT_FALSE(List()->minimized);
    EXPECT_TRUE(listener.Heard(kMessengerSound)) << "restoring";
}

}  // namespace
}  // namespace messengertest
