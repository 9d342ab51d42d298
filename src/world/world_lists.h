// The world lists of placed objects: the light-source and animated-item lists kept beside the
// world list.
#pragma once

// Builds both lists again from the world list, after tile data changed which graphics are
// light sources or animated.
void RebuildLightAndAnimatedLists();
