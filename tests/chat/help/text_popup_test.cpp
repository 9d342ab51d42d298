// The object help popup through its packet (0xB7), the mouse and real frames: when the language
// and the settings show it, persistent and sticky popups, dragging, and a long text scrolling.
#include <string>

#include "app/language/language.h"
#include "chat/help/text_popup_gump.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/dialogs/popup_help.h"
#include "testkit/small_packet_writer.h"
#include "tests/chat/conference/chat_fixture.h"

namespace chattest {
namespace {

constexpr uint32_t kPlayer = 1;

class TextPopup : public ChatTest {
protected:
    // Writes a language table holding the two codes that the language test switches between.
    void AddData() override {
        harness.DataDir().Write(
            "language/langcode.iff",
            testkit::WriteLangCodeIff({{"enu", 0, "English", "USA"}, {"deu", 0, "German", "DE"}}));
    }
    // The popup settings and the remembered place are globals, so both are saved before they are
    // changed. With configDecided at 1 the value of active stands and the language has no say,
    // which keeps the other tests independent of it.
    void SetUp() override {
        ChatTest::SetUp();
        saved_ = g_PopupHelp;
        savedPlace_ = GetTextPopupPlace();
        SetTextPopupPlace({});
        harness.MakePlayer();
        g_PopupHelp.active = 1;
        g_PopupHelp.configDecided = 1;
        g_PopupHelp.sticky = 0;
        g_PopupHelp.persistent = 0;
        g_PopupHelp.textColor = 0x03E0;
    }
    // The popup may already be gone, and delete accepts null. Resetting the language check matters
    // because it decides once a run: a decision left over from here would carry into the next
    // test.
    void TearDown() override {
        delete GetTextPopupGump();
        g_PopupHelp = saved_;
        SetTextPopupPlace(savedPlace_);
        ResetClientLanguageCheck();
        ShutdownLocalization();
        ChatTest::TearDown();
    }
    CTextPopupGump* Popup() { return static_cast<CTextPopupGump*>(GetTextPopupGump()); }
    // Reads the last line only, so it suits texts that fit on one line. "(none)" tells a missing
    // popup from one with another text.
    std::u16string Shown() {
        return Popup() ? Popup()->text->Lines().back().text : std::u16string(u"(none)");
    }
    // The mouse moves before the packet is dispatched because a new popup takes its position from
    // the mouse.
    void Help(std::u16string_view text, int32_t mx = 300, int32_t my = 200) {
        harness.MoveMouse(mx, my);
        Dispatch(testkit::ObjectHelpPacket(kPlayer, text));
    }

private:
    PopupHelpState saved_{};
    TextPopupPlace savedPlace_{};
};

TEST_F(TextPopup, TheLanguageDecidesUnlessTheSettingsDid) {
    struct Case {
        const char* language;
        uint8_t configDecided, activeBefore;
        bool shown;
    };
    // In the undecided cases active starts as the opposite of the expected result, so the language
    // must have changed it: enu turns 1 off, deu turns 0 on. In the decided cases active is kept
    // whatever the language.
    const Case cases[] = {
        {"enu", 0, 1, false}, {"deu", 0, 0, true}, {"enu", 1, 1, true}, {"deu", 1, 0, false}};
    for (const Case& c : cases) {
        // The old popup has to go first, or it would pass for the one this case expects. The check
        // is reset so that each case decides afresh.
        delete GetTextPopupGump();
        ShutdownLocalization();
        ResetClientLanguageCheck();
        SetUserLanguageCode(c.language);
        g_PopupHelp.configDecided = c.configDecided;
        g_PopupHelp.active = c.activeBefore;
        Help(u"An apple");
        EXPECT_EQ(GetTextPopupGump() != nullptr, c.shown)
            << c.language << " decided " << int(c.configDecided);
    }
    // Once a run: a later language does not decide again.
    delete GetTextPopupGump();
    SetUserLanguageCode("enu");
    Help(u"Still");
    EXPECT_EQ(Shown(), u"(none)");
}

TEST_F(TextPopup, APersistentPopupKeepsItsTextAndOthersAreReplaced) {
    ResetClientLanguageCheck();
    Help(u"First");
    ASSERT_NE(Popup(), nullptr);
    // Centred on the mouse without "PopupHelpSticky".
    EXPECT_EQ(Popup()->x, 300 - 80);
    // Half of the 160 by 100 popup is taken off the mouse position (300, 200), which puts its
    // corner at (220, 150).
    EXPECT_EQ(Popup()->y, 200 - 50);
    Help(u"Second");
    EXPECT_EQ(Shown(), u"Second");
    g_PopupHelp.persistent = 1;
    // Comparing the pointer as well shows that the popup itself stays, not a new one with the same
    // text.
    CGump* before = Popup();
    Help(u"Third");
    EXPECT_EQ(Shown(), u"Second");
    EXPECT_EQ(Popup(), before);
    Dispatch(testkit::ObjectHelpPacket(0x777, u"Nobody"));
    EXPECT_EQ(Shown(), u"Second");
}

TEST_F(TextPopup, AStickyPopupOpensWhereTheLastWasDragged) {
    g_PopupHelp.sticky = 1;
    Help(u"Drag me", 100, 100);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->x, 100) << "at the mouse, not centred";
    // Dragged by its frame strip.
    harness.LeftDown(150, 101);
    // The press was 50 right of and 1 below the corner, inside the top strip. Moving by (100, 40)
    // takes the corner from (100, 100) to (200, 140), and the tick runs while the button is still
    // down.
    harness.MoveMouse(250, 141);
    harness.Tick();
    harness.LeftUp(250, 141);
    EXPECT_EQ(Popup()->x, 200);
    EXPECT_EQ(Popup()->y, 140);
    EXPECT_TRUE(GetTextPopupPlace().known);
    // The place outlives the popup: the next one ignores the mouse at (400, 400).
    delete GetTextPopupGump();
    Help(u"Again", 400, 400);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->x, 200);
    EXPECT_EQ(Popup()->y, 140);
}

