// The gumps along the edges of the game area.
#pragma once

struct CGameAreaEdgeGump {
    // Places the edge gumps again after the game window changed size.
    static void LayoutAll();
};
