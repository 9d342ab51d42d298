// The two text fields run one key table, one set of filter and click rules: every case runs for
// the 8-bit field and for the UTF-16 field.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/text/wide_text.h"
#include "gump/controls/input_control.h"
#include "gump/controls/text_field.h"
#include "gump/controls/unicode_input_control.h"
#include "platform/input_state.h"
#include "tests/gump/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::RecordingWindow;

// Each kind pairs a field class with a T that turns a plain literal into that field's own string
// type, so one test body can write TypeParam::T("abc") and compare it with Text(). A further kind
// would need both members, and its Field the nested Size, Char and kCapacity that the tests use.
struct AsciiKind {
    using Field = InputControl;
    static std::string T(const char* s) { return s; }
};

struct UnicodeKind {
    using Field = UnicodeInputControl;
    static std::u16string T(const char* s) { return AsciiToWide(std::string_view(s)); }
};

// The base depends on Kind, so the test bodies must reach the members through this->. A window is
// made for each test, and the tests that don't reset its counters rely on them starting at zero.
template <class Kind>
class TextFieldTest : public ControlTest {
protected:
    using Field = typename Kind::Field;

    void SetUp() override {
        OpenData();
        window = new RecordingWindow();
    }

    // A field of the size form, font 1 and hue 1, linked to the window.
    Field* Make(uint8_t mode, int32_t maximum, int32_t w = 200, int32_t h = 20) {
        // The position 10, 10 is the offset that Press and Release add to their local points;
        // change one and the others must follow.
        auto* field = new Field(10, 10, 0, typename Field::Size{w, h}, mode, maximum, 1, 1, true,
                                false, false);
        field->Link(window);
        return field;
    }

    // Press and release at a point of the field (screen = local + (10, 10)).
    void Press(int32_t x = 5, int32_t y = 5) { harness.LeftDown(10 + x, 10 + y); }
    void Release(int32_t x = 5, int32_t y = 5) { harness.LeftUp(10 + x, 10 + y); }

    RecordingWindow* window = nullptr;
};

using Kinds = ::testing::Types<AsciiKind, UnicodeKind>;
TYPED_TEST_SUITE(TextFieldTest, Kinds);

// One key sent to a prepared field: text, number and caret are the state before it, the want
// members the state after. In number mode the value lives in number and the text stays empty.
struct KeyCase {
    const char* name;
    uint8_t mode;
    const char* text;
    int32_t number;
    int32_t caret;
    uint32_t key;
    const char* wantText;
    int32_t wantNumber;
    int32_t wantCaret;
    // Calls to the window, which is not the same as edits: backspace at the start of "abc" removes
    // nothing yet counts 1, while backspace on an empty text counts 0.
    int wantChanged;
};

