// Container windows: the contents of a container item drawn over its gump art.
#pragma once

#include "gump/core/gump.h"

class CContainerGump : public CGump {
public:
    CContainerGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames, int32_t width,
                   int32_t height, int32_t gumpId, int32_t flag);
    bool IsContainerGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    // The item shown under a local point, or null.
    CItem* ItemAt(int32_t x, int32_t y);
    // Draws the contents again over the part of the client rectangle given.
    void DrawContents(int32_t left, int32_t top, int32_t right, int32_t bottom);

    int32_t gumpId = 0;
};
