// The rows of the messenger's lists: a message (sender, subject, date), a group header, and an
// address. Each row holds read-only text cells, draws them inverted when highlighted, passes
// presses on to its list's window and then acts on its list.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/controls/control_gump.h"

class CHtmlGump;
class CMailboxListGump;
class CAddressListGump;

inline constexpr uint32_t kMailCellFlags = 439;
inline constexpr uint32_t kMailCellUnreadFlags = 4535;

class CMessengerRowGump : public CControlGump {
public:
    CMessengerRowGump(CGump* list, int32_t index);

    bool HitTest(int32_t x, int32_t y) override;

    int32_t index = 0;
    bool highlighted = false;

protected:
    // A cell at (x, 0) of width w (at least 1) showing the text.
    CHtmlGump* AddCell(std::u16string_view text, uint32_t flags, int32_t x, int32_t w);
    void Highlight();
    // The press as the list's window sees it.
    void PassPressToWindow(int32_t x, int32_t y);
};

class CMessageRowGump : public CMessengerRowGump {
public:
    CMessageRowGump(CMailboxListGump* list, int32_t index, const Rect& rect,
                    std::u16string_view sender, std::u16string_view subject,
                    std::u16string_view date, bool unread, bool highlighted);
    void OnLButtonDown(int32_t x, int32_t y) override;
};

class CMessageGroupRowGump : public CMessengerRowGump {
public:
    CMessageGroupRowGump(CMailboxListGump* list, int32_t firstIndex, const Rect& rect,
                         std::u16string_view text, bool unread);
    void OnLButtonDown(int32_t x, int32_t y) override;
};

class CAddressRowGump : public CMessengerRowGump {
public:
    CAddressRowGump(CAddressListGump* list, int32_t index, const Rect& rect,
                    std::u16string_view text, bool highlighted);
    void OnLButtonDown(int32_t x, int32_t y) override;
};
