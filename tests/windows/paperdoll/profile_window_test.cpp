// The profile window as the player meets it: opened by the server's answer through the packet
// dispatch, edited by clicks and keys on the own profile only, scrolled by the wheel and by
// typing, minimized, and closed by a right click with the update sent byte for byte only when
// the text changed.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/main_loop.h"
#include "gfx/text/unicode_font.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_dispatch.h"
#include "paperdoll_fixture.h"
#include "testkit/profile_packet_writer.h"
#include "testkit/reference_image.h"
#include "testkit/unifont_writer.h"
#include "windows/character/paperdoll/profile_gump.h"
#include "windows/character/paperdoll/profile_packets.h"
#include "world/objects/player_mobile.h"

namespace paperdoll_test {
namespace {

// Any serial that differs from the player's own opens the read-only form of the window.
constexpr uint32_t kOther = 0x00000055;
constexpr int32_t kLeft = kProfileX, kTop = kProfileY;
// These key codes go through ui.KeyDown, while typed characters and the codes 8, 9, 13 and 27 go
// through HandleGameKey.
constexpr uint32_t kVkLeft = 0x25, kVkHome = 0x24, kVkDelete = 0x2E, kVkEnd = 0x23;
// The fixed font: 6 pixels a character, 18-pixel lines; the texts wrap at 270 - 90 = 180.
constexpr int32_t kLine = 18, kCharsPerLine = 30;

// The tests drive the real window through the dispatch, mouse and keys, and then read its fields
// or the packets in sent. Click points are counted from kLeft and kTop, so the helpers fit a
// window that still stands where it opened.
class ProfileWindow : public PaperdollTest {
protected:
    // The same font is written under seven names, unifont.mul and unifont1.mul to unifont6.mul, so
    // the text measures the same in each of them. The files must be in the scene's folder before
    // LoadUnicodeFonts runs.
    ProfileWindow() {
        const auto font = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        for (int i = 0; i < 7; ++i) {
            scene.dir.Write(i == 0 ? "unifont.mul" : "unifont" + std::to_string(i) + ".mul", font);
        }
        LoadUnicodeFonts();
    }
    ~ProfileWindow() override {
        // The head of the list is read again on each pass because a delete changes the list. The
        // windows go before the fonts they draw with.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        UnloadUnicodeFonts();
    }

