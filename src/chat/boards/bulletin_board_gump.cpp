/*
 * Shows a board's messages as a scrolling list of posts with replies that fold away under them.
 * AddLine and RemoveLine keep the list grouped, each reply behind its post when that post is
 * listed, and IsShown decides which lines count. Scrolling, folding and list changes adjust
 * firstShown or the lines and then end in Layout, which brings firstShown into range and sets the
 * positions, visibility and thumb. Closing the window also empties the board item and gives up its
 * pending request.
 */
#include "chat/boards/bulletin_board_gump.h"

#include <algorithm>

#include "app/settings/game_state.h"
#include "app/text/wide_text.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "world/objects/item.h"

namespace {

constexpr int32_t kBoardArt = 2170;
constexpr int32_t kThumbArt = 2088;
constexpr int32_t kAreaTop = 159;
constexpr int32_t kAreaBottom = 324;
constexpr int32_t kNameCentreX = 240;
constexpr int32_t kNameCentreY = 47;
constexpr int32_t kUpId = 1, kDownId = 2, kPostId = 3;

CButtonGump* AreaButton(CGump* board, CButtonGump::RectArea area, int32_t mode, int32_t id) {
    auto* button = new CButtonGump(area, 0, mode, 0, ForwardButtonId, 0);
    button->id = id;
    button->reportId = 1;
    button->Link(board);
    return button;
}

}  // namespace

uint16_t BoardTextColour() {
    // 34882 is 32768 + 2114, so the mask drops the top bit and leaves 2114.
    return 34882 & 0x7FFF;
}

CBulletinBoardGump::CBulletinBoardGump(CItem* board, std::u16string boardName)
    : name(boardName.substr(0, kBoardNameChars)) {
    debugName = "bulletinboard gump";
    owner = board;
    ownerSerial = board ? board->serial : 0;
    if (board) {
        board->gump = this;
    }
    width = std::max(0, GumpArtWidth(kBoardArt));
    height = std::max(0, GumpArtHeight(kBoardArt));
    // Half the window size is taken off the middle of the game area, which centres the board
    // there.
    x = GetGameAreaOffsetX() + GetScreenHalfWidth() - width / 2;
    y = GetGameAreaOffsetY() + GetScreenHalfHeight() - height / 2;
    frames.assign(1, GumpFrame{});
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (frame.HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, kBoardArt, 0, 0,
                 {frame.pixels.data(), frame.pitch, frame.height});
        SelectFont(1);
        int32_t w = 0, h = 0, third = 0;
        UnicodeFont::MeasureText(name, w, h, third);
        // The measured size is halved so that the name is centred on the point (240, 47), whatever
        // its length.
        UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, name, kNameCentreX - w / 2,
                              kNameCentreY - h / 2, BoardTextColour(), {0, 0, width, height});
    }
    AreaButton(this, {356, 144, 374, 156}, kButtonRepeat, kUpId);
    AreaButton(this, {356, 320, 374, 334}, kButtonRepeat, kDownId);
    AreaButton(this, {21, 171, 92, 250}, kButtonPush, kPostId);
    thumb = new CThumbGump(356, 162, true, 316, this, kThumbArt);
    thumb->Link(this);
}

CBulletinBoardGump::~CBulletinBoardGump() {
    // Set before anything else: deleting the contents below takes message items away, and
    // RemoveLine must then leave the list alone while the window is being torn down.
    closing_ = true;
    PendingBoardRequest& request = GetPendingBoardRequest();
    // A request for this board would otherwise hold up requests from other boards until it timed
    // out. The stored serial is compared because the item itself may be gone.
    if (request.pending && request.board == ownerSerial) {
        request = {};
    }
    // The next opening gets fresh summaries. An item that is going itself has let go of its
    // window first and clears its own contents.
    if (IsValidObject(owner) && owner->gump == this) {
        owner->gump = nullptr;
        if (owner->IsContainer()) {
            static_cast<CContainerItem*>(owner)->DeleteContents();
        }
    }
}

// A reply whose post has no line on the board counts as hidden.
bool CBulletinBoardGump::IsShown(const CBBLineGump* line) const {
    if (!line->IsReply()) {
        return true;
    }
    const CBBLineGump* post = LineOf(line->parentSerial);
    return post && post->expansion == 1;
}

CBBLineGump* CBulletinBoardGump::LineOf(uint32_t messageSerial) const {
    for (CBBLineGump* line : lines) {
        if (line->ownerSerial == messageSerial) {
            return line;
        }
    }
    return nullptr;
}

int32_t CBulletinBoardGump::ShownCount() const {
    return static_cast<int32_t>(
        std::count_if(lines.begin(), lines.end(), [this](auto* l) { return IsShown(l); }));
}

