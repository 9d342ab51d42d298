// The call page's menu as a staff player uses it: a right click on the page, the menu wheeled
// until the item shows, and a click on the item.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "chat/help/call_page_menu.h"
#include "chat/help/help_call.h"
#include "gump/dialogs/popup_menu.h"
#include "gump/html/html_gump.h"
#include "testkit/gump_harness.h"

namespace chattest {

inline void ChooseFromCallPageMenu(testkit::GumpHarness& harness, std::string_view text) {
    const auto entries = CallPageMenuEntries();
    int32_t item = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text == text) {
            item = static_cast<int32_t>(i);
        }
    }
    ASSERT_GE(item, 0) << text;
    CHtmlGump* page = GetCallPage();
    ASSERT_NE(page, nullptr);
    harness.RightDown(page->x + 5, page->y + 5);
    harness.RightUp(page->x + 5, page->y + 5);
    CPopupMenuGump* menu = GetPopupMenu();
    ASSERT_NE(menu, nullptr) << "the right click opens the menu";
    while (menu->scrollable && item >= menu->firstShown + menu->rows) {
        harness.Wheel(menu->x + 10, menu->y + 10, -120);
    }
    harness.Click(menu->x + 10, menu->y + menu->RowTop(item) + kListRowHeight / 2);
    EXPECT_EQ(GetPopupMenu(), nullptr) << "choosing closes the menu";
}

}  // namespace chattest