// The number rows run with a maximum of 200. A digit is appended as number * 10 + digit: 12 and
// '3' give 123, but 25 and '5' would give 255 and are refused without a call. Backspace drops the
// last digit, 123 to 12, and the caret follows the digit count. A caret past the text counts as
// its end: 40 on "abc" acts as 3, so backspace leaves "ab" and 2.
constexpr KeyCase kKeyCases[] = {
    {"home", kFieldText, "abc", 0, 2, kKeyHome, "abc", 0, 0, 0},
    {"end", kFieldText, "abc", 0, 0, kKeyEnd, "abc", 0, 3, 0},
    {"left at start", kFieldText, "abc", 0, 0, kKeyLeft, "abc", 0, 0, 0},
    {"left", kFieldText, "abc", 0, 2, kKeyLeft, "abc", 0, 1, 0},
    {"right at end", kFieldText, "abc", 0, 3, kKeyRight, "abc", 0, 3, 0},
    {"right", kFieldText, "abc", 0, 1, kKeyRight, "abc", 0, 2, 0},
    {"up and down are ignored", kFieldText, "abc", 0, 1, kKeyUp, "abc", 0, 1, 0},
    {"backspace at end", kFieldText, "abc", 0, 3, kKeyBackspace, "ab", 0, 2, 1},
    {"backspace inside", kFieldText, "abc", 0, 1, kKeyBackspace, "bc", 0, 0, 1},
    {"backspace at start", kFieldText, "abc", 0, 0, kKeyBackspace, "abc", 0, 0, 1},
    {"backspace on empty", kFieldText, "", 0, 0, kKeyBackspace, "", 0, 0, 0},
    {"delete", kFieldText, "abc", 0, 0, kKeyDelete, "bc", 0, 0, 1},
    {"delete at end", kFieldText, "abc", 0, 3, kKeyDelete, "abc", 0, 3, 0},
    {"insert", kFieldText, "abc", 0, 1, 'x', "axbc", 0, 2, 1},
    {"caret past the text", kFieldText, "abc", 0, 40, kKeyBackspace, "ab", 0, 2, 1},
    {"drop-down: home", kFieldDropDown, "abc", 0, 2, kKeyHome, "abc", 0, 2, 0},
    {"drop-down: left", kFieldDropDown, "abc", 0, 2, kKeyLeft, "abc", 0, 2, 0},
    {"drop-down: end", kFieldDropDown, "abc", 0, 0, kKeyEnd, "abc", 0, 3, 0},
    {"drop-down: insert", kFieldDropDown, "abc", 0, 3, 'd', "abcd", 0, 4, 1},
    {"number: digit", kFieldNumber, "", 12, 2, '3', "", 123, 3, 1},
    {"number: over the maximum", kFieldNumber, "", 25, 2, '5', "", 25, 2, 0},
    {"number: letter", kFieldNumber, "", 12, 2, 'a', "", 12, 2, 0},
    {"number: backspace", kFieldNumber, "", 123, 3, kKeyBackspace, "", 12, 2, 1},
    {"number: backspace on 0", kFieldNumber, "", 0, 1, kKeyBackspace, "", 0, 1, 0},
    {"number: delete is backspace", kFieldNumber, "", 45, 2, kKeyDelete, "", 4, 1, 1},
    {"number: home and left do nothing", kFieldNumber, "", 45, 1, kKeyLeft, "", 45, 1, 0},
    {"number: end", kFieldNumber, "", 4567, 0, kKeyEnd, "", 4567, 4, 0},
};

TYPED_TEST(TextFieldTest, KeysByMode) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        auto* field = this->Make(c.mode, c.mode == kFieldNumber ? 200 : 100);
        field->SetText(TypeParam::T(c.text));
        field->number = c.number;
        // Set after SetText, so the row's caret is what the key meets, even one beyond the text.
        field->caret = c.caret;
        // Cleared last, so that only the calls made by OnKey are counted.
        this->window->changed = 0;
        field->OnKey(c.key);
        EXPECT_EQ(field->Text(), TypeParam::T(c.wantText));
        EXPECT_EQ(field->number, c.wantNumber);
        EXPECT_EQ(field->caret, c.wantCaret);
        EXPECT_EQ(this->window->changed, c.wantChanged);
        delete field;
    }
}

TYPED_TEST(TextFieldTest, TabEnterAndEscapeGoToTheWindowEvenWhenEmpty) {
    auto* field = this->Make(kFieldText, 10);
    field->OnKey(kKeyTab);
    field->OnKey(kKeyEnter);
    field->OnKey(kKeyEscape);
    // One sum checks three counters: a single call of each gives 1 + 10 + 100, and a missing or
    // doubled call shows up in its own digit.
    EXPECT_EQ(this->window->tabs + this->window->enters * 10 + this->window->escapes * 100, 111);
    EXPECT_EQ(field->Text(), TypeParam::T(""));
    EXPECT_EQ(this->window->changed, 0);
}

TYPED_TEST(TextFieldTest, ALargeMaximumNeverOverflowsTheNumber) {
    auto* field = this->Make(kFieldNumber, INT32_MAX);
    // Appending 9 would give 9999999999, which does not fit in 32 bits, so the limit has to be
    // tested without forming the product in int32_t.
    field->number = 999999999;
    field->OnKey('9');
    EXPECT_EQ(field->number, 999999999);
    // 214748364 * 10 + 7 is exactly INT32_MAX: a value equal to the maximum is still accepted. It
    // is the only change the window hears of, since the refused digit above is silent.
    field->number = 214748364;
    field->OnKey('7');
    EXPECT_EQ(field->number, INT32_MAX);
    EXPECT_EQ(this->window->changed, 1);
}

