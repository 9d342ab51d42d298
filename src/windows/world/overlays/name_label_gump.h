// Name labels: the name of an object over it, shown as an object handle while Ctrl and Shift
// are held.
#pragma once

#include <string>
#include <string_view>

#include "gump/core/gump.h"

class CNameLabelGump : public CGump {
public:
    // A 142 x 20 label for the object.
    explicit CNameLabelGump(CItem* object);
    ~CNameLabelGump() override;
    bool IsNameLabelGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    void PlaceOverObject();
    // The label shows the name.
    void SetName(std::string_view text);

    uint32_t labelledSerial = 0;
    std::string name;
};
