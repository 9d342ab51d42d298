// The messenger's windows in the headless harness: small solid arts for the frames, buttons,
// lists and minimized pictures, the test fonts, and the link attached to a test peer so that
// what the windows queue reaches it. Mail arrives through the peer as the service sends it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/settings/config_values.h"
#include "app/shell/main_loop.h"
#include "chat/messenger/address_list_gump.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/mailbox_list_gump.h"
#include "gfx/text/unicode_font.h"
#include "gump/controls/button_gump.h"
#include "gump/html/html_gump.h"
#include "testkit/gump_harness.h"
#include "tests/chat/messenger/messenger_fixture.h"
#include "tests/gump/test_fonts.h"

namespace messengertest {

// Base colour for the frame pieces of one skin. SetUp adds the piece's index to it, so skin 0 runs
// from 0x4210 to 0x4218 and no two pieces share a colour across the four skins.
inline constexpr uint16_t kFrameColours[4] = {0x4210, 0x3DEF, 0x2D6B, 0x5AD6};

class MailWindowTest : public MessengerLinkTest {
protected:
    // Order matters here. The arts and font files go into the harness's data directory before
    // OpenData, the fonts are loaded from the opened data, and the base fixture is set up last.
    void SetUp() override {
        for (int32_t skin = 0; skin < 4; ++skin) {
            const std::array<int32_t, 9> arts = MessengerSkinArts(skin);
            for (size_t i = 0; i < 9; ++i)
                harness.AddSolidGumpArt(static_cast<uint32_t>(arts[i]), 8, 8,
                                        static_cast<uint16_t>(kFrameColours[skin] + i));
        }
        for (uint32_t art = 250; art <= 253; ++art)
            harness.AddSolidGumpArt(art, 16, 16, 0x0300);
        harness.AddSolidGumpArt(254, 10, 20, 0x0400);
        harness.AddSolidGumpArt(256, 16, 4, 0x0100);
        harness.AddSolidGumpArt(2700, 4, 3, 0x0200);
        harness.AddSolidGumpArt(2701, 3, 4, 0x0210);
        harness.AddSolidGumpArt(2642, 20, 16, kMinimizedChatColour);
        harness.AddSolidGumpArt(2703, 6, 6, 0x0500);
        for (uint32_t art : {2708u, 2709u, 2710u, 2711u})
            harness.AddSolidGumpArt(art, 8, 8, 0x0600);
        // Every art in the run gets its own colour in steps of 3: 4002 is 0x0800, 4003 is 0x0803
        // and 4031 is 0x0857.
        for (uint32_t art = 4002; art <= 4031; ++art)
            harness.AddSolidGumpArt(art, 30, 12, static_cast<uint16_t>(0x0800 + (art - 4002) * 3));
        for (uint32_t art : {241u, 242u, 243u, 247u, 248u, 249u})
            harness.AddSolidGumpArt(art, 24, 12, 0x1000);
        harness.AddSolidGumpArt(210, 10, 10, 0x1100);
        harness.AddSolidGumpArt(211, 10, 10, 0x1200);
        // The two minimized pictures differ in nothing but colour, so one pixel tells a test which
        // of them is shown.
        harness.AddSolidGumpArt(4000, 20, 14, kUnreadColour);
        harness.AddSolidGumpArt(4001, 20, 14, kReadColour);
        WriteTestUnicodeFonts(harness.DataDir());
        harness.OpenData();
        LoadUnicodeFonts();
        SetSpaceWidth(3);
        MessengerLinkTest::SetUp();
    }
    // The windows are reached through shared pointers that would outlive the test, so they are
    // deleted here, while the fonts and the link still exist.
    void TearDown() override {
        delete GetMailWindows().messageList;
        // The picker pointer is read after the list has been deleted. It may be null, and deleting
        // null does nothing.
        for (CGump* window : {static_cast<CGump*>(GetMailWindows().picker)})
            delete window;
        UnloadUnicodeFonts();
        MessengerLinkTest::TearDown();
    }

