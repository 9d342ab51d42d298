/*
 * Runs the conference chat window: it builds the panes, scroll bars, strips and buttons, places
 * them from the window size and two divider sizes, and turns child events into chat packets.
 * Server text enters through AddLogLine, AddMessage or AddMemberMessage and ends in the log. Menu
 * choices and member names go into the input pane, and submitted text leaves through OnChildSubmit
 * and SendChatText. The constructor registers the window in g_chat and the destructor clears it.
 * Layout has to follow a change of any size, and the mouse methods share click state that tells
 * dragging the minimized picture from double-clicking it.
 */
#include "chat/conference/chat_gump.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "app/settings/settings.h"
#include "chat/conference/chat_packets.h"
#include "chat/conference/chat_text.h"
#include "chat/conference/chat_window_gump.h"
#include "chat/minimized_window.h"
#include "chat/translated_chat_line.h"
#include "chat/translation.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/art_size.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/chat_list_popup.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/tiled_art_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "net/transport/connections.h"
#include "platform/clock.h"
#include "platform/input_state.h"

namespace {

constexpr int32_t kEdgeArt = 2700;  // horizontal strips
constexpr int32_t kSideArt = 2701;  // vertical strips
constexpr int32_t kArrowArt = 252;
constexpr int32_t kArrowPressedArt = 253;
constexpr int32_t kTrackArt = 256;
constexpr int32_t kGripArt = 2703;
constexpr int32_t kCloseArt = 2708;
constexpr int32_t kMinimizeArt = 2710;
constexpr int32_t kMinDividerX = 34;
constexpr int32_t kMinDividerY = 90;
// Largest distance on either axis that a press on the minimized picture may travel and still count
// as a click; exactly 4 is still a click, 5 starts a drag.
constexpr int32_t kDragSlop = 4;

// The command menu: label entry and command entry of each item.
constexpr std::array<std::pair<int32_t, int32_t>, 10> kCommandMenu = {{
    {3, 68},
    {4, 71},
    {5, 84},
    {6, 83},
    {7, 80},
    {9, 72},
    {10, 73},
    {11, 75},
    {12, 76},
    {14, 85},
}};

CChatGump* g_chat = nullptr;

void MinimizeChatWindow(CGump* window) {
    if (window && window->IsChatGump()) {
        static_cast<CChatGump*>(window)->MinimizeChat();
    }
}

// The resize frame holds the mouse from the press on, so the grip never sees its release; it
// must not count as held, or hovering over it would start another frame.
void ReleaseGrips(CGump* window) {
    // The cast is unchecked, so callers must test IsChatGump first, as both do.
    auto* chat = static_cast<CChatGump*>(window);
    chat->resizeGrip->pressed = 0;
    chat->dividerGrip->pressed = 0;
}

void BeginChatResize(CGump* window) {
    if (window && window->IsChatGump()) {
        BeginResizeFree(window);
        ReleaseGrips(window);
    }
}

void BeginChatDividerResize(CGump* window) {
    if (window && window->IsChatGump()) {
        BeginResizeChatPane(window);
        ReleaseGrips(window);
    }
}

// The position 0, 0 is only a start value, as Layout places each button. Linking order matters,
// because later children lie over earlier ones.
CButtonGump* MakeButton(CGump* window, int32_t mode, ButtonCallback callback, int32_t art,
                        int32_t pressedArt) {
    auto* button = new CButtonGump(0, 0, 0, mode, 0, callback, art, pressedArt, 0);
    button->Link(window);
    return button;
}

bool EndsWith(std::u16string_view text, char16_t unit) {
    // The empty test has to come first, since back() on an empty view is undefined; an empty
    // command therefore counts as not ending in the unit.
    return !text.empty() && text.back() == unit;
}

// Callback for Translation::QueueLine. The untyped pane is the log pointer given when the line was
// queued, so it must outlive the request; the destructor cancels open requests for that reason.
void DeliverTranslatedLine(void* pane, int32_t, std::u16string_view name,
                           std::u16string_view translation) {
    AddTranslatedChatLine(static_cast<CTextPaneControl*>(pane), name, translation);
}

// Pairs each label with its index and leaves the command text behind. The popup reports a choice
// by its label, and OnChildEvent searches the same list for it to find the command.
std::vector<ChatListItem> ListItems(
    const std::vector<std::pair<std::u16string, std::u16string>>& pairs) {
    std::vector<ChatListItem> items;
    for (size_t i = 0; i < pairs.size(); ++i) {
        items.push_back({pairs[i].first, static_cast<int32_t>(i)});
    }
    return items;
}

}  // namespace

