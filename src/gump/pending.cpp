// Least forms of gump-framework classes whose own Parts are not built yet: the tooltip and the
// server-described gump.
#include <algorithm>

#include "gump/generic_gump.h"
#include "gump/tooltip_gump.h"

// A tooltip is a plain box sized by its text.
TooltipGump::TooltipGump(const CWString& text) {
    debugName = "tooltip gump";
    width = static_cast<int32_t>(std::min<size_t>(text.Length(), 60)) * 7 + 8;
    height = 20;
    Link(nullptr);
}

// No layout is parsed yet, so there is no control state to send.
void CGenericGump::SendReply(int32_t) {}

#include "gump/drag_gump.h"

// No drag window exists yet.
void DestroyDragGump() {}

#include "gump/desktop.h"

// No desktop file is written or read yet, and there is no buff icon bar.
void SaveDesktop() {}
bool IsReopenQueuePending() {
    return false;
}
void PumpReopenQueue() {}
void OpenBuffIconsGump() {}