TEST_F(TextPopup, ALongTextScrollsInside160By100) {
    std::u16string text;
    for (int i = 0; i < 40; ++i) {
        text += u"word ";
    }
    Help(text, 300, 200);
    CTextPopupGump* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->width, 160);
    EXPECT_EQ(popup->height, 100);
    // Strips 3 high and 3 wide, the scroll bar 16 wide.
    EXPECT_EQ(popup->text->x, 19);
    EXPECT_EQ(popup->text->y, 3);
    // The pane gets what the strips and the scroll bar leave: 160 - 19 - 3 = 138 wide and 100 - 2
    // * 3 = 94 high.
    EXPECT_EQ(popup->text->width, 138);
    EXPECT_EQ(popup->text->height, 94);
    EXPECT_EQ(popup->scrollBar->x, 3);
    EXPECT_EQ(popup->text->scrollOffset, 0) << "scrolled to the top";
    ASSERT_GT(popup->text->maxOffset, 0) << "the wrapped text is taller than the pane";

    harness.Frame();
    bool ink = false;
    // The popup's corner is at (220, 150), so these loops cover exactly the text pane. One pixel
    // in the text colour is enough.
    for (int32_t px = 220 + 19; px < 220 + 157; ++px) {
        for (int32_t py = 150 + 3; py < 150 + 97; ++py) {
            ink |= harness.ShownPixel(px, py) == 0x03E0;
        }
    }
    EXPECT_TRUE(ink) << "the text in the popup colour";
    EXPECT_EQ(harness.ShownPixel(221, 160), 0x0210) << "the left strip";

    int32_t ax, ay;
    // The click needs screen coordinates, so the arrow is asked for its place on the screen.
    popup->scrollBar->downArrow->GetScreenPosition(ax, ay);
    harness.Click(ax + 5, ay + 5);
    EXPECT_GT(popup->text->scrollOffset, 0);
}

}  // namespace
}  // namespace chattest