// A kind outside 1 to 5, such as the 0 given to a message without a sender, falls to the ordinary
// member colours. Kind 5 returns one colour twice, so a name range does not stand out in system
// lines.
ChatKindColours ChatColoursOfKind(int32_t kind) {
    switch (kind) {
        case 1:
        case 3:
            return {g_ChatColorOpsText, g_ChatColorOpsName};
        case 2:
            return {g_ChatColorMutedText, g_ChatColorMutedName};
        case 4:
            return {g_ChatColorSelfText, g_ChatColorSelfName};
        case 5:
            return {g_ChatColorSystemMessage, g_ChatColorSystemMessage};
        default:
            return {g_ChatColorText, g_ChatColorName};
    }
}

CChatGump* GetChatGump() {
    return g_chat;
}

CChatGump::CChatGump(int32_t px, int32_t py, int32_t w, int32_t h, std::u16string_view name)
    : ownName(name) {
    debugName = "chat gump";
    x = px;
    y = py;
    width = w;
    height = h;
    g_chat = this;
    const ArtSize picture = GumpArtSize(kChatMinimizedArt);
    minimizedWidth = picture.w;
    minimizedHeight = picture.h;
    // Frame 1 holds the minimized picture and is sized by its art. It must be allocated before
    // PaintMinimizedPicture runs, and HitTest later reads its pixels.
    frames.resize(2);
    stride = picture.w;
    AllocateFrame(1, picture.w, picture.h);
    PaintMinimizedPicture(false);

    // The number before the colour is the pane's id: 0 and 1 are the two header lines, 2 the log,
    // 3 the input and 4 the members. OnChildScrolled relies on 2 and 4, so the ids must change
    // together with it.
    conferenceLine =
        new CTextPaneControl(this, false, false, 1, 0, g_ChatColorConferenceMenuBackground);
    commandLine = new CTextPaneControl(this, false, false, 1, 1, g_ChatColorCommandMenuBackground);
    input = new CTextPaneControl(this, true, false, 12, 3, g_ChatColorInputBackground);
    members = new CTextPaneControl(this, false, true, 3000, 4, g_ChatColorUserListBackground);
    log = new CTextPaneControl(this, true, false, 256, 2, g_ChatColorTextBackground);
    logScrollBar = new CScrollBarControl(this);
    memberScrollBar = new CScrollBarControl(this);
    for (CTiledArtControl*& strip : strips) {
        strip = new CTiledArtControl(this);
    }
    // The buttons last, so that they lie over the panes and strips they touch.
    minimizeButton =
        MakeButton(this, kButtonPush, MinimizeChatWindow, kMinimizeArt, kMinimizeArt + 1);
    resizeGrip = MakeButton(this, kButtonRepeat, BeginChatResize, kGripArt, kGripArt);
    dividerGrip = MakeButton(this, kButtonRepeat, BeginChatDividerResize, kGripArt, kGripArt);
    closeButton = MakeButton(this, kButtonPush, OnCloseGump, kCloseArt, kCloseArt + 1);
    conferenceArrow = MakeButton(this, kButtonRepeat, ForwardButtonId, kArrowArt, kArrowPressedArt);
    commandArrow = MakeButton(this, kButtonRepeat, ForwardButtonId, kArrowArt, kArrowPressedArt);
    // OnButton chooses the menu by these ids: 0 opens the conferences, 1 the commands. OnLButtonUp
    // passes the same numbers for a click on the header lines.
    conferenceArrow->id = 0;
    commandArrow->id = 1;
    conferenceArrow->reportId = commandArrow->reportId = 1;

    // Entry 0 is the menu item that starts a new conference. It stays at the front with an empty
    // command, which is why the searches in AddConference and RemoveConference begin at 1.
    conferences.emplace_back(ChatString(0), std::u16string());
    for (const auto& [label, command] : kCommandMenu) {
        commands.emplace_back(ChatString(label), ChatString(command));
    }
    // An x of -1 means no place was saved, and the default divider sizes stay. This comes before
    // Layout because the divider positions are computed from these two sizes.
    const DesktopChatPlace place = GetDesktopChatPlace();
    if (place.x != -1) {
        inputHeight = place.inputHeight;
        memberWidth = place.memberWidth;
    }
    Layout();
    log->AddLine(ChatString(94), g_ChatColorSystemMessage, g_ChatColorSystemMessage, -1, -1, "");
    input->AddLine(u"", g_ChatColorInput, g_ChatColorInput, -1, -1, "");
    conferenceLine->AddLine(ChatString(1), g_ChatColorMenuOption, 0, -1, -1, "");
    commandLine->AddLine(ChatString(2), g_ChatColorMenuOption, 0, -1, -1, "");
    // Linked last, when all children exist and have their places and first lines.
    Link(nullptr);
}