    // Ann, Ann and Bob are addressed; Carl's has no recipient. Numbers 1 to 4, unread: 2.
    void DeliverMail() {
        // Once sorted, the store holds Carl's mail at index 0, Zed's and Yan's to Ann at 1 and 2,
        // and Xia's to Bob at 3. Tests set selections by these indexes.
        Deliver(Line(testkit::MessageListBlock({
            {1, u"<ann@x> \"Ann\"", u"<zed@x> \"Zed\"", u"Mon Mar  7 14:05:09 2005 EDT", u"Hi",
             u'1'},
            {2, u"<ann@x> \"Ann\"", u"<yan@x> \"Yan\"", u"Tue Mar  8 14:05:09 2005 EDT", u"Yo",
             u'0'},
            {3, u"<bob@x> \"Bob\"", u"<xia@x> \"Xia\"", u"Wed Mar  9 14:05:09 2005 EDT", u"Ok",
             u'1'},
            {4, u"", u"<carl@x> \"Carl\"", u"Thu Mar 10 14:05:09 2005 EDT", u"Hey", u'1'},
        })));
        // The book puts online entries first, then goes by name: Yan is 0, Xia 1 and Zed 2. Yan's
        // status unit \x02 counts as online; "away" does not.
        Deliver(Line(testkit::AddressBookBlock(
            {{u"zed@x", u"Zed", u""}, {u"yan@x", u"Yan", u"\x02"}, {u"xia@x", u"Xia", u"away"}})));
    }
    CMessageListGump* List() { return GetMailWindows().messageList; }
    CMailboxListGump* Mailbox() { return List() ? List()->mailboxList : nullptr; }
    // A negative dx or dy means the middle of that axis, otherwise it is an offset from the left
    // or top edge. For a gump from 100 to 140, dx -1 presses at 120 and dx 4 at 104.
    void ClickGump(const CGump* gump, int32_t dx = -1, int32_t dy = -1) {
        const Rect r = gump->GetScreenRect();
        harness.Click(dx < 0 ? (r.left + r.right) / 2 : r.left + dx,
                      dy < 0 ? (r.top + r.bottom) / 2 : r.top + dy);
    }
    // A frame runs before the press so that the button's place and state are current. The
    // assertion leaves this helper alone; the calling test goes on.
    void ClickButton(CMessengerGump* window, int32_t kind) {
        ASSERT_NE(window->buttons[static_cast<size_t>(kind)], nullptr) << kind;
        harness.Frame();
        ClickGump(window->buttons[static_cast<size_t>(kind)]);
    }
    // The rows the list shows, top to bottom, as their first cell's text.
    std::vector<std::u16string> RowTexts() {
        // Child order need not be screen order, so rows are gathered with their y and sorted.
        // Children of another height, or without a text cell last, are skipped. The list must be
        // open.
        std::vector<std::pair<int32_t, std::u16string>> rows;
        for (CGump* row = Mailbox()->firstChild; row; row = row->nextSibling) {
            auto* cell = dynamic_cast<CHtmlGump*>(row->lastChild);
            if (cell && row->height == kMessengerRowHeight)
                rows.emplace_back(row->y, std::u16string(cell->EditText()));
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::u16string> texts;
        for (auto& [y, text] : rows)
            texts.push_back(text);
        return texts;
    }
    // Keys go to whichever field has the focus, so a test clicks the field first.
    void Type(std::u16string_view text) {
        for (char16_t unit : text)
            HandleGameKey(unit);
    }
    // Every line the windows queued, once the peer has read them all.
    std::vector<std::u16string> Sent() {
        // Both conditions are needed: an empty queue can still leave bytes on their way to the
        // peer, and matching byte counts say nothing about lines not yet written.
        PumpUntil([&] {
            return GetGmChatLink()->QueuedLength() == 0 &&
                   peer.Received().size() == GetGmChatLink()->BytesSent();
        });
        return peer.ReceivedLines();
    }
    // The lines sent after the first `before`.
    std::vector<std::u16string> SentAfter(size_t before) {
        // The clamp keeps the start inside the vector: with 3 lines and a `before` of 5 the result
        // is empty.
        const auto lines = Sent();
        return std::vector<std::u16string>(
            lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())),
            lines.end());
    }

    static constexpr uint16_t kUnreadColour = 0x7C00;
    static constexpr uint16_t kReadColour = 0x03E0;
    static constexpr uint16_t kMinimizedChatColour = 0x0421;
    // Built before SetUp and destroyed after TearDown, so it outlives the windows that TearDown
    // deletes.
    testkit::GumpHarness harness;
};

}  // namespace messengertest