TYPED_TEST(TextFieldTest, AFullFieldTakesNothingAndTellsNothing) {
    auto* field = this->Make(kFieldText, 3);
    field->SetText(TypeParam::T("abc"));
    field->caret = 3;
    field->OnKey('d');
    EXPECT_EQ(field->Text(), TypeParam::T("abc"));
    EXPECT_EQ(this->window->changed, 0);

    // The capacity holds whatever the maximum says, typed or written.
    auto* big = this->Make(kFieldText, 1000);
    const int32_t capacity = TypeParam::Field::kCapacity;
    // SetText cuts the 20 surplus characters instead of refusing the whole string.
    big->SetText(std::basic_string<typename TypeParam::Field::Char>(capacity + 20, 'a'));
    EXPECT_EQ(static_cast<int32_t>(big->Text().size()), capacity);
    big->caret = capacity;
    big->OnKey('b');
    EXPECT_EQ(static_cast<int32_t>(big->Text().size()), capacity);
}

TYPED_TEST(TextFieldTest, TheAlphanumericFilter) {
    auto* field = this->Make(kFieldText, 20);
    field->alphanumericOnly = 1;
    // The first three keys are refused silently and the last three taken, hence three calls for
    // six keys.
    for (uint32_t key : {uint32_t{'-'}, uint32_t{' '}, uint32_t{'.'}, uint32_t{'Z'}, uint32_t{'q'},
                         uint32_t{'7'}}) {
        field->OnKey(key);
    }
    EXPECT_EQ(field->Text(), TypeParam::T("Zq7"));
    EXPECT_EQ(this->window->changed, 3);
}

TYPED_TEST(TextFieldTest, ACharacterTheFontCannotDrawIsRefused) {
    auto* field = this->Make(kFieldText, 20);
    // The key must be tested at its full width: cut to 8 bits, 0x263A would become 0x3A, a plain
    // colon. 0x1F lies just below the space, the first printable character.
    field->OnKey(0x263A);
    field->OnKey(0x1F);
    EXPECT_EQ(field->Text(), TypeParam::T(""));
    EXPECT_EQ(this->window->changed, 0);
}

// With fixed width a character that brings the text and its caret to within 6 pixels of the
// right edge is taken back at once: the text ends unchanged and the window hears once.
TYPED_TEST(TextFieldTest, FixedWidthTakesBackWhatDoesNotFit) {
    auto* field = this->Make(kFieldText, 50, 30);  // 6-pixel characters: "ab_" is 18 < 24
    field->fixedWidth = 1;
    field->OnKey('a');
    field->OnKey('b');
    EXPECT_EQ(this->window->changed, 2);
    // Three characters and the caret make 4 * 6 = 24, which equals the limit of 30 - 6, so
    // reaching the limit already counts as not fitting.
    field->OnKey('c');  // "abc_" is 24
    EXPECT_EQ(field->Text(), TypeParam::T("ab"));
    EXPECT_EQ(field->caret, 2);
    EXPECT_EQ(this->window->changed, 3);
}

TYPED_TEST(TextFieldTest, MultiLineTakesBackWhatOverflowsTheHeight) {
    auto* field = this->Make(kFieldText, 100, 36, 25);  // a few lines of five characters
    field->multiLine = 1;
    const std::string typed(30, 'a');
    for (char c : typed) {
        field->OnKey(static_cast<uint32_t>(c));
    }
    EXPECT_LT(field->Text().size(), typed.size());
    EXPECT_FALSE(field->Text().empty());
    // A character that is taken back is still reported once, so the calls match the 30 keys
    // although the text is shorter.
    EXPECT_EQ(this->window->changed, static_cast<int>(typed.size()));
}

TYPED_TEST(TextFieldTest, TheCaretAndFirstShownFollowTheText) {
    auto* field = this->Make(kFieldText, 100, 60);  // 48 pixels of text: 8 characters
    for (char c : std::string("abcdefghijkl")) {
        field->OnKey(static_cast<uint32_t>(c));
    }
    EXPECT_EQ(field->caret, 12);
    // Twelve characters do not fit in a view of eight, so the start must have scrolled for the
    // caret to stay in view. Home then scrolls it back within OnKey, with no Redraw from the test.
    EXPECT_GT(field->firstShown, 0);
    field->OnKey(kKeyHome);
    EXPECT_EQ(field->firstShown, 0);

    // An owner that shortens the text leaves nothing beyond its end.
    field->caret = 12;
    // Both values are stale on purpose: they point past the two characters that SetText is about
    // to leave.
    field->firstShown = 9;
    field->SetText(TypeParam::T("ab"));
    field->Redraw();
    EXPECT_EQ(field->caret, 2);
    EXPECT_LE(field->firstShown, 2);
}