CChatGump::~CChatGump() {
    // Waiting translations hold the log pane as their target, so they are dropped before the pane
    // goes away with the window.
    Translation::CancelRequests(log);
    if (g_chat == this) {
        g_chat = nullptr;
    }
    // Tells the server that the chat was left, but only while there is a connection to carry it.
    // Every deletion passes here, including the ones for command 1004 and for reopening the chat.
    if (IsInWorld() && IsConnected()) {
        SendChatText(u'X', u"");
    }
}

int32_t CChatGump::GetMinWidth() const {
    // At width 640 and member width 200 the divider stands at 440. At width 220 the difference of
    // 20 is raised to 34, and the member list gets less than memberWidth.
    return std::max(width - memberWidth, kMinDividerX);
}

int32_t CChatGump::GetMinHeight() const {
    return std::max(height - inputHeight, kMinDividerY);
}

// Places every child from the art sizes: H is the height of a horizontal strip, W the width of a
// side strip, A the width of an arrow. Dx and Dy are the divider positions. Rows stack as edge,
// header line, strip, content, so content starts at 2 * H + A. The log's height of Dy - 2 * H - A
// then ends it exactly at Dy, where the strip above the input begins.
void CChatGump::Layout() {
    const int32_t H = GumpArtSize(kEdgeArt).h, W = GumpArtSize(kSideArt).w,
                  A = GumpArtSize(kArrowArt).w;
    const int32_t Dx = GetMinWidth(), Dy = GetMinHeight(), w = width, h = height;
    strips[0]->SetTiled(false, kEdgeArt, 0, 0, w);
    strips[1]->SetTiled(false, kEdgeArt, 0, h - H, w);
    strips[2]->SetTiled(false, kEdgeArt, W, H + A, w - 2 * W);
    strips[3]->SetTiled(false, kEdgeArt, W, Dy, Dx - W);
    strips[4]->SetTiled(true, kSideArt, 0, H, h - 2 * H);
    strips[5]->SetTiled(true, kSideArt, w - W, H, h - 2 * H);
    strips[6]->SetTiled(true, kSideArt, Dx, H, h - 2 * H);
    strips[7]->SetTiled(true, kTrackArt, W, H, A);
    strips[8]->SetTiled(true, kTrackArt, Dx + W, H, A);
    resizeGrip->x = w - resizeGrip->width - W;
    resizeGrip->y = h - resizeGrip->height - H;
    dividerGrip->x = Dx - dividerGrip->width;
    dividerGrip->y = Dy - dividerGrip->height;
    // The close button is placed first, the minimize button against its left side, and the command
    // line below ends where the minimize button starts, so this order must hold.
    closeButton->x = w - W - closeButton->width;
    closeButton->y = H;
    minimizeButton->x = closeButton->x - minimizeButton->width;
    minimizeButton->y = H;
    conferenceArrow->x = W;
    conferenceArrow->y = H;
    commandArrow->x = Dx + W;
    commandArrow->y = H;
    logScrollBar->SetRect(W, 2 * H + A, Dy - 2 * H - A);
    memberScrollBar->SetRect(Dx + W, 2 * H + A, h - 3 * H - A);
    conferenceLine->SetRect(W + A, H, Dx - A - W, A);
    commandLine->SetRect(Dx + A + W, H, minimizeButton->x - (Dx + A + W), A);
    log->SetRect(W + A, A + 2 * H, Dx - A - W, Dy - 2 * H - A);
    input->SetRect(W, Dy + H, Dx - W, h - 2 * H - Dy);
    members->SetRect(Dx + A + W, 2 * H + A, w - 2 * W - Dx - A, h - 3 * H - A);
    // Each layout returns the member list to its top, also during a resize by mouse.
    members->SetScrollOffset(0);
    // The command menu hangs from the vertical divider and has to follow it; the conference menu
    // stays at x 0.
    if (commandPopup) {
        commandPopup->x = Dx;
    }
}

