/*
 * Follows a greeting card from the mail that asks for it to the line sent to the server.
 * SendMessengerMail opens the card inside the message list when the mail has a card flag, and
 * fills it from the mail or with placeholders. The recipient is either picked from the address
 * book or fixed by the mail, and sending stays disabled until there is a recipient and a real
 * body. The sender line is built from the character, shard, account and mail domain that the
 * fixture sets. The tests compare only lines sent after sentBefore, so it has to be moved on after
 * each one.
 */
#include <string>
#include <vector>

#include "app/settings/game_state.h"
#include "chat/messenger/messenger_dialogs.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "testkit/reference_image.h"
#include "testkit/scoped_value.h"
#include "tests/chat/messenger/mail_window_fixture.h"

namespace messengertest {
namespace {

using Lines = std::vector<std::u16string>;

class GreetingCardTest : public MailWindowTest {
protected:
    // The list is moved to (0, 0) so that the card inside it has a known place on the screen.
    // sentBefore is taken last, because opening the messenger may itself send lines.
    void SetUp() override {
        MailWindowTest::SetUp();
        g_MessengerMailDomain = "mail.test";
        DeliverMail();
        OpenMessengerGump();
        ASSERT_NE(List(), nullptr);
        List()->MoveTo(0, 0, false);
        sentBefore = Sent().size();
    }
    // Also null when the writing window is an ordinary compose window and not a card.
    CGreetingCardGump* Card() { return dynamic_cast<CGreetingCardGump*>(GetMailWindows().compose); }
    // Finds the nth address row from the top, counting from 0. The children need not be in screen
    // order, so after a frame has laid them out the rows are picked by their height and sorted by
    // y. at() throws if there are too few rows.
    CGump* RowOf(CMessengerGump* window, int32_t n) {
        harness.Frame();
        std::vector<std::pair<int32_t, CGump*>> rows;
        for (CGump* row = window->addressList->firstChild; row; row = row->nextSibling)
            if (row->height == kMessengerRowHeight)
                rows.emplace_back(row->y, row);
        std::sort(rows.begin(), rows.end());
        return rows.at(static_cast<size_t>(n)).second;
    }
    // The button's state is brought up to date during a frame, so one has to run first. The card
    // must exist.
    bool SendEnabled() {
        harness.Frame();
        return Card()->buttons[kMessengerWriteTo]->disabled == 0;
    }

