// Name labels: the name of an object over it, shown as an object handle while Ctrl and Shift
// are held.
#pragma once

#include "gump/core/gump.h"

class CNameLabelGump : public CGump {
public:
    // A 142 x 20 label for the object.
    explicit CNameLabelGump(CItem* object);
    ~CNameLabelGump() override;
    bool IsNameLabelGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    void PlaceOverObject();

    uint32_t labelledSerial = 0;
};
