// CAddressListGump: the messenger's address book as a list, one row per entry, with one
// selected entry.
#pragma once

#include <cstdint>

#include "chat/messenger/messenger_list_gump.h"

class CAddressListGump : public CMessengerListGump {
public:
    explicit CAddressListGump(CGump* parent);

    void SetRect(const Rect& rect);
    void Redraw() override;
    void PressEntry(int32_t index);

    int32_t selected = -1;

private:
    void Rebuild();
};