    // These are set when the fixture is constructed, before SetUp, and go back to their old values
    // when it is destroyed.
    testkit::ScopedValue<std::string> character{g_CharacterName, "Tess"};
    testkit::ScopedValue<std::string> shard{g_ShardName, "Ashvale"};
    testkit::ScopedValue<std::string> account{g_AccountName, "tess01"};
    size_t sentBefore = 0;
};

// The card picks its recipient from the address book, is written and goes as a mail.
TEST_F(GreetingCardTest, ACardWithAChosenRecipientIsPickedWrittenAndSent) {
    MessengerMail mail;
    mail.chooseRecipient = mail.subjectEditable = mail.bodyEditable = true;
    mail.title = u"Happy Birthday";
    SendMessengerMail(mail);
    CGreetingCardGump* card = Card();
    ASSERT_NE(card, nullptr) << "a card flag opens the window instead of sending";
    EXPECT_EQ(card->parent, List());
    // The position is relative to the list, so the card covers it from its top left corner.
    EXPECT_EQ(std::make_pair(card->x, card->y), std::make_pair(0, 0));
    // The list's size (400 x 400), widened to the card's minimum width.
    EXPECT_EQ(std::make_pair(card->width, card->height), std::make_pair(450, List()->height));
    EXPECT_EQ(card->title, u"Happy Birthday");
    EXPECT_EQ(card->toField->EditText(), kPickRecipientText);
    // Until a recipient is chosen the sender is the character and shard; choosing an online one
    // changes it to the account name.
    EXPECT_EQ(card->fromValue, u"Tess of Ashvale");
    EXPECT_EQ(card->subjectField->EditText(), kSubjectPlaceholder);
    EXPECT_EQ(card->bodyField->EditText(), kCardBodyPlaceholder);
    EXPECT_FALSE(SendEnabled()) << "no recipient yet";
    harness.Frame();
    EXPECT_NE(List()->buttons[kMessengerNew]->disabled, 0) << "one writing window at a time";

    ClickGump(card->toField, 4, 4);
    CRecipientPickerGump* picker = GetMailWindows().picker;
    ASSERT_NE(picker, nullptr);
    // A press on the card (on its header lines) keeps the picker in front.
    harness.Frame();
    ClickGump(card, card->width / 2, 50);
    // The top-level list starts with the front gump, so the picker must be its head.
    EXPECT_EQ(GetTopLevelGumps(), picker);
    ClickGump(RowOf(picker, 0));  // Yan, online
    ClickButton(picker, kMessengerOk);
    EXPECT_EQ(GetMailWindows().picker, nullptr);
    // The recipient is kept as an index into the address book, and the first entry is 0.
    EXPECT_EQ(card->recipient, 0);
    EXPECT_EQ(card->toField->EditText(), u"Yan");
    EXPECT_EQ(card->fromValue, u"tess01") << "an online recipient sees the account name";
    EXPECT_FALSE(SendEnabled()) << "the body is still the placeholder";

    harness.Frame();
    // Entering the body takes the placeholder away: the mail sent below holds only the typed
    // words.
    ClickGump(card->bodyField);
    Type(u"Many happy returns");
    EXPECT_TRUE(SendEnabled());
    EXPECT_EQ(Sent().size(), sentBefore) << "nothing went before Send";
    ClickButton(card, kMessengerWriteTo);
    EXPECT_EQ(GetMailWindows().compose, nullptr);
    // The subject was left at its placeholder and therefore goes out empty. The account name is
    // the sender because the recipient is online.
    EXPECT_EQ(SentAfter(sentBefore),
              (Lines{u"/x\r\nTo: <yan@x> \"Yan\" (\x02)\r\nFrom: <-1@mail.test> \"tess01\"\r\n"
                     u"Subject: \r\n\r\nMany happy returns\r\n"}));
    harness.Frame();
    EXPECT_EQ(List()->buttons[kMessengerNew]->disabled, 0);
}

// A card with a fixed recipient: the caller's address and name with the status "dummy"; the
// untouched placeholder, in either form, is never sent.
TEST_F(GreetingCardTest, ACardToAFixedRecipientGoesWithTheGivenAddress) {
    // sendable is what the send button should allow, and sent is the one line expected then. It
    // stays empty for the cases that must send nothing.
    struct Case {
        const char* why;
        std::u16string_view subject;
        std::u16string_view body;
        bool useAccountName;
        bool sendable;
        std::u16string sent;
    } cases[] = {
        {"given subject and body", u"Greetings", u"From the Guild", false, true,
         u"/x\r\nTo: <ann@x> \"Ann\" (dummy)\r\nFrom: <-1@mail.test> \"Tess of Ashvale\"\r\n"
         u"Subject: Greetings\r\n\r\nFrom the Guild\r\n"},
        {"the account name as sender", u"", u"Hi", true, true,
         u"/x\r\nTo: <ann@x> \"Ann\" (dummy)\r\nFrom: <-1@mail.test> \"tess01\"\r\n"
         u"Subject: \r\n\r\nHi\r\n"},
        {"no body: the card's placeholder", u"Greetings", u"", false, false, u""},
        {"the compose window's placeholder", u"", u"[Enter message body here.]\n", false, false,
         u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MessengerMail mail;
        mail.toAddress = u"ann@x";
        mail.toName = u"Ann";
        mail.subject = c.subject;
        mail.body = c.body;
        mail.useAccountName = c.useAccountName;
        // This one flag is enough to open a card. The body stays fixed, as bodyEditable is left
        // unset.
        mail.subjectEditable = true;
        SendMessengerMail(mail);
        CGreetingCardGump* card = Card();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->title, u"Send Message");
        // A fixed recipient has no field to click; the name is shown as a plain value.
        EXPECT_EQ(card->toField, nullptr);
        EXPECT_EQ(card->toValue, u"Ann");
        EXPECT_EQ(SendEnabled(), c.sendable);
        // Pressed in the unsendable cases too, to show that a disabled button neither sends nor
        // closes the card.
        ClickButton(card, kMessengerWriteTo);
        const Lines sent = SentAfter(sentBefore);
        // Moves the mark past this case's line, so the next case starts its comparison with
        // nothing sent.
        sentBefore += sent.size();
        EXPECT_EQ(sent, c.sendable ? Lines{c.sent} : Lines{});
        EXPECT_EQ(Card() == nullptr, c.sendable);
        // The fixed body cannot be typed into; an unsendable card is discarded.
        if (Card()) {
            ClickGump(Card()->bodyField);
            Type(u"x");
            EXPECT_EQ(Card()->bodyField->EditText(),
                      c.body.empty() ? kCardBodyPlaceholder : c.body);
            ClickButton(Card(), kMessengerCancel);
            // The question opens as a child of the card and in front of its other children, so it
            // is the first one.
            auto* box = dynamic_cast<CMessengerListPickerGump*>(Card()->firstChild);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text,
                      u"You have not sent this message. Are you sure you want to discard it?");
            ClickButton(box, kMessengerOk);
            EXPECT_EQ(Card(), nullptr);
            EXPECT_EQ(SentAfter(sentBefore), Lines{});
        }
    }
}

TEST_F(GreetingCardTest, ACardReplacesAnOpenComposeWindowAndNeedsTheMessageList) {
    // Starts with an ordinary compose window, so that the card has something to replace.
    ClickButton(List(), kMessengerNew);
    ASSERT_NE(dynamic_cast<CComposeMessageGump*>(GetMailWindows().compose), nullptr);
    MessengerMail mail;
    mail.chooseRecipient = true;
    mail.body = u"Cheers";
    SendMessengerMail(mail);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(List()->firstChild != nullptr, true);
    // Counts the list's children that are mail editors, a type the card shares with the compose
    // window. Two would mean that the old window was still open.
    int32_t writing = 0;
    for (CGump* child = List()->firstChild; child; child = child->nextSibling)
        writing += dynamic_cast<CMailEditorGump*>(child) ? 1 : 0;
    EXPECT_EQ(writing, 1) << "the compose window went";

    // Without the message list the card has nowhere to go: nothing opens and nothing is sent.
    delete List();
    // Counted again after the list is deleted, so that anything sent by closing it is not blamed
    // on the card.
    sentBefore = Sent().size();
    SendMessengerMail(mail);
    EXPECT_EQ(GetMailWindows().compose, nullptr);
    EXPECT_EQ(SentAfter(sentBefore), Lines{});
}

TEST_F(GreetingCardTest, TheCardWindowImage) {
    MessengerMail mail;
    // The recipient and the body are left open, so the image shows both placeholders next to the
    // given subject.
    mail.chooseRecipient = mail.bodyEditable = true;
    mail.subject = u"Season's greetings";
    mail.title = u"Greeting Card";
    SendMessengerMail(mail);
    ASSERT_NE(Card(), nullptr);
    harness.Frame();
    const Rect r = Card()->GetScreenRect();
    // The region is clipped to the 640 by 480 picture, so that a card reaching past an edge cannot
    // make the comparison read outside it.
    const testkit::PixelRegion region{
        harness.display.picture.data(),  harness.display.last.width,      r.left, r.top,
        std::min(r.right, 640) - r.left, std::min(r.bottom, 480) - r.top, false};
    EXPECT_TRUE(testkit::MatchesReference(region, QM_CHAT_REFERENCE_DIR, QM_CHAT_OUTPUT_DIR,
                                          "messenger_greeting_card"));
}

}  // namespace
}  // namespace messengertest