TYPED_TEST(TextFieldTest, ClickTiming) {
    platform::SetDoubleClickTime(500);
    struct Case {
        const char* name;
        uint32_t pause;  // between the two clicks
        bool leaveBetween;
        // Only the release that completes a double click counts; a single click adds nothing,
        // which is why the slow and the interrupted pairs expect 0.
        int wantReleased;
    };
    for (const Case& c : {Case{"double click", 100, false, 1}, Case{"too slow", 600, false, 0},
                          Case{"left in between", 100, true, 0}}) {
        SCOPED_TRACE(c.name);
        auto* field = this->Make(kFieldText, 20);
        this->window->released = 0;
        this->Press();
        this->Release();
        // The harness clock is moved by hand, so the 500 ms limit is tested without waiting.
        this->harness.clock.Advance(c.pause);
        field->OnHover();
        if (c.leaveBetween) {
            field->OnMouseLeave();
        }
        this->Press();
        this->Release();
        EXPECT_EQ(this->window->released, c.wantReleased);
        // Removed so that the next case starts with fresh click state and no older field under the
        // pointer.
        delete field;
    }

    // A press held past the double-click time is neither click.
    auto* field = this->Make(kFieldText, 20);
    this->window->released = 0;
    this->Press();
    this->harness.clock.Advance(600);
    // The hover call, not the release, notices that the button has been down for 600 ms. The press
    // and release that follow clear the mark and count as a first click, so nothing is reported.
    field->OnHover();
    EXPECT_EQ(field->clicks.longPress, 1);
    this->Release();
    this->Press();
    this->Release();
    EXPECT_EQ(this->window->released, 0);
    EXPECT_EQ(field->clicks.longPress, 0);
}

TYPED_TEST(TextFieldTest, APressPlacesTheCaretAndTakesTheFocus) {
    auto* field = this->Make(kFieldText, 20);
    field->SetText(TypeParam::T("abcdef"));
    // Less the 3-pixel margin the press is at 13, and 13 / 6 puts the caret after the second
    // character.
    this->Press(3 + 13, 5);  // two 6-pixel characters past the margin, one pixel on
    EXPECT_EQ(GetKeyboardFocus(), field);
    EXPECT_EQ(field->caret, 2);
    EXPECT_EQ(this->window->clicked, 1);
    this->Release();

    auto* locked = this->Make(kFieldText, 20);
    locked->disabled = 1;
    // Called directly with local coordinates, because both fields lie at the same place on the
    // screen. A disabled field must neither take the focus from the first one nor accept a key
    // handed straight to it.
    locked->OnLButtonDown(5, 5);
    EXPECT_EQ(GetKeyboardFocus(), field);
    locked->OnKey('x');
    EXPECT_EQ(locked->Text(), TypeParam::T(""));
}

TYPED_TEST(TextFieldTest, LosingTheFocusTurnsTheFocusedFrameBack) {
    auto* field = this->Make(kFieldText, 20);
    // The focused art is set by hand, so the test covers only the way back when the focus goes.
    field->artId = kFocusedFieldArt;
    SetKeyboardFocus(field);
    KillKeyboardFocus();
    EXPECT_EQ(field->artId, kUnfocusedFieldArt);
}

TYPED_TEST(TextFieldTest, TheCaretShowsOnlyWithTheFocus) {
    auto* field = this->Make(kFieldText, 20);
    field->SetText(TypeParam::T("ab"));
    field->caret = 2;
    // Counts the drawn pixels in the 6-pixel cell after "ab": the margin of 3 plus two characters
    // puts it at x 15 to 20. The frame is fetched at each call, so the count belongs to the latest
    // Redraw.
    auto caretInk = [&] {
        int ink = 0;
        const GumpFrame& frame = field->frames[0];
        for (int32_t y = 0; y < frame.height; ++y) {
            for (int32_t x = 3 + 12; x < 3 + 18; ++x) {
                ink += frame.PixelAt(x, y) != 0;
            }
        }
        return ink;
    };
    field->Redraw();
    EXPECT_EQ(caretInk(), 0);
    SetKeyboardFocus(field);
    field->Redraw();
    EXPECT_GT(caretInk(), 0);
}

}  // namespace
