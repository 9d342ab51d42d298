// CSmallDialogGump: what the front end's small dialogs share: a hit inside the frame, a press
// that raises the dialog and drags it from the pressed point, close-all leaving it.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CSmallDialogGump : public CGump {
public:
    ~CSmallDialogGump() override;

    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    bool UsesScreenOffset() const override { return true; }
    bool IsClosable() const override { return false; }

private:
    bool dragging_ = false;
};