void CBulletinBoardGump::Layout() {
    const int32_t shownCount = ShownCount();
    // Callers may leave firstShown out of range, even at -1; it is corrected here before it is
    // used. An empty list gives 0.
    firstShown = std::clamp(firstShown, 0, std::max(0, shownCount - 1));
    int32_t index = 0;
    for (CBBLineGump* line : lines) {
        const bool shown = IsShown(line);
        line->y = kAreaTop + (index - firstShown) * kBoardLineHeight;
        // Only whole lines show. The area is 165 pixels high, enough for nine lines of 18: the
        // ninth ends at 159 + 9 * 18 = 321, and a tenth would end at 339, past 324.
        line->visible = shown && line->y >= kAreaTop && line->y + kBoardLineHeight <= kAreaBottom;
        // Hidden replies take up no row, so the next shown line moves up into their place.
        index += shown ? 1 : 0;
    }
    if (thumb) {
        thumb->SetPosition(firstShown, std::max(0, shownCount - 1));
    }
}

void CBulletinBoardGump::AddLine(CItem* message, CItem* parentMessage, std::u16string poster,
                                 std::u16string subject, std::u16string time) {
    // A serial already on the board is ignored, so a repeated summary makes no second line.
    if (!message || LineOf(message->serial)) {
        return;
    }
    auto* line = new CBBLineGump(this, message, parentMessage ? parentMessage->serial : 0);
    line->poster = poster.substr(0, kBoardPosterChars);
    line->subject = subject.substr(0, kBoardTextChars);
    line->time = time.substr(0, kBoardTextChars);
    auto at = lines.end();
    if (CBBLineGump* post = line->IsReply() ? LineOf(line->parentSerial) : nullptr) {
        // The first reply turns the post from "no replies" to "replies hidden", and its marker has
        // to be repainted to match.
        if (post->expansion == -1) {
            post->expansion = 0;
            post->Redraw();
        }
        // Skips the replies the post already has. In the list A, a1, B a new reply to A goes in
        // before B, which keeps arrival order within the thread.
        at = std::find(lines.begin(), lines.end(), post) + 1;
        while (at != lines.end() && (*at)->IsReply()) {
            ++at;
        }
    }
    lines.insert(at, line);
    line->Redraw();
    Layout();
}

void CBulletinBoardGump::RemoveLine(CGump* gone) {
    if (closing_) {
        return;
    }
    auto it = std::find(lines.begin(), lines.end(), gone);
    if (it == lines.end()) {
        return;
    }
    CBBLineGump* line = *it;
    // Both the count of shown lines ahead and the line's own state are taken before the erase,
    // while the iterator and the list still hold.
    const int32_t index = static_cast<int32_t>(
        std::count_if(lines.begin(), it, [this](auto* l) { return IsShown(l); }));
    const bool wasShown = IsShown(line);
    lines.erase(it);
    if (CBBLineGump* post = line->IsReply() ? LineOf(line->parentSerial) : nullptr) {
        // The line is out of the list by now, so only its siblings are counted. Without any left,
        // the post loses its marker state.
        const bool lastReply = std::none_of(lines.begin(), lines.end(), [&](auto* l) {
            return l->parentSerial == line->parentSerial;
        });
        if (lastReply) {
            post->expansion = -1;
            post->Redraw();
        }
    }
    if (wasShown && index < firstShown) {
        --firstShown;
    }
    // Deleted last, since its parentSerial is still read above.
    delete line;
    Layout();
}

void CBulletinBoardGump::ToggleReplies(CBBLineGump* line) {
    if (line->expansion < 0) {
        return;
    }
    line->expansion = line->expansion ? 0 : 1;
    line->Redraw();
    Layout();
}

void CBulletinBoardGump::StartPost() {
    // The 0 marks a post that answers nothing. The window registers itself with the board item,
    // replacing a message window already open there.
    new CBBMsgGump(owner, 0, Utf8ToWide(g_CharacterName), u"", u"-/-", true);
}

void CBulletinBoardGump::OnButton(int32_t id) {
    if (id == kUpId || id == kDownId) {
        firstShown += id == kUpId ? -1 : 1;
        Layout();
    } else if (id == kPostId) {
        StartPost();
    }
}

void CBulletinBoardGump::Update() {
    // The size is read again on each pass and no iterator is kept, so the loop survives a change
    // to the list in between.
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i]->SettleClick();
    }
}

void CBulletinBoardGump::OnScroll(int32_t position, int32_t range, CGump*) {
    const int32_t shownCount = ShownCount();
    // A thumb at the end of its range, or one without a range, selects the last shown line. With
    // no lines this gives -1, which Layout turns into 0.
    firstShown = range > 0 && position < range
                     ? static_cast<int32_t>(ThumbShare(position, range, shownCount))
                     : shownCount - 1;
    Layout();
}

void CBulletinBoardGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(true);
    dragAnchorX = px;
    dragAnchorY = py;
    dragging_ = true;
    SetCapturedGump(this);
}

void CBulletinBoardGump::OnLButtonUp(int32_t, int32_t) {
    dragging_ = false;
    ClearCapturedGumpIf(this);
}

void CBulletinBoardGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, dragging_, px, py);
}

void CBulletinBoardGump::OnRButtonUp(int32_t, int32_t) {
    // The capture must not outlive the window, and the delete runs the destructor that empties the
    // board item, so nothing may follow it.
    ClearCapturedGumpIf(this);
    delete this;
}