    // The answer goes through the packet dispatch, then a frame is drawn.
    CProfileGump* Answer(const testkit::ProfileFields& fields) {
        // The frame after the packet brings the layout up to date, so a caller may read values
        // such as maxScroll at once. The result is null when the packet opened no window for that
        // serial.
        FindPacketHandler(0xB8)(testkit::WriteProfilePacket(fields));
        ui.Frame();
        return FindProfileGump(fields.serial);
    }
    // The editable text comes first here although it is the second text in the packet, because
    // most callers give just that one.
    CProfileGump* Own(std::u16string second, std::u16string first = u"") {
        return Answer({g_Player->serial, "Mira the Brave", std::move(first), std::move(second)});
    }
    // No click is made here, so the text reaches the profile only if an earlier ClickText began
    // the editing.
    void Type(std::u16string_view text) {
        for (char16_t unit : text) {
            HandleGameKey(unit);
        }
    }
    void ClickText() { ui.Click(kLeft + 100, kTop + 150); }
    // Press and release fall on the same point inside the window, which makes a right click and
    // not a drag.
    void Close() {
        ui.RightDown(kLeft + 100, kTop + 150);
        ui.RightUp(kLeft + 100, kTop + 150);
    }
};

// Builds the expected update: a 12-byte head, then the text with the high byte of each unit first
// and no closing zero. For "amps!" the length byte is 12 + 2 * 5 = 22 and the count is 5. The
// length has one byte here, so the helper fits texts of up to 121 units.
Bytes Update(uint32_t serial, std::u16string_view text) {
    Bytes b{0xB8, 0, static_cast<uint8_t>(12 + 2 * text.size()), 1};
    const Bytes s = SerialBytes(serial);
    b.insert(b.end(), s.begin(), s.end());
    b.insert(b.end(), {0, 1, 0, static_cast<uint8_t>(text.size())});
    for (char16_t unit : text) {
        b.push_back(static_cast<uint8_t>(unit >> 8));
        b.push_back(static_cast<uint8_t>(unit));
    }
    return b;
}

TEST(ProfileAnswer, TextsAreReadToTheirZeroOrThePacketsEnd) {
    struct Case {
        const char* name;
        testkit::ProfileFields fields;
        std::u16string title, first, second;
    };
    // Longer than the 1023 units kept. If the surplus were left unread, the second text would
    // start inside this one and not come out as "second".
    const std::u16string long1(1500, u'a');
    const Case cases[] = {
        {"normal",
         {7, "Sir Ash", u"Born by the sea.", u"\u00e9crit"},
         u"Sir Ash",
         u"Born by the sea.",
         u"\u00e9crit"},
        {"over 1023 units, the rest read and dropped",
         {7, std::string(1100, 'T'), long1, u"second"},
         std::u16string(1023, u'T'),
         std::u16string(1023, u'a'),
         u"second"},
        {"a title without its zero at the packet's end",
         {7, "Title", u"", u"", false},
         u"Title",
         u"",
         u""},
        {"high title bytes widen", {7, "\xE9t\xE9", u"", u""}, u"\u00e9t\u00e9", u"", u""},
    };
    for (const Case& c : cases) {
        // A new answer for each case, so that a text left from the case before cannot pass for a
        // parsed one.
        ProfileAnswer answer;
        ASSERT_TRUE(ParseProfileAnswer(testkit::WriteProfilePacket(c.fields), answer)) << c.name;
        EXPECT_EQ(answer.serial, 7u) << c.name;
        EXPECT_EQ(answer.title, c.title) << c.name;
        EXPECT_EQ(answer.fixedText, c.first) << c.name;
        EXPECT_EQ(answer.editText, c.second) << c.name;
    }
    // The second text cut in the middle of a unit keeps what came whole.
    const Bytes cut{0xB8, 0x00, 0x10, 0, 0, 0, 7, 'T', 0, 0x00, 'a', 0, 0, 0x00, 'A', 0x00};
    ProfileAnswer answer;
    // The packet has 16 bytes: 3 of head, 4 of serial, "T" with its zero, "a" with its two-byte
    // zero, then 00 41 00. The last 00 is half a unit and is dropped, which leaves "A".
    ASSERT_TRUE(ParseProfileAnswer(cut, answer));
    EXPECT_EQ(answer.fixedText, u"a");
    EXPECT_EQ(answer.editText, u"A");
    // Too short to hold the serial.
    EXPECT_FALSE(ParseProfileAnswer(Bytes{0xB8, 0x00, 0x05, 0x00, 0x01}, answer));
}

TEST_F(ProfileWindow, TheAnswerOpensOneWindowASecondAnswerOnlyKeepsItOnScreen) {
    CProfileGump* own = Own(u"Lamplighter.", u"Joined long ago.");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->editable, 1);
    EXPECT_EQ(own->title, u"Mira the Brave");
    EXPECT_EQ(own->fixedText, u"Joined long ago.");
    EXPECT_EQ(ui.ShownPixel(kLeft + 5, kTop + 20), kProfilePaper);

    // Off the screen to the left and below the bottom at once, so both axes have to be corrected.
    own->MoveTo(-500, 2000, false);
    EXPECT_EQ(Own(u"Replaced?", u"Replaced?"), own);
    EXPECT_EQ(own->editText, u"Lamplighter.") << "a second answer does not replace the texts";
    EXPECT_GE(own->x, -own->width) << "but it comes back on the screen";
    EXPECT_LE(own->y, 480);