// With flag 0, w and h are the new outer size, and the log takes up the difference because the
// member width and input height are kept. With another flag they are the new divider position: at
// width 640, a w of 400 gives a member width of 240, from which GetMinWidth returns 400 again.
void CChatGump::Resize(int32_t w, int32_t h, int32_t flag) {
    if (flag == 0) {
        width = w;
        height = h;
    } else {
        memberWidth = width - w;
        inputHeight = height - h;
    }
    Layout();
    // The popups are refitted after Layout, which may just have moved the command popup.
    if (conferencePopup) {
        conferencePopup->FitToParent();
    }
    if (commandPopup) {
        commandPopup->FitToParent();
    }
}

void CChatGump::OnListPopupClosed(CGump* popup) {
    if (popup == conferencePopup) {
        conferencePopup = nullptr;
    }
    if (popup == commandPopup) {
        commandPopup = nullptr;
    }
}

void CChatGump::AddLogLine(std::u16string_view text, int32_t colour, int32_t nameColour,
                           int32_t selectionStart, int32_t selectionEnd, std::string_view tag) {
    log->AddLine(text, colour, nameColour, selectionStart, selectionEnd, tag);
}

void CChatGump::AddMessage(std::u16string_view text, int32_t kind, int32_t selectionStart,
                           int32_t selectionEnd, std::string_view tag) {
    const ChatKindColours colours = ChatColoursOfKind(kind);
    AddLogLine(text, colours.text, colours.name, selectionStart, selectionEnd, tag);
}

void CChatGump::AddMemberMessage(int32_t command, std::u16string_view member,
                                 std::u16string_view message, std::string_view language) {
    // The alert is painted once per minimizing: alertShown blocks repeats until RestoreChat resets
    // it. It comes before the translation step, so a line that is still waiting for its
    // translation raises it too.
    if (command == 39 && minimized && !alertShown) {
        PaintMinimizedPicture(true);
        alertShown = 1;
    }
    // The member text is a status digit followed by the name: "2Abc" gives kind 2 and the name
    // "Abc". An empty text gives kind 0 and an empty name, and the player's own name overrides the
    // digit with 4.
    int32_t kind = member.empty() ? 0 : member.front() - u'0';
    const std::u16string_view name = member.empty() ? member : member.substr(1);
    if (name == ownName) {
        kind = 4;
    }
    const std::u16string format = ChatString(command + 20);
    // Without its wording the line still shows who said what.
    const ChatLine line = FormatChatLine(format.empty() ? u"%1: %2" : format, name, message);
    // A line accepted for translation is not logged now; DeliverTranslatedLine adds it later. If
    // the setting is off, the language is refused or QueueLine returns -1, the original is logged
    // below, tagged with its language so that a click can translate it.
    if (g_TranslationAutomatic[0] && Translation::SetTargetLanguage(language) &&
        Translation::QueueLine(name, message, DeliverTranslatedLine, log, 0) != -1) {
        return;
    }
    AddMessage(line.text, kind, line.nameStart, line.nameEnd, language);
}

int32_t CChatGump::AddConference(std::u16string_view name, bool needsPassword) {
    // The last unit of the join command records the password need: a space when one is needed, "$"
    // when not. A name already listed only gets this unit replaced, so names stay unique and the
    // count is unchanged. The count includes entry 0, so the first conference added returns 2.
    const char16_t last = needsPassword ? u' ' : u'$';
    for (size_t i = 1; i < conferences.size(); ++i) {
        if (conferences[i].first == name) {
            std::u16string& command = conferences[i].second;
            if (!command.empty()) {
                command.back() = last;
            }
            return static_cast<int32_t>(conferences.size());
        }
    }
    std::u16string command = ChatString(65);
    command += u'"';
    command += name;
    command += u'"';
    command += last;
    conferences.emplace_back(std::u16string(name), std::move(command));
    return static_cast<int32_t>(conferences.size());
}

