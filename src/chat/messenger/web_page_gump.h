// CWebPageGump: the messenger's web page view, one at a time: a page of the client's HTML
// subset under its document's title, with a back button over the page history that the view
// and the links followed in it share. Pages are asked for on the messenger link.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chat/messenger/messenger_gump.h"

// The help web server's "/default.htm" the view opens with; empty while no help web server is
// set.
std::u16string MessengerDefaultPage();

// The 500 addresses the view went to: a ring, its count and the index the back button uses
// (-1 before the first).
struct MessengerPageHistory {
    static constexpr int32_t kSize = 500;
    std::u16string urls[kSize];
    int32_t count = 0;
    int32_t index = -1;
};
MessengerPageHistory& GetMessengerPageHistory();
// A messenger link followed in a page: kept in the history and asked for.
void FollowMessengerLink(std::u16string_view url);

class CWebPageGump : public CMessengerGump {
public:
    CWebPageGump(int32_t x, int32_t y, int32_t w, int32_t h);
    ~CWebPageGump() override;
    // The page's text; the title becomes its document's title.
    void SetPage(std::u16string_view html);
    void OnButton(int32_t id) override;
    void UpdateButtons() override;
};

CWebPageGump* GetWebPageGump();
// Shows the page in the open view ("/h" and "/f" lines); nothing when none is open.
void ShowWebPage(std::u16string_view html);