    CProfileGump* other = Answer({kOther, "Tessa", u"", u"Lamps."});
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, own);
    // The serial decides this: the window for the player's own serial was editable, this one is
    // not.
    EXPECT_EQ(other->editable, 0);
    // A too-short answer opens nothing.
    FindPacketHandler(0xB8)(Bytes{0xB8, 0x00, 0x06, 0x00, 0x00, 0x77});
    // The packet held three of the four serial bytes, 00 00 77. Read short they would give 0x77,
    // and padded with a zero they would give 0x7700, so both serials are looked up.
    EXPECT_EQ(FindProfileGump(0x77), nullptr);
    EXPECT_EQ(FindProfileGump(0x77u << 8), nullptr);
}

TEST_F(ProfileWindow, TheOwnProfileIsEditedAndSentOnCloseOnlyWhenChanged) {
    CProfileGump* own = Own(u"Lamp");
    ASSERT_NE(own, nullptr);
    Type(u"ignored");
    EXPECT_EQ(own->editText, u"Lamp") << "keys wait for a click";

    ClickText();
    EXPECT_EQ(own->editing, 1);
    EXPECT_EQ(GetKeyboardFocus(), own);
    Type(u"s");
    HandleGameKey(9);  // tab is ignored
    HandleGameKey(13);
    Type(u"!");
    // Enter is stored as a single carriage return inside the text.
    EXPECT_EQ(own->editText, u"Lamps\r!");
    // The caret stands after "!". Left puts it before "!", backspace removes the carriage return,
    // Home goes to the start and Delete takes the "L", which leaves "amps!".
    ui.KeyDown(kVkLeft);
    HandleGameKey(8);
    ui.KeyDown(kVkHome);
    ui.KeyDown(kVkDelete);
    EXPECT_EQ(own->editText, u"amps!");
    // With the caret at the end, an "x" that still got through after escape would show as
    // "amps!x".
    ui.KeyDown(kVkEnd);
    HandleGameKey(27);
    EXPECT_EQ(own->editing, 0);
    Type(u"x");
    EXPECT_EQ(own->editText, u"amps!") << "escape ends editing";
    // Emptied just before closing, so what is compared is what the close itself sent.
    sent.clear();
    Close();
    EXPECT_EQ(FindProfileGump(g_Player->serial), nullptr);
    EXPECT_EQ(sent, (std::vector<Bytes>{Update(g_Player->serial, u"amps!")}));

    // Edited and changed back: nothing goes.
    own = Own(u"Lamp");
    // The first window is gone, so this answer built a new one with its own starting text; an open
    // window would have kept "amps!".
    ClickText();
    Type(u"xy");
    HandleGameKey(8);
    HandleGameKey(8);
    EXPECT_EQ(own->editText, u"Lamp");
    sent.clear();
    // The text is compared with what the server sent, so having typed at all is not enough to
    // cause an update.
    Close();
    EXPECT_TRUE(sent.empty());
}

TEST_F(ProfileWindow, AnothersProfileNeverEdits) {
    CProfileGump* other = Answer({kOther, "Tessa", u"Lamps.", u"Harbour."});
    ASSERT_NE(other, nullptr);
    // The same click that starts editing on the own profile has no such effect here, and the keys
    // after it change neither text.
    ClickText();
    EXPECT_EQ(other->editing, 0);
    Type(u"abc");
    HandleGameKey(8);
    EXPECT_EQ(other->fixedText, u"Lamps.");
    EXPECT_EQ(other->editText, u"Harbour.");
    sent.clear();
    Close();
    EXPECT_TRUE(sent.empty());
}

