/*
 * Checks how blocks from the service become the message and address tables, and how mail dates are
 * read, ordered and shown. Blocks mostly arrive through the link with Deliver, while some tests
 * call the parsers directly; results are read back by index, so the sort order is checked too.
 * Where the code answers the service, the lines are read at the peer. The tests in the
 * parameterized fixture run once per time zone, the others once.
 */
#include <ctime>
#include <string>
#include <vector>

#include "chat/messenger/mail_date.h"
#include "testkit/scoped_env.h"
#include "tests/chat/messenger/messenger_fixture.h"

namespace messengertest {
namespace {

using testkit::MessageListBlock;
using testkit::MessengerListEntry;

// Widens unit by unit, which is right for ASCII; here it is given nothing but digits.
std::u16string Wide(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// The defaulted comparison lets a test compare a whole table in one expectation.
struct Stored {
    std::u16string recipient;
    std::u16string sender;
    std::u16string date;
    int32_t number;
    bool operator==(const Stored&) const = default;
};

// Keeps the store's own order, so comparing the result also checks the sorting.
std::vector<Stored> StoredMessages() {
    std::vector<Stored> all;
    for (int32_t i = 0; i < MessageStore::Count(); ++i) {
        const auto m = MessageStore::At(i);
        all.push_back({m->recipientName, m->senderName, m->dateText, m->number});
    }
    return all;
}

// Only the names vary; the addresses are fixed. An empty `to` gives <t@x> "" (1), which still has
// an address but no recipient name.
MessengerListEntry Mail(int32_t number, std::u16string to, std::u16string from, std::u16string date,
                        char16_t read = u'1') {
    return {number, u"<t@x> \"" + to + u"\" (1)", u"<f@x> \"" + from + u"\"", date, u"s", read};
}

// Tokyo has no summer time, New York has: the store must not care.
class MessageStoreTest : public MessengerLinkTest,
                         public ::testing::WithParamInterface<const char*> {
protected:
    // The zone is set before the base fixture starts, and tzset makes the C library read it.
    void SetUp() override {
        zone_.emplace("TZ", GetParam());
        tzset();
        MessengerLinkTest::SetUp();
    }
    void TearDown() override {
        MessengerLinkTest::TearDown();
        // Restoring the variable is not enough: tzset must run again, or later tests would keep
        // this zone.
        zone_.reset();
        tzset();
    }
    // Optional so that the override can begin in SetUp and end in TearDown.
    std::optional<testkit::ScopedEnv> zone_;
};

TEST_P(MessageStoreTest, SortsByRecipientThenByUniversalTimeWithUndatedMailFirst) {
    Deliver(Line(MessageListBlock({
        Mail(1, u"Bob", u"Zed", u"Mon Mar  7 14:05:09 2005 EDT"),
        Mail(2, u"Ann", u"Zed", u"Mon Mar  7 14:05:09 2005 EDT"),
        // 13:05 universal time: after the EDT mail's 18:05? No: before it.
        Mail(3, u"Ann", u"Yan", u"Mon Mar  7 14:05:09 2005 +0100"),
        Mail(4, u"Ann", u"Xia", u"not a date"),
        Mail(5, u"", u"Carl", u"Tue Mar  8 00:30:00 2005 +0100", u'0'),
    })));
    // Among Ann's, the undated mail leads, then 13:05 universal time, then 18:05. Carl's was
    // written on 8 March at 00:30 +0100, which is 23:30 on the 7th, hence its date.
    EXPECT_EQ(StoredMessages(), (std::vector<Stored>{
                                    {u"", u"Carl", u"3/7/05", 5},
                                    {u"Ann", u"Xia", u"", 4},
                                    {u"Ann", u"Yan", u"3/7/05", 3},
                                    {u"Ann", u"Zed", u"3/7/05", 2},
                                    {u"Bob", u"Zed", u"3/7/05", 1},
                                }));
    // Number 5 is the one whose read mark is '0'.
    EXPECT_EQ(MessageStore::CountUnread(), 1);
}

TEST_P(MessageStoreTest, MailDatesAreReadIntoUniversalTime) {
    // Fields count as in std::tm: years from 1900, months and days of the year from 0. The
    // defaults let a failing case give its text and result alone.
    struct Case {
        const char* text;
        int32_t result;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, yday = 0;
    };
    // The zone offset is taken off the local time: 14:05 at EDT, four hours behind, is 18:05, and
    // at -0130 it is 15:35. Half past midnight on 1 January 2000 at +0100 falls back to 31
    // December 1999, day 364. A date without a zone is taken as universal time.
    const Case cases[] = {
        {"Mon Mar  7 14:05:09 2005 EDT", 0, 105, 2, 7, 18, 5, 9, 65},
        {"Mon Mar  7 14:05:09 2005 EST", 0, 105, 2, 7, 19, 5, 9, 65},
        {"Mon Mar  7 14:05:09 2005 PDT", 0, 105, 2, 7, 21, 5, 9, 65},
        {"Mon Mar  7 14:05:09 2005 +0100", 0, 105, 2, 7, 13, 5, 9, 65},
        {"Mon Mar  7 14:05:09 2005 -0130", 0, 105, 2, 7, 15, 35, 9, 65},
        {"  Sat Jan  1 00:30:00 2000 +0100", 0, 99, 11, 31, 23, 30, 0, 364},
        {"Mon Jun 30 23:59:59 2008", 0, 108, 5, 30, 23, 59, 59, 181},
        {"Mon jul 4 1:2:3 1999 Z", 0, 99, 6, 4, 1, 2, 3, 184},
        {"Mon Jan 4 1:2:3 1999 UT", 0, 99, 0, 4, 1, 2, 3, 3},
        {"Mon Apr 1 0:0:0 2038 GMT", 0, 138, 3, 1, 0, 0, 0, 90},
        {"Mon Aug 1 0:0:0 2100 GMT", 0, 200, 7, 1, 0, 0, 0, 212},
        {"", -1},
        {" \t ", -1},
        {"Mon Mar  7 14:05:09 2005 J", -2},
        {"Mon Mar  7 14:05:09 2005 ABCD", -2},
        {"Mon Mar  7 14:05:09 2005 +01x0", -2},
        {"Mon Mar  7 14:05:09 2005 XST", -2},
        {"Mon Qux  7 14:05:09 2005 EDT", -2},
        {"Mon Mar  7 14-05-09 2005 EDT", -2},
        {"Mon", -2},
        {"Mon Mar 7 0:0:0 99999999999", -3},
        {"Mon Jan 400000000 0:0:0 1001899", -4},
    };
    for (const Case& c : cases) {
        std::tm time{};
        ASSERT_EQ(ParseMailDate(&time, c.text), c.result) << c.text;
        // After a failure the contents of the time are not checked, just the code.
        if (c.result != 0)
            continue;
        EXPECT_EQ((std::vector<int>{time.tm_year, time.tm_mon, time.tm_mday, time.tm_hour,
                                    time.tm_min, time.tm_sec, time.tm_yday}),
                  (std::vector<int>{c.year, c.month, c.day, c.hour, c.minute, c.second, c.yday}))
            << c.text;
    }
    // A missing output gives the same code as an empty text.
    EXPECT_EQ(ParseMailDate(nullptr, "Mon Mar  7 14:05:09 2005 EDT"), -1);

    // The sort time of a date after 2038 needs more than 32 bits and keeps its order.
    std::tm late{};
    std::tm later{};
    ASSERT_EQ(ParseMailDate(&late, "Mon Apr 1 0:0:0 2038 GMT"), 0);
    ASSERT_EQ(ParseMailDate(&later, "Mon Aug 1 0:0:0 2100 GMT"), 0);
    // April 2038 lies past January of that year, when a signed 32-bit count of seconds runs out.
    EXPECT_GT(MailSortTime(late, true), int64_t{INT32_MAX});
    EXPECT_LT(MailSortTime(late, true), MailSortTime(later, true));
    // The year is shown by its last two digits, so 2100 becomes 00. The flag says whether the date
    // is valid; without it the text is empty.
    EXPECT_EQ(ShortMailDate(later, true), u"8/1/00");
    EXPECT_EQ(ShortMailDate(later, false), u"");
}

INSTANTIATE_TEST_SUITE_P(Zones, MessageStoreTest,
                         ::testing::Values("America/New_York", "Asia/Tokyo"));

TEST_F(MessengerLinkTest, BodiesAreStoredWithoutTheirClosingDot) {
    Deliver(Line(MessageListBlock({Mail(12, u"Ann", u"Bob", u"Mon Mar  7 14:05:09 2005 EDT"),
                                   Mail(13, u"Ann", u"Bob", u"Mon Mar  7 15:05:09 2005 EDT")})));
    // The number picks the message. The headers up to the blank line and the closing dot are
    // dropped, and the result is the message's index, or -1 if nothing was stored.
    EXPECT_EQ(MessageStore::SetBody(u"12\r\nSubject: x\r\n\r\nHello\r\n.\r\n"), 0);
    EXPECT_EQ(MessageStore::At(0)->body, u"Hello");
    EXPECT_TRUE(MessageStore::At(0)->bodyFetched);
    // "DEAD": the message is gone on the service; nothing is stored and the list is asked for
    // again.
    EXPECT_EQ(MessageStore::SetBody(u"13\r\nDEAD\r\n\r\nHello"), -1);
    EXPECT_FALSE(MessageStore::At(1)->bodyFetched);
    EXPECT_EQ(LinesAtPeer(1), std::vector<std::u16string>{u"/s \r\n"});
    // Without a blank line the body is empty; an unknown number stores nothing.
    EXPECT_EQ(MessageStore::SetBody(u"13\r\nSubject: x"), 1);
    // The fetched mark is what tells an empty body from one that has not arrived.
    EXPECT_EQ(MessageStore::At(1)->body, u"");
    EXPECT_TRUE(MessageStore::At(1)->bodyFetched);
    EXPECT_EQ(MessageStore::SetBody(u"99\r\n\r\nHello"), -1);
    EXPECT_EQ(MessageStore::SetBody(u""), -1);
}

TEST_F(MessengerLinkTest, AnAddressChangeNoticeIsAcknowledgedNotStored) {
    // Both mails have the same subject, but just the first comes from "0" at 0@0. The subject
    // alone does not make a notice, so number 6 is stored like other mail.
    Deliver(
        Line(u"/s\r\n5\r\nFrom: \"0\"<0@0>(0)\r\nSubject: NEW_ADDRESS\r\n"
             u"6\r\nTo: <t@x> \"Ann\"\r\nFrom: <f@x> \"Bob\"\r\nSubject: NEW_ADDRESS\r\n"));
    EXPECT_EQ(StoredMessages(), (std::vector<Stored>{{u"Ann", u"Bob", u"", 6}}));
    // The notice is answered with its number, and then the address book is asked for again.
    EXPECT_EQ(LinesAtPeer(2), (std::vector<std::u16string>{u"/o 5\r\n", u"/b \r\n"}));
}

TEST_F(MessengerLinkTest, AddressStatusUnitsOneToFiveAreOnline) {
    // Cat's status is the character "1", not the unit of value 1, so she is offline. Dan's \x06 is
    // one past the range.
    Deliver(Line(testkit::AddressBookBlock({
        {u"c@x", u"Cat", u"1"},
        {u"b@x", u"Bob", u"\x03"},
        {u"a@x", u"Ann", u""},
        {u"d@x", u"Dan", u"\x06"},
    })));
    std::vector<std::pair<std::u16string, bool>> entries;
    for (int32_t i = 0; i < AddressBook::Count(); ++i)
        entries.emplace_back(AddressBook::At(i)->name, AddressBook::At(i)->online);
    // Online entries come first, then the rest by name.
    EXPECT_EQ(entries, (std::vector<std::pair<std::u16string, bool>>{
                           {u"Bob", true}, {u"Ann", false}, {u"Cat", false}, {u"Dan", false}}));
    EXPECT_EQ(AddressDisplayName(*AddressBook::At(2)), u"Cat (1)");
    EXPECT_EQ(AddressDisplayName(*AddressBook::At(3)), u"Dan (\x06)");
    EXPECT_EQ(AddressDisplayName(*AddressBook::At(1)), u"Ann");
    // The display name leaves out an empty status, but the full entry keeps its brackets.
    EXPECT_EQ(FormatAddressEntry(*AddressBook::At(1)), u"<a@x> \"Ann\" ()");
}

TEST_F(MessengerLinkTest, TablesHoldAtMost1999Records) {
    std::u16string block = u"/s\r\n";
    std::u16string book = u"/b\r\n";
    // Two records more than the tables hold.
    for (int32_t i = 1; i <= 2001; ++i) {
        block += Wide(std::to_string(i)) + u"\r\nTo: \"Ann\"\r\n";
        book += u"<" + Wide(std::to_string(i)) + u"@x> \"N\"\r\n";
    }
    // Blocks this long exceed the longest line the link takes, so they go to the tables' own
    // parsers.
    MessageStore::ParseServerLines(block.substr(4));
    // Cuts off the four units of the command and its line break, which the parsers do not expect.
    AddressBook::ParseLines(book.substr(4));
    EXPECT_EQ(MessageStore::Count(), MessageStore::kMaxMessages);
    EXPECT_EQ(AddressBook::Count(), AddressBook::kMaxEntries);
    // All the mails sort alike and keep their order of arrival, so 1999 in the last place shows
    // that the two surplus ones were dropped, not the earliest.
    EXPECT_EQ(MessageStore::At(MessageStore::kMaxMessages - 1)->number, 1999);
}

TEST_F(MessengerLinkTest, BadLinesLeaveTheTablesAsTheyWere) {
    Deliver(Line(MessageListBlock({Mail(1, u"Ann", u"Bob", u"Mon Mar  7 14:05:09 2005 EDT")})));
    Deliver(Line(testkit::AddressBookBlock({{u"a@x", u"Ann", u""}})));
    // Unknown commands, commands cut short and stray text. None is a complete list or address
    // block, so neither table may change.
    for (std::u16string_view bad :
         {u"/", u"/r", u"/r\r\n", u"/r\r\n1", u"/zz\r\n", u"/h\r\n<b>x", u"/e", u"/m", u"/i",
          u"/i\r\nx", u"/k", u"To: <a>", u"\xFFFF\xFFFF"})
        Deliver(Line(bad));
    EXPECT_EQ(MessageStore::Count(), 1);
    EXPECT_EQ(AddressBook::Count(), 1);
    // Header fields are cut to 255 units; a field without its closing mark runs to the line end.
    const std::u16string longName(400, u'n');
    // A valid list replaces the old one, so the count stays at 1 but the message is now number 2.
    Deliver(Line(u"/s\r\n2\r\nTo: <addr \"" + longName + u"\r\nSubject: " + longName + u"\r\n"));
    ASSERT_EQ(MessageStore::Count(), 1);
    // Without its closing bracket the address takes in the quote as well: 6 units of `addr "` and
    // 249 of the name make 255. The name starts after the quote and so keeps 255 of its own.
    EXPECT_EQ(MessageStore::At(0)->recipientAddress, u"addr \"" + longName.substr(0, 249));
    EXPECT_EQ(MessageStore::At(0)->recipientName, longName.substr(0, 255));
    EXPECT_EQ(MessageStore::At(0)->subject, longName.substr(0, 255));
}

}  // namespace
}  // namespace messengertest
