// The world lists of placed objects: the light-source and animated-item lists kept beside the
// world list.
#pragma once

class CStaticItem;

// Head of the placed objects whose graphic animates, linked through animatedNext. An object
// leaves the list before it is destroyed.
extern CStaticItem* AnimatedTileList;

// Builds both lists again from the world list, after tile data changed which graphics are
// light sources or animated.
void RebuildLightAndAnimatedLists();