TEST_F(ProfileWindow, TheTextHoldsAtMost511Characters) {
    CProfileGump* own = Own(std::u16string(500, u'a'));
    ClickText();
    Type(std::u16string(20, u'b'));
    // Of the twenty characters eleven fit, 500 + 11 = 511, and the other nine are dropped.
    EXPECT_EQ(own->editText.size(), kProfileEditMax);
    HandleGameKey(13);
    EXPECT_EQ(own->editText.size(), kProfileEditMax) << "enter is refused at the limit too";
    // One character removed leaves 510, so the next enter fits and becomes the last character.
    HandleGameKey(8);
    HandleGameKey(13);
    EXPECT_EQ(own->editText.back(), u'\r');
    sent.clear();
    Close();
    ASSERT_EQ(sent.size(), 1u);
    // The size is 12 + 1022 = 1034 bytes, more than the one length byte of Update can hold, so the
    // size is checked and not the bytes.
    EXPECT_EQ(sent[0].size(), 12u + 2 * kProfileEditMax);
}

TEST_F(ProfileWindow, ScrollingFollowsTheTextTheWheelAndTheThumb) {
    // Title one line; editable text at 18 + 30 + 44 = 92, the box ends at 300 - 70 = 230.
    CProfileGump* own = Own(u"");
    ASSERT_NE(own, nullptr);
    // By the formula used below, the empty text ends well above the point where scrolling begins.
    // The result would be negative and is held at 0.
    EXPECT_EQ(own->maxScroll, 0);
    ui.Wheel(kLeft + 100, kTop + 150, -120);
    ui.Wheel(kLeft + 100, kTop + 150, 120);
    EXPECT_EQ(own->scroll, 0) << "never above the top";

    // Eight full lines end at 92 + 144 = 236: typing there scrolls by 6.
    ClickText();
    const int32_t lines = 8;
    // 240 characters fill eight lines of 30 exactly and stay below the limit of 511.
    Type(std::u16string(static_cast<size_t>(lines * kCharsPerLine), u'x'));
    ui.Frame();
    // 92 + 144 - 230 = 6, just enough to bring the last line inside the box.
    EXPECT_EQ(own->scroll, 92 + lines * kLine - 230);
    // 236 - 300 + 80 = 16, so ten pixels of scrolling remain below the place where typing stops.
    EXPECT_EQ(own->maxScroll, 92 + lines * kLine - 300 + 80);

    // While editing the view keeps the text's end in sight; then the wheel scrolls 10 a notch
    // and the redraw clamps it to the maximum.
    ui.Wheel(kLeft + 100, kTop + 150, 120);
    EXPECT_EQ(own->scroll, 6);
    // Editing has to end first, or the view would be pulled back to the end of the text after each
    // wheel step.
    HandleGameKey(27);
    ui.Wheel(kLeft + 100, kTop + 150, 120);
    EXPECT_EQ(own->scroll, 0);
    // Five notches ask for 50 pixels where the maximum is 16.
    ui.Wheel(kLeft + 100, kTop + 150, -120 * 5);
    EXPECT_EQ(own->scroll, own->maxScroll);
    EXPECT_EQ(own->thumb->Position(), own->thumb->Range()) << "the thumb follows the wheel";

    // A first text adds its divider gap and lines to the maximum.
    CProfileGump* other = Answer({kOther, "Tessa", std::u16string(kCharsPerLine * 6, u'f'),
                                  std::u16string(kCharsPerLine * 2, u'e')});
    ASSERT_NE(other, nullptr);
    // 92 + 36 + 26 + 108 - 220 = 42. The own window is still open, so the drag below has to land
    // on this newer one.
    EXPECT_EQ(other->maxScroll, 92 + 2 * kLine + 26 + 6 * kLine - 300 + 80);
    // The thumb dragged to the end of its track scrolls to the maximum.
    ui.LeftDown(kLeft + 256 + 5, kTop + 72 + 5);
    ui.MoveMouse(kLeft + 256 + 5, kTop + 290);
    ui.Tick();
    ui.LeftUp(kLeft + 256 + 5, kTop + 290);
    EXPECT_EQ(other->scroll, other->maxScroll);
}