// Stopping at the first match is enough because AddConference never lists a name twice. Erasing
// ends the loop at once, and an unknown name changes nothing.
void CChatGump::RemoveConference(std::u16string_view name) {
    for (size_t i = 1; i < conferences.size(); ++i) {
        if (conferences[i].first == name) {
            conferences.erase(conferences.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// "1Abc" lists Abc in the moderator colour. Statuses other than 1, 2 and 3 give the plain name
// colour, and the player's own name gets no colour of its own here, unlike in messages.
void CChatGump::UpdateMember(std::u16string_view statusAndName) {
    if (statusAndName.empty()) {
        return;
    }
    const char16_t status = statusAndName.front();
    const std::u16string_view name = statusAndName.substr(1);
    const int32_t colour = status == u'1' || status == u'3' ? g_ChatColorOpsName
                           : status == u'2'                 ? g_ChatColorMutedName
                                                            : g_ChatColorName;
    members->UpdateLine(name, colour, colour, -1, -1, "");
}

void CChatGump::RemoveMember(std::u16string_view name) {
    members->RemoveLine(name);
}

// Also puts the header line back to the text it had at construction, since an empty member list
// goes with being in no conference.
void CChatGump::ClearMembers() {
    members->Clear();
    conferenceLine->Clear();
    conferenceLine->AddLine(ChatString(1), g_ChatColorMenuOption, 0, -1, -1, "");
}

void CChatGump::Joined(std::u16string_view name) {
    conferenceLine->Clear();
    conferenceLine->AddLine(name, g_ChatColorMenuOption, 0, -1, -1, "");
    const std::u16string text = FormatJoinLine(ChatString(95), name);
    AddLogLine(text, g_ChatColorSystemMessage, g_ChatColorSystemMessage, -1, -1, "");
}

// The alert art is drawn transparently over what the frame already holds, so the plain picture
// must be there first and must be painted again to remove the alert.
void CChatGump::PaintMinimizedPicture(bool alert) {
    if (!alert) {
        PaintMinimizedArt(frames[1], kChatMinimizedArt);
        return;
    }
    GumpFrame& frame = frames[1];
    if (frame.HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(kChatAlertArt), 0, 0,
                 PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    }
}

// Closes open menus before folding. The pointers are not reset here: OnListPopupClosed does that
// while a popup is being destroyed.
void CChatGump::MinimizeChat() {
    if (conferencePopup) {
        delete conferencePopup;
    }
    if (commandPopup) {
        delete commandPopup;
    }
    Minimize();
}

void CChatGump::RestoreChat() {
    Restore();
    alertShown = 0;
    PaintMinimizedPicture(false);
}

// The keyboard focus goes to the window, not to the pane; OnKey passes the keys on to the input.
// The caret moves behind the last unit, so typing continues a command that was just put there.
void CChatGump::FocusInput() {
    SetKeyboardFocus(this);
    input->caret = static_cast<int32_t>(input->GetEditText().size());
    input->Redraw();
}

void CChatGump::PutCommand(std::u16string_view command) {
    input->SetEditText(command);
}

void CChatGump::OnKey(uint32_t key) {
    input->OnKey(key);
}

// Each id works as a switch: an open menu is closed, a closed one is built from the list as it
// stands now. Here A is the arrow's height, not its width as in Layout, so the menu opens just
// below the header line.
void CChatGump::OnButton(int32_t id) {
    const int32_t H = GumpArtSize(kEdgeArt).h, A = GumpArtSize(kArrowArt).h;
    if (id == 0) {
        if (conferencePopup) {
            delete conferencePopup;
            return;
        }
        const std::vector<ChatListItem> items = ListItems(conferences);
        conferencePopup = new CChatListPopup(this, items, g_ChatColorConferenceMenuBackground);
        conferencePopup->x = 0;
        conferencePopup->y = H + A;
    } else if (id == 1) {
        if (commandPopup) {
            delete commandPopup;
            return;
        }
        const std::vector<ChatListItem> items = ListItems(commands);
        commandPopup = new CChatListPopup(this, items, g_ChatColorCommandMenuBackground);
        commandPopup->x = GetMinWidth();
        commandPopup->y = H + A;
    }
}

void CChatGump::OnChildEvent(std::u16string_view event, CGump* sender) {
    bool opensDialog = false;
    if (conferencePopup && sender == conferencePopup) {
        for (size_t i = 0; i < conferences.size(); ++i) {
            if (conferences[i].first != event) {
                continue;
            }
            if (i == 0) {
                opensDialog = true;
                new CChatWindowGump(this, -1, ChatString(18), ChatString(19), ChatString(20));
            } else {
                PutCommand(conferences[i].second);
            }
            break;
        }
        // Deleted only after the search, when neither the event text nor the sender is needed any
        // more. A label that matched nothing closes the menu as well.
        delete conferencePopup;
    } else if (commandPopup && sender == commandPopup) {
        // Counts the commands before the chosen one that need a dialog, to pick its prompt. If
        // entries 0 and 1 both lack the "$", choosing entry 2 without one asks with
        // ChatString(98).
        int32_t asking = 0;
        for (size_t i = 0; i < commands.size(); ++i) {
            const std::u16string& command = commands[i].second;
            if (commands[i].first == event) {
                if (EndsWith(command, u'$')) {
                    PutCommand(command);
                } else {
                    opensDialog = true;
                    // The index travels in the dialog's kind as 2 * i + 1, so entry 2 becomes 5.
                    // The result is at least 1 and cannot be mistaken for the -1 of the new
                    // conference dialog.
                    new CChatWindowGump(this, 2 * static_cast<int32_t>(i) + 1,
                                        ChatString(96 + asking), u"", std::nullopt);
                }
                break;
            }
            if (!EndsWith(command, u'$')) {
                ++asking;
            }
        }
        delete commandPopup;
    } else if (sender == members) {
        // On an empty input a member click starts the first menu command, entry 68, with the name
        // and a space; otherwise the name is added to what was typed.
        if (input->GetEditText().empty()) {
            input->AppendEditText(ChatString(68) + std::u16string(event) + u" ");
        } else {
            input->AppendEditText(event);
        }
    }
    // A prompt dialog that just opened keeps the keys for its entry.
    if (GetChatGump() == this && !opensDialog) {
        FocusInput();
    }
}

// Sends the typed line by its matched command and adds nothing to the log itself. A submit from
// another child is accepted without sending.
bool CChatGump::OnChildSubmit(std::u16string_view text, CGump* sender) {
    if (sender != input) {
        return true;
    }
    const ChatCommand command = MatchChatCommand(text);
    SendChatText(command.code, command.text);
    return true;
}

// A pane reports its new offset and the matching bar follows; OnChildScroll is the opposite way.
// The bars are created after the panes, so the null tests cover a report made during construction.
void CChatGump::OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId) {
    if (childId == 2 && logScrollBar) {
        logScrollBar->SetPosition(offset, maxOffset);
    } else if (childId == 4 && memberScrollBar) {
        memberScrollBar->SetPosition(offset, maxOffset);
    }
}

void CChatGump::OnChildScroll(int32_t position, int32_t range, CGump* sender) {
    if (sender == logScrollBar) {
        log->SetScrollPosition(position, range);
    } else if (sender == memberScrollBar) {
        members->SetScrollPosition(position, range);
    }
}

void CChatGump::OnChildScrollLine(int32_t down, CGump* sender) {
    if (sender == logScrollBar) {
        log->ScrollLine(down != 0);
    } else if (sender == memberScrollBar) {
        members->ScrollLine(down != 0);
    }
}

void CChatGump::OnDialogDone(CGump* dialog, std::u16string_view first,
                             const std::u16string_view* second) {
    const int32_t kind = static_cast<CChatWindowGump*>(dialog)->kind;
    if (kind == -1) {
        std::u16string text(first);
        // The password follows the name in braces, as in "Abc{xyz}"; with a null or empty second
        // text the name goes alone.
        if (second && !second->empty()) {
            text += u'{';
            text += *second;
            text += u'}';
        }
        SendChatText(u'c', text);
    } else {
        // Undoes the coding from OnChildEvent: kind 5 gives (5 - 1) / 2 = 2. The completed command
        // is put into the input. Entry 0, kind 1, ends in a space so that more text can follow,
        // the others in "$".
        const auto index = static_cast<size_t>((kind - 1) / 2);
        if (index < commands.size()) {
            std::u16string command = commands[index].second;
            command += first;
            command += kind == 1 ? u' ' : u'$';
            input->SetEditText(command);
        }
    }
    FocusInput();
}

bool CChatGump::HitTest(int32_t px, int32_t py) {
    if (minimized) {
        // Only painted pixels of the picture count, so the mouse passes through its transparent
        // parts.
        return frames[1].PixelAt(px, py) != 0;
    }
    return CControlGump::HitTest(px, py);
}

CGump* CChatGump::ChildAt(int32_t px, int32_t py, CGump* excluded) {
    if (minimized) {
        return HitTest(px, py) ? this : nullptr;
    }
    return CControlGump::ChildAt(px, py, excluded);
}

void CChatGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    if (minimized) {
        DrawMinimizedPicture(*this, clip);
        return;
    }
    CControlGump::Draw(clip);
}

void CChatGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    if (!minimized) {
        return;
    }
    const uint32_t now = platform::GetTickCount();
    // A second press within the double-click time, without a move in between, makes the count 2;
    // anything else starts over at 1. The unsigned difference stays right when the tick counter
    // wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (clickCount == 1 && !moved && now - firstClickTick <= platform::GetDoubleClickTime()) {
        clickCount = 2;
    } else {
        clickCount = 1;
        firstClickTick = now;
        moved = false;
    }
    dragging = true;
    dragAnchorX = px;
    dragAnchorY = py;
    SetCapturedGump(this);
}

void CChatGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!minimized || !dragging) {
        return;
    }
    const int32_t dx = px - dragAnchorX, dy = py - dragAnchorY;
    // Small movements are ignored only within the double-click time; after that even one pixel
    // drags the picture. Once moved is set, the tolerance no longer applies until the next first
    // press.
    if (!moved && std::abs(dx) <= kDragSlop && std::abs(dy) <= kDragSlop &&
        platform::GetTickCount() - firstClickTick <= platform::GetDoubleClickTime()) {
        return;
    }
    moved = true;
    MoveBy(dx, dy, true);
}

// Ends clicks by time alone, without mouse movement: a picture held too long counts as moved, and
// a released single click is forgotten.
void CChatGump::OnHover() {
    if (minimized && clickCount == 1 && dragging &&
        platform::GetTickCount() - firstClickTick > platform::GetDoubleClickTime()) {
        moved = true;
    }
    if (!dragging && clickCount == 1 &&
        platform::GetTickCount() - firstClickTick > platform::GetDoubleClickTime()) {
        clickCount = 0;
    }
}

void CChatGump::OnLButtonUp(int32_t px, int32_t py) {
    ClearCapturedGumpIf(this);
    if (minimized) {
        dragging = false;
        // The window unfolds on the second release rather than the second press, so dragging
        // during the second click still moves the picture.
        if (clickCount == 2 && !moved) {
            clickCount = 0;
            RestoreChat();
        }
        return;
    }
    const int32_t lx = px, ly = py;
    const int32_t A = GumpArtSize(kArrowArt).w;
    auto inside = [&](const CGump* g, int32_t w) {
        return lx >= g->x && lx < g->x + w && ly >= g->y && ly < g->y + g->height;
    };
    // A part of each header line next to its arrow, 10 pixels narrower than the arrow is wide,
    // opens the same menu as the arrow.
    if (inside(conferenceLine, A - 10)) {
        OnButton(0);
    } else if (inside(commandLine, A - 10)) {
        OnButton(1);
    } else {
        FocusInput();
    }
    // Translation on click serves the case where automatic translation is off. Lines with an empty
    // tag, such as system lines, are left alone. The name is passed empty because the line's text
    // already contains it.
    if (GetChatGump() != this || g_TranslationAutomatic[0]) {
        return;
    }
    if (const PaneLine* line = log->LineAtMouse(); line && !line->tag.empty()) {
        if (Translation::SetTargetLanguage(line->tag)) {
            Translation::QueueLine(u"", line->text, DeliverTranslatedLine, log, 0);
        }
    }
}

void OpenChatGump(std::u16string_view ownName) {
    if (CChatGump* open = GetChatGump()) {
        // The old window goes first, so its destructor clears g_chat before the new constructor
        // sets it.
        delete open;
    }
    const DesktopChatPlace place = GetDesktopChatPlace();
    if (place.x == -1) {
        new CChatGump(0, 0, 640, 480, ownName);
        return;
    }
    auto* chat = new CChatGump(place.x, place.y, place.width, place.height, ownName);
    if (place.minimized) {
        chat->MinimizeChat();
    }
}
