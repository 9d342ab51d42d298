// The cache of house designs received from the server.
#pragma once

struct CHouseDesignCache {
    // Evicts designs until at most "HouseCacheSize" remain (below 1 counts as 1).
    static void Trim();
};
