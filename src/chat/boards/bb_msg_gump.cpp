/*
 * Runs the window in which a board message is read or a new one is typed. The constructor places
 * the controls by the window height, DrawBackground paints the frame and header rows and keeps a
 * copy in background_, and DrawLines puts that copy back before painting the body, so it needs a
 * background of the current size. Keys and clicks move the caret and edit body, while Wrap breaks
 * long lines to fit the text box. Post sends the text and closes the window; Reply opens another
 * window that composes for the board.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "app/settings/game_state.h"
#include "app/text/wide_text.h"
#include "chat/boards/bulletin_board_gump.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/text_field.h"
#include "gump/controls/thumb_gump.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "windows/character/gump_strip.h"
#include "world/objects/item.h"

namespace {

constexpr int32_t kTopArt = 2080;
constexpr int32_t kResizeArt = 2094;
constexpr int32_t kThumbArt = 2088;
constexpr int32_t kTextLeft = 30, kTextTop = 120, kTextRight = 245;
// These ids have meaning just inside this window: the board window numbers its own buttons
// separately, so 1 posts here but scrolls up there.
constexpr int32_t kPostId = 1, kReplyId = 2, kUpId = 3, kDownId = 4;
constexpr uint32_t kKeyPageUp = 0xE021, kKeyPageDown = 0xE022;
constexpr int32_t kTextBoxWidth = kTextRight - kTextLeft;
constexpr int32_t kMinHeight = 220;

// A negative height counts as 0, because the callers subtract the result from the window height
// and a negative one would push controls down instead of up.
int32_t ArtH(int32_t art) {
    return std::max(0, GumpArtHeight(art));
}

CButtonGump* ArtButton(CGump* window, int32_t x, int32_t y, int32_t art, int32_t mode, int32_t id) {
    auto* button = new CButtonGump(x, y, 0, mode, 0, ForwardButtonId, art, art, 0);
    button->id = id;
    button->reportId = 1;
    button->Link(window);
    return button;
}

}  // namespace

// The texts are cut to their limits on the way in. A composed subject keeps 60 characters and a
// read one 79, so a reply's "RE: " leaves room for 56 characters of the old subject.
CBBMsgGump::CBBMsgGump(CItem* item, uint32_t reply, std::u16string who, std::u16string what,
                       std::u16string when, bool compose)
    : replyTo(reply),
      composing(compose),
      poster(who.substr(0, kBoardPosterChars)),
      subject(what.substr(0, compose ? kBoardSubjectChars : kBoardTextChars)),
      time(when.substr(0, kBoardTextChars)) {
    debugName = "bbmsg gump";
    owner = item;
    ownerSerial = item ? item->serial : 0;
    if (item) {
        // An item has one slot for this kind of window. The old window goes before the slot is
        // filled, so its destructor clears its own entry and not the new one.
        if (IsValidObject(item->secondGump)) {
            delete item->secondGump;
        }
        item->secondGump = this;
    }
    width = std::max(0, GumpArtWidth(kTopArt));
    // The height has to be known before the controls are made, since the lower buttons and
    // TextBottom are measured up from it.
    height = 300;
    frames.assign(1, GumpFrame{});
    const int32_t resizeH = ArtH(kResizeArt);
    ArtButton(this, 246, 106, 2084, kButtonRepeat, kUpId);
    ArtButton(this, 246, height - resizeH - 52, 2085, kButtonRepeat, kDownId);
    ArtButton(this, 37, height - resizeH - 24, composing ? 2182 : 2180, kButtonPush,
              composing ? kPostId : kReplyId);
    thumb = new CThumbGump(254, kTextTop, true, TextBottom(), this, kThumbArt);
    thumb->Link(this);
    auto* resize = new CButtonGump(139, height - resizeH - 3, 0, kButtonPush, 0,
                                   BeginResizeFixedWidth, kResizeArt, kResizeArt, 0);
    resize->hoverArt = kResizeArt + 1;
    resize->Link(this);
    if (composing) {
        SelectFont(1);
        // The field stands where DrawBackground would paint the subject: 4 pixels after the label,
        // and at 76, the third header row (40 + 2 * 18).
        subjectField = new UnicodeInputControl(
            kTextLeft + UnicodeFont::TextWidth(u"Subject:") + 4, 76, 0,
            UnicodeInputControl::Size{
                kTextRight - kTextLeft - UnicodeFont::TextWidth(u"Subject:") - 4, 20},
            kFieldText, static_cast<int32_t>(kBoardSubjectChars), 1, 0, true, false, false);
        subjectField->colour = BoardTextColour();
        subjectField->SetText(subject);
        subjectField->Link(this);
        subjectField->Redraw();
    }
    Link(nullptr);
    DrawBackground();
    DrawLines();
    if (subjectField) {
        // Focus starts in the subject, so the body takes no keys until a press in the text box
        // sets focused_.
        SetKeyboardFocus(subjectField);
    }
}

CBBMsgGump::~CBBMsgGump() {
    // The item may be gone already, or its slot may hold another window; the slot is cleared only
    // when it still points here.
    if (IsValidObject(owner) && owner->secondGump == this) {
        owner->secondGump = nullptr;
    }
}

// Derived from the height on each call, so the text box follows a resize. If the resize handle
// were 20 pixels tall, a height of 300 would put the bottom at 230.
int32_t CBBMsgGump::TextBottom() const {
    return height - ArtH(kResizeArt) - 50;
}

// Measures a capital and a descender to get a full row, and leaves font 1 selected. The result is
// at least 1 because KeepCaretInView and OnLButtonDown divide by it.
int32_t CBBMsgGump::LineSpacing() const {
    SelectFont(1);
    int32_t w = 0, h = 0, third = 0;
    UnicodeFont::MeasureText(u"Aq", w, h, third);
    return std::max(1, h);
}

void CBBMsgGump::DrawBackground() {
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    // Without pixels there is nothing to paint on, and the stale copy is dropped so that it can't
    // be put back later.
    if (!frame.HasPixels()) {
        background_.clear();
        return;
    }
    DrawGumpStrip(kTopArt, 2, frame, 0, 0);
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    const int32_t resizeH = ArtH(kResizeArt);
    if (composing) {
        DrawGump(PixelOp::CopyPixelsTransparent, 2179, 97, 12, dst);
    }
    DrawGump(PixelOp::CopyPixelsTransparent, 2091, 30, 34, dst);
    DrawGump(PixelOp::CopyPixelsTransparent, 2091, 30, height - resizeH - 48, dst);
    TileGumpArtRow(kTextLeft, 110, 2101, frame, {0, 0, kTextRight, height});
    SelectFont(1);
    const Rect clip{0, 0, kTextRight, height};
    const std::array<std::pair<std::u16string_view, const std::u16string*>, 3> rows{
        {{u"Author:", &poster}, {u"Time:", &time}, {u"Subject:", &subject}}};
    int32_t rowY = 40;
    for (const auto& [label, value] : rows) {
        UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, label, kTextLeft, rowY,
                              BoardTextColour(), clip);
        // The addresses are compared, not the texts, to pick out the subject row. While composing,
        // the input field shows that value, so painting it here too would put two texts on top of
        // each other.
        if (!(composing && value == &subject)) {
            UnicodeFont::DrawTextEllipsis(frame.pixels.data(), frame.pitch, *value,
                                          kTextLeft + UnicodeFont::TextWidth(label) + 4, rowY,
                                          BoardTextColour(), clip);
        }
        rowY += 18;
    }
    background_ = frame.pixels;
}

// Lines past the 80th are dropped and longer ones cut to 80 characters. Nothing is wrapped or
// painted here, so DrawLines has to follow once the lines are in.
void CBBMsgGump::AddBodyLine(std::u16string line) {
    if (body.size() < kBoardBodyLines) {
        body.push_back(line.substr(0, kBoardLineChars));
    }
}

void CBBMsgGump::DrawLines() {
    GumpFrame& frame = frames[0];
    // A copy of another size belongs to another window height and would not match the frame's
    // rows.
    if (!frame.HasPixels() || background_.size() != frame.pixels.size()) {
        return;
    }
    frame.pixels = background_;
    SelectFont(1);
    const int32_t spacing = LineSpacing();
    // The clip runs 8 pixels past the wrapping width, which leaves room for the caret after a line
    // that fills the box.
    const Rect clip{kTextLeft, kTextTop, kTextRight + 8, TextBottom()};
    int32_t rowY = kTextTop;
    const auto count = static_cast<int32_t>(body.size());
    for (int32_t i = std::max(0, firstLine); rowY + spacing <= TextBottom(); ++i, rowY += spacing) {
        if (i < count) {
            UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, body[static_cast<size_t>(i)],
                                  kTextLeft, rowY, BoardTextColour(), clip);
        }
        if (focused_ && i == caretLine) {
            const std::u16string_view line =
                i < count ? std::u16string_view(body[static_cast<size_t>(i)]) : u"";
            const int32_t cx = UnicodeFont::WidthOfPrefix(caretColumn, line);
            UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, u"_", kTextLeft + cx, rowY + 3,
                                  BoardTextColour(), clip);
        }
        if (i >= count) {
            break;
        }
    }
    if (thumb) {
        thumb->SetPosition(firstLine, std::max(0, count - 1));
    }
}

// Works downwards from the given line, moving what does not fit to the front of the next one. It
// edits body in place and can fail halfway, so a caller that must not lose text needs its own copy
// to restore.
bool CBBMsgGump::Wrap(size_t from) {
    SelectFont(1);
    for (size_t i = from; i < body.size(); ++i) {
        std::u16string& line = body[i];
        // A line that fits passes nothing on, so the lines below it are unchanged and the work can
        // stop.
        if (UnicodeFont::TextWidth(line) <= kTextBoxWidth && line.size() <= kBoardLineChars) {
            break;
        }
        int32_t cut = UnicodeFont::FindLineBreak(line, kTextBoxWidth);
        size_t keep = cut < 0 ? line.size() : static_cast<size_t>(cut) + 1;
        // At least one character stays, so a pass can't leave the line empty, and no more than 80
        // stay even when the pixels would allow it.
        keep = std::clamp<size_t>(keep, 1, std::min(line.size(), kBoardLineChars));
        // The space at the break goes, whichever side of it the break fell.
        size_t start = keep;
        // For "hello world", a break at index 4 gives keep 5 and start 6, and a break at index 5
        // gives keep 6, then cut back to 5, with start 6. Both leave "hello" and "world".
        if (keep < line.size() && line[keep] == u' ') {
            start = keep + 1;
        } else if (keep > 1 && line[keep - 1] == u' ') {
            --keep;
        }
        // The rest is copied out first because adding a line to body may move the strings and
        // leave the line reference dangling.
        std::u16string rest = line.substr(start);
        line.resize(keep);
        if (i + 1 >= body.size()) {
            if (body.size() >= kBoardBodyLines) {
                return false;
            }
            body.emplace_back();
        }
        body[i + 1].insert(0, rest);
        // The caret travels with its text: with keep 5 and start 6, column 11 becomes column 5 of
        // the next line. As caretLine then names the line handled next, a further wrap moves it
        // again.
        if (static_cast<int32_t>(i) == caretLine && caretColumn > static_cast<int32_t>(keep)) {
            if (caretColumn >= static_cast<int32_t>(start)) {
                caretColumn -= static_cast<int32_t>(start);
                ++caretLine;
            } else {
                caretColumn = static_cast<int32_t>(keep);
            }
        }
    }
    return true;
}

void CBBMsgGump::Insert(char16_t unit) {
    // Wrap may have shifted several lines before it runs out of room, so undoing one character
    // means restoring the whole body and the caret. An empty body comes back empty.
    const std::vector<std::u16string> before = body;
    const int32_t oldLine = caretLine, oldColumn = caretColumn;
    if (body.empty()) {
        body.emplace_back();
    }
    std::u16string& line = body[static_cast<size_t>(caretLine)];
    line.insert(static_cast<size_t>(caretColumn), 1, unit);
    ++caretColumn;
    if (!Wrap(static_cast<size_t>(caretLine))) {
        body = before;
        caretLine = oldLine;
        caretColumn = oldColumn;
    }
}

void CBBMsgGump::Backspace() {
    if (caretColumn > 0) {
        body[static_cast<size_t>(caretLine)].erase(static_cast<size_t>(--caretColumn), 1);
    } else if (caretLine > 0) {
        std::u16string& previous = body[static_cast<size_t>(caretLine - 1)];
        // The join point is the old length of the previous line, so it has to be read before the
        // text is appended.
        caretColumn = static_cast<int32_t>(previous.size());
        previous += body[static_cast<size_t>(caretLine)];
        body.erase(body.begin() + caretLine);
        --caretLine;
        const std::vector<std::u16string> before = body;
        if (!Wrap(static_cast<size_t>(caretLine))) {
            body = before;
        }
    }
}

void CBBMsgGump::KeepCaretInView() {
    const int32_t rows = std::max(1, (TextBottom() - kTextTop) / LineSpacing());
    firstLine = std::clamp(firstLine, caretLine - rows + 1, caretLine);
    firstLine = std::max(0, firstLine);
}

void CBBMsgGump::OnKey(uint32_t key) {
    if (!composing || !focused_) {
        return;
    }
    const auto count = static_cast<int32_t>(body.size());
    caretLine = std::clamp(caretLine, 0, std::max(0, count - 1));
    // Reads caretLine at the time of the call, so after a move it gives the length of the new
    // line.
    const auto lineSize = [&] {
        return caretLine < static_cast<int32_t>(body.size())
                   ? static_cast<int32_t>(body[static_cast<size_t>(caretLine)].size())
                   : 0;
    };
    caretColumn = std::clamp(caretColumn, 0, lineSize());
    switch (key) {
        case kKeyBackspace:
            if (!body.empty()) {
                Backspace();
            }
            break;
        case kKeyPageUp:
            caretLine = 0;
            caretColumn = std::min(caretColumn, lineSize());
            break;
        case kKeyPageDown:
            caretLine = std::max(0, count - 1);
            caretColumn = std::min(caretColumn, lineSize());
            break;
        case kKeyHome:
            caretColumn = 0;
            break;
        case kKeyEnd:
            caretColumn = lineSize();
            break;
        case kKeyLeft:
            if (caretColumn > 0) {
                --caretColumn;
            } else if (caretLine > 0) {
                --caretLine;
                caretColumn = lineSize();
            }
            break;
        case kKeyRight:
            if (caretColumn < lineSize()) {
                ++caretColumn;
            } else if (caretLine + 1 < count) {
                ++caretLine;
                caretColumn = 0;
            }
            break;
        case kKeyUp:
        case kKeyDown:
            caretLine = std::clamp(caretLine + (key == kKeyUp ? -1 : 1), 0, std::max(0, count - 1));
            caretColumn = std::min(caretColumn, lineSize());
            break;
        case kKeyEnter:
            // A body of 78 lines can still be split into 79; from 79 on the key does nothing. In
            // an empty body it makes two empty lines with the caret on the second.
            if (count < static_cast<int32_t>(kBoardBodyLines) - 1) {
                if (body.empty()) {
                    body.emplace_back();
                }
                std::u16string& line = body[static_cast<size_t>(caretLine)];
                std::u16string rest = line.substr(static_cast<size_t>(caretColumn));
                line.resize(static_cast<size_t>(caretColumn));
                body.insert(body.begin() + caretLine + 1, rest);
                ++caretLine;
                caretColumn = 0;
            }
            break;
        default:
            // Control codes and the values from 0xE000 up, among them the two page keys, are not
            // typed as text. What remains fits one char16_t, so the cast loses nothing.
            if (key >= 0x20 && key < 0xE000) {
                Insert(static_cast<char16_t>(key));
            }
            break;
    }
    KeepCaretInView();
    DrawLines();
}

void CBBMsgGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(true);
    const int32_t lx = px, ly = py;
    // A press in the text box of a composed message places the caret; other presses that get here
    // start a window drag.
    if (composing && lx >= kTextLeft && lx < kTextRight && ly >= kTextTop && ly < TextBottom()) {
        SetKeyboardFocus(this);
        focused_ = true;
        const auto count = static_cast<int32_t>(body.size());
        caretLine = std::clamp(firstLine + (ly - kTextTop) / LineSpacing(), 0, count);
        if (caretLine == count) {
            body.emplace_back();
        }
        const std::u16string& line = body[static_cast<size_t>(caretLine)];
        SelectFont(1);
        caretColumn = std::min<int32_t>(UnicodeFont::CharsThatFit(line, lx - kTextLeft),
                                        static_cast<int32_t>(line.size()));
        DrawLines();
        return;
    }
    dragAnchorX = px;
    dragAnchorY = py;
    dragging_ = true;
    SetCapturedGump(this);
}

void CBBMsgGump::OnLButtonUp(int32_t, int32_t) {
    dragging_ = false;
    ClearCapturedGumpIf(this);
}

void CBBMsgGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, dragging_, px, py);
}

void CBBMsgGump::OnRButtonUp(int32_t, int32_t) {
    // The capture is released while the window still exists. After the delete no member may be
    // touched.
    ClearCapturedGumpIf(this);
    delete this;
}

void CBBMsgGump::Resize(int32_t, int32_t h, int32_t) {
    // The new height must be in place first: the background is repainted from it, the row count
    // follows from it, and DrawLines refuses a background of the old size.
    StretchStripWindow(*this, thumb, h, kMinHeight);
    DrawBackground();
    KeepCaretInView();
    DrawLines();
}

void CBBMsgGump::OnFocusLost() {
    focused_ = false;
    DrawLines();
}

void CBBMsgGump::OnScroll(int32_t position, int32_t range, CGump*) {
    const auto count = static_cast<int32_t>(body.size());
    // The result is held to the last line, so 10 lines give at most 9, and a thumb without a range
    // goes to the top.
    firstLine = range > 0 ? std::min(std::max(0, count - 1),
                                     static_cast<int32_t>(ThumbShare(position, range, count)))
                          : 0;
    DrawLines();
}

void CBBMsgGump::OnButton(int32_t id) {
    const auto count = static_cast<int32_t>(body.size());
    if (id == kUpId || id == kDownId) {
        firstLine = std::clamp(firstLine + (id == kUpId ? -1 : 1), 0, std::max(0, count - 1));
        DrawLines();
    } else if (id == kPostId) {
        Post();
    } else if (id == kReplyId) {
        Reply();
    }
}

void CBBMsgGump::Post() {
    // Typing changes the field and not the subject member, so the text is fetched just before
    // sending.
    if (subjectField) {
        subject = std::u16string(subjectField->Text());
    }
    std::vector<std::string> utf8;
    for (const std::u16string& line : body) {
        utf8.push_back(WideToUtf8(line));
    }
    // The views point into the utf8 strings, so they are taken once that vector has stopped
    // growing, and it must outlive the packet building.
    std::vector<std::string_view> views(utf8.begin(), utf8.end());
    const std::string subjectUtf8 = WideToUtf8(subject);
    // Allows 256 bytes for each line; 80 UTF-16 units take at most 240 bytes as UTF-8.
    std::vector<uint8_t> buffer(16 + 256 + views.size() * 256);
    const uint32_t board = IsValidObject(owner) ? owner->serial : 0;
    SendPacket(BuildBulletinBoardPostPacket(buffer, 5, board, replyTo, subjectUtf8, views));
    delete this;
}

void CBBMsgGump::Reply() {
    CItem* message = IsValidObject(owner) ? owner : nullptr;
    // A read window belongs to the message item, and the board is the container that item lies in.
    // The new window takes the board's slot, so this one stays open.
    CItem* board = message ? message->container : nullptr;
    // Threads are one level deep. Answering post 100 carries 100, and answering a reply to post
    // 100 carries 100 as well, not the reply's own serial.
    const uint32_t answers = replyTo ? replyTo : ownerSerial;
    new CBBMsgGump(board, answers, Utf8ToWide(g_CharacterName), u"RE: " + subject, u"-/-", true);
}
