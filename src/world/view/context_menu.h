// The context menu of world objects, as the input routing sees it.
#pragma once

#include <cstdint>

bool IsContextMenuOpen();
// Whether the screen point lies on the open menu.
bool ContextMenuHitTest(int32_t x, int32_t y);
void CloseContextMenu();