TEST_F(ProfileWindow, TheMinimizeButtonShowsTheSmallPictureADoubleClickRestores) {
    CProfileGump* own = Own(u"Lamp");
    ASSERT_NE(own, nullptr);
    ui.Click(kLeft + 137 + 4, kTop + 4);
    ui.Frame();
    ASSERT_EQ(own->minimized, 1);
    // The position is read from the window, so the check does not depend on where the small
    // picture is placed.
    EXPECT_EQ(ui.ShownPixel(own->x + 5, own->y + 5), kProfileMinimized);
    // The small picture is less than 100 pixels wide, so this point must no longer belong to it.
    EXPECT_NE(ui.ShownPixel(own->x + 100, own->y + 5), kProfileMinimized);
    // Two clicks on one spot with no frame between them count as a double click.
    ui.Click(own->x + 5, own->y + 5);
    ui.Click(own->x + 5, own->y + 5);
    ui.Frame();
    EXPECT_EQ(own->minimized, 0);
    EXPECT_EQ(own->x, kLeft);
    EXPECT_EQ(ui.ShownPixel(kLeft + 5, kTop + 20), kProfilePaper);
}

TEST_F(ProfileWindow, TheResizeHandleChangesOnlyTheHeight) {
    CProfileGump* own = Own(u"Lamp");
    ASSERT_NE(own, nullptr);
    const int32_t handleX = kLeft + 137 + 4;
    // The handle is found from the current height, so the second drag meets it where the first one
    // left it. The pointer also goes 30 pixels to the right, which must not change the width.
    const auto drag = [&](int32_t toY) {
        ui.Click(handleX, kTop + own->height - 8 - 3 + 2);
        ui.MoveMouse(handleX + 30, toY);
        ui.Tick();
        ui.LeftUp(handleX + 30, toY);
    };
    drag(kTop + 360);
    EXPECT_EQ(own->width, kProfileWidth);
    // The height is the pointer's distance from the window's top. The handle was pressed 9 pixels
    // above the bottom, so adding the pointer's movement to the old 300 would have given 369.
    EXPECT_EQ(own->height, 360);
    ui.Frame();
    // This point lies below the old bottom edge at 300, so the paper has to fill the added part as
    // well.
    EXPECT_EQ(ui.ShownPixel(kLeft + 5, kTop + 340), kProfilePaper);
    drag(kTop + 100);
    EXPECT_EQ(own->height, kProfileMinHeight);
}

TEST_F(ProfileWindow, DrawnOwnWithItsCaretAnothersAndMinimized) {
    // The picture and its width are read at each call, so the region shows the latest frame. The
    // size is passed in because a minimized window has its own.
    const auto region = [&](const CGump* g, int32_t w, int32_t h) {
        return testkit::PixelRegion{
            ui.display.picture.data(), ui.display.last.width, g->x, g->y, w, h, false};
    };
    CProfileGump* own = Own(u"Lights the lamps along the quay at dusk.", u"Lamplighter.");
    ASSERT_NE(own, nullptr);
    // The click starts editing, so the frame that follows is drawn with the caret in it.
    ClickText();
    ui.Frame();
    EXPECT_TRUE(testkit::MatchesReference(region(own, own->width, own->height),
                                          QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "profile_own_editing"));
    ui.Click(kLeft + 137 + 4, kTop + 4);
    ui.Frame();
    ASSERT_EQ(own->minimized, 1);
    EXPECT_TRUE(testkit::MatchesReference(region(own, own->minimizedWidth, own->minimizedHeight),
                                          QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "profile_minimized"));
    // Removed so that it cannot show in the next picture, which is taken from the screen.
    delete own;

    CProfileGump* other = Answer({kOther, "Tessa", u"", u"Keeps the harbour lamps lit."});
    // Answer has already drawn a frame, so the picture can be compared straight away.
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(testkit::MatchesReference(region(other, other->width, other->height),
                                          QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "profile_other"));
}

}  // namespace
}  // namespace paperdoll_test
