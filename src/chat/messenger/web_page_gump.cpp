/*
 * Asks for pages on the messenger link and shows them in a single view. Requests and display are
 * separate: FollowMessengerLink, the back button and OpenWebPageGump only send an address, and the
 * text is shown when ShowWebPage is called with it. The history is a function-level static, so it
 * outlives the view and is still there when a new one opens.
 */
#include "chat/messenger/web_page_gump.h"

#include "app/settings/config_values.h"
#include "app/text/wide_text.h"
#include "chat/messenger/gm_chat_link.h"
#include "gump/controls/button_gump.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/remembered_places.h"
#include "gump/html/html_gump.h"
#include "net/transport/connections.h"

namespace {

CWebPageGump* g_webPage = nullptr;

constexpr const char16_t* kLoadingPage =
    u"<TITLE>LOADING</TITLE><BODY>Loading page, please wait...</BODY>";

void AskForPage(std::u16string_view url) {
    SendGMChatLine(1, url);
}

}  // namespace

std::u16string MessengerDefaultPage() {
    if (g_HelpPageServer.empty())
        return {};
    return u"http://" + AsciiToWide(g_HelpPageServer) + u"/default.htm";
}

MessengerPageHistory& GetMessengerPageHistory() {
    static MessengerPageHistory history;
    return history;
}

void FollowMessengerLink(std::u16string_view url) {
    MessengerPageHistory& history = GetMessengerPageHistory();
    history.urls[history.count % MessengerPageHistory::kSize].assign(url);
    // Taken before the count rises, so it names the page before the new one: with count 1 the link
    // goes in slot 1, index becomes 0 and count 2.
    history.index = history.count - 1;
    ++history.count;
    AskForPage(url);
}

CWebPageGump* GetWebPageGump() {
    return g_webPage;
}

CWebPageGump::CWebPageGump(int32_t px, int32_t py, int32_t w, int32_t h) : CMessengerGump(0) {
    debugName = "web page gump";
    g_webPage = this;
    titleCentred = true;
    bodyField = new CHtmlGump(this, 0, 0, 0, true);
    AddButton(kMessengerClose, 0);
    AddButton(kMessengerResize, 0);
    AddButton(kMessengerBack, 5);
    minWidth = 320;
    minHeight = 160;
    MessengerPageHistory& history = GetMessengerPageHistory();
    // Only the first view seeds the history; later ones carry on with what is there.
    if (history.count == 0) {
        history.urls[0] = MessengerDefaultPage();
        history.index = 0;
        history.count = 1;
    }
    bodyField->SetText(kLoadingPage, 1);
    title = bodyField->document ? Field(bodyField->document->title) : std::u16string();
    Open(px, py, w, h);
}

CWebPageGump::~CWebPageGump() {
    if (g_webPage == this)
        g_webPage = nullptr;
    // The link is told of the closing only while the player is in the world.
    if (IsInWorld())
        SendGMChatText(0, "leaving");
}

void CWebPageGump::SetPage(std::u16string_view html) {
    bodyField->SetText(html, 1);
    title = bodyField->document ? Field(bodyField->document->title) : std::u16string();
    // Values below 1 keep the current size, so this only lays the window out again for the new
    // page and title.
    Relayout(-1, -1);
}

void CWebPageGump::OnButton(int32_t id) {
    MessengerPageHistory& history = GetMessengerPageHistory();
    // A negative index means there is nothing to go back to, and would also give a negative slot.
    if (id != kMessengerBack || history.index < 0)
        return;
    AskForPage(history.urls[history.index % MessengerPageHistory::kSize]);
    // As the service's history has always moved: down one from the newest, else up one.
    if (history.index == history.count - 1)
        --history.index;
    else
        ++history.index;
}

void CWebPageGump::UpdateButtons() {
    if (CButtonGump* back = buttons[kMessengerBack])
        back->disabled = GetMessengerPageHistory().index < 0 ? 1 : 0;
}

void ShowWebPage(std::u16string_view html) {
    if (g_webPage)
        g_webPage->SetPage(html);
}

void OpenWebPageGump() {
    if (g_webPage) {
        g_webPage->BringToFront(false);
        return;
    }
    const DesktopWindowPlace p =
        MessengerWindowPlace(MessengerWindow::WebPage, {120, 90, 400, 400, false});
    new CWebPageGump(p.x, p.y, p.width, p.height);
    const std::u16string page = MessengerDefaultPage();
    // Without a help server nothing is requested, and the loading text stays.
    if (!page.empty())
        AskForPage(page);
}
