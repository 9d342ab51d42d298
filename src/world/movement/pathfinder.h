// The pathfinder: an A* search over the cells with the walkability test of walking, and the
// follower that the game tick runs to turn the found chain of cells into walk requests. The open
// and closed sets are indexed by position so that a look-up never walks a list; the open order
// keeps the newest node first among equal costs.
#pragma once

#include <array>
#include <cstdint>

struct CPathNode {
    float f = 0;
    float h = 0;
    float g = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t direction = 0;
    CPathNode* parent = nullptr;
    CPathNode* next = nullptr;
    std::array<CPathNode*, 8> neighbours{};
    bool closed = false;
    // The open set's order: f when the node was made (a later improvement leaves the node in
    // its place), then the newest first among equal values.
    float openF = 0;
    uint32_t order = 0;
};

inline constexpr int32_t kPathNodeLimit = 5000;

void InitPathfinder();
// Releases the nodes and the work stack (the exit list).
void ShutdownPathfinder();

// Searches from the start to within radius of the goal in x and y and within 8 in z; the goal
// node, or null when the open set ran out or the node budget (at most 5000) was used up. The
// nodes live until FreePathNodes or the next search.
CPathNode* FindPath(int32_t startX, int32_t startY, int32_t startZ, int32_t goalX, int32_t goalY,
                    int32_t goalZ, int32_t budget, int32_t radius);
void LinkPathForward(CPathNode* goal);
void FreePathNodes();
// The number of nodes the last search took from its open set.
int32_t GetPathNodeCount();

// Searches and, on success, makes the player follow the path; false when there is none.
bool StartPath(int32_t startX, int32_t startY, int32_t startZ, int32_t goalX, int32_t goalY,
               int32_t goalZ, int32_t budget, int32_t radius);
// Stops the path being followed and releases its nodes.
void CancelPath();
bool IsFollowingPath();
// One step along the current path, from the game tick (every 75 ms).
void FollowPathStep();
// The server asks for a walk to a cell (packet 0x38).
void ShowPathfindingTo(int32_t x, int32_t y, int32_t z);
