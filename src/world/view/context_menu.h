// Context menus of world objects: the request for an object's menu, the server's reply, and the
// popup window that shows its entries and sends the chosen tag back. At most one is open.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gump/core/frame_buffer.h"
#include "gump/core/gump.h"

inline constexpr uint16_t kMenuEntryDisabled = 0x01;
inline constexpr uint16_t kMenuEntrySecondary = 0x02;
inline constexpr uint16_t kMenuEntryColoured = 0x20;

struct ContextMenuEntry {
    uint32_t textId = 0;  // 3000000 + the server's offset
    uint16_t tag = 0;
    uint16_t colour = 0;
    uint16_t flags = 0;
    uint16_t extra1 = 0;
    uint16_t extra2 = 0;
};

// The popup: mode 1 hides the secondary entries behind a "more" button, mode 2 shows all.
class CContextMenuGump : public CGump {
public:
    CContextMenuGump(int32_t mode, uint32_t serial);
    ~CContextMenuGump() override;
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void OnMouseLeave() override;

    // The visible row under a local point, -1 for none.
    int32_t RowAt(int32_t px, int32_t py) const;

    int32_t mode = 1;
    std::vector<uint16_t> rowTags;
    uint32_t serial = 0;
    GumpFrame normalImage;
    GumpFrame highlightImage;
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    int32_t lineHeight = 0;
    int32_t highlightedRow = -1;

private:
    void ShowRow(int32_t row);
};

bool IsContextMenuOpen();
// Whether the screen point lies on the open menu.
bool ContextMenuHitTest(int32_t x, int32_t y);
void CloseContextMenu();
// Asks the server for the object's menu (login flag 3 or editing mode).
void RequestContextMenu(uint32_t serial);
// The reply (general information 0x14), from the field after the sub-command.
void HandleContextMenuPacket(std::span<const uint8_t> payload);
// The entries of the last reply.
std::span<const ContextMenuEntry> GetContextMenuEntries();
CContextMenuGump* GetContextMenu();
