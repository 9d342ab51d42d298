/*
 * Finds a chain of walkable cells with A* and feeds it to the walk queue one request at a time.
 * All state sits in g_path: FindPath creates nodes linked backwards by parent, LinkPathForward
 * adds the next links, and FollowPathStep moves current along them. Node pointers stay valid only
 * until FreePathNodes, which each new search calls first, so a search also ends the use of any
 * earlier path.
 */
#include "world/movement/pathfinder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <vector>

#include "world/movement/directions.h"
#include "world/movement/surfaces.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"

namespace {

// Orders the open heap: lowest f first, the newest first among equal f (the heap's top is its
// greatest element, so the comparison is the reverse).
struct OpenOrder {
    // Heap functions put the greatest element on top, so "less" here means "taken later". With
    // openF 7 and 5, the node with 7 compares less and the 5 is popped first.
    bool operator()(const CPathNode* a, const CPathNode* b) const {
        if (a->openF != b->openF)
            return a->openF > b->openF;
        return a->order < b->order;
    }
};

struct Pathfinder {
    // A deque keeps its elements in place when it grows at the end, which the raw pointers in the
    // map, the heap and the nodes themselves rely on.
    std::deque<CPathNode> nodes;
    std::unordered_map<uint64_t, CPathNode*> byPosition;
    // A node's place in the open order never changes once it is in: a heap keeps it.
    std::vector<CPathNode*> open;
    std::vector<CPathNode*> work;
    // Nodes taken from the heap by the last search. FreePathNodes leaves it alone, so the count
    // can still be read once the path is gone.
    int32_t counter = 0;
    bool active = false;
    CPathNode* current = nullptr;
};

Pathfinder g_path;

// Packs each coordinate into 20 bits, negative ones in two's complement: z -5 becomes 0xFFFFB.
// Since z is part of the key, two floors of the same cell are separate nodes.
uint64_t Key(int32_t x, int32_t y, int32_t z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x) & 0xFFFFF) << 40) |
           (static_cast<uint64_t>(static_cast<uint32_t>(y) & 0xFFFFF) << 20) |
           (static_cast<uint64_t>(static_cast<uint32_t>(z) & 0xFFFFF));
}

float Distance(int32_t x, int32_t y, int32_t z, int32_t gx, int32_t gy, int32_t gz) {
    const float dx = static_cast<float>(x - gx);
    const float dy = static_cast<float>(y - gy);
    const float dz = static_cast<float>(z - gz);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Links fill from the front without gaps, so readers may stop at the first null. A node is
// expanded once and gains at most one link per direction, so eight slots are enough.
void AddNeighbour(CPathNode* node, CPathNode* neighbour) {
    for (CPathNode*& link : node->neighbours) {
        if (!link) {
            link = neighbour;
            return;
        }
    }
}

// Pushes an improved g through the nodes reached from `node`.
void Propagate(CPathNode* node) {
    // Only a strictly smaller g is accepted. That makes the propagation end even though neighbours
    // can link back to each other. openF stays as it was, because changing it inside the heap
    // would break the heap's order.
    auto relax = [](CPathNode* from, CPathNode* to, float g) {
        if (!(g < to->g))
            return false;
        to->parent = from;
        to->g = g;
        to->f = to->g + to->h;
        return true;
    };
    for (CPathNode* m : node->neighbours) {
        if (!m)
            break;
        if (relax(node, m, std::trunc(node->g) + 1))
            g_path.work.push_back(m);
    }
    // A work stack replaces recursion. If a node drops from g 7 to 5, a neighbour at 8 becomes 6
    // and is pushed so that its own neighbours are tried in turn.
    while (!g_path.work.empty()) {
        CPathNode* r = g_path.work.back();
        g_path.work.pop_back();
        for (CPathNode* s : r->neighbours) {
            if (!s)
                break;
            if (relax(r, s, r->g + 1))
                g_path.work.push_back(s);
        }
    }
}

// The cells that can be entered from the node in each direction, with their heights; a
// diagonal also needs both side cells, which are the straight steps of the same node.
void ExpandNode(const CPathNode* node, std::array<bool, 8>& ok, std::array<int32_t, 8>& z) {
    // Straight directions come first because the diagonal loop reads their results.
    for (int32_t d = 0; d < 8; d += 2) {
        const DirectionOffset s = DirectionStep(d);
        ok[static_cast<size_t>(d)] =
            CanWalkTo(node->x + s.dx, node->y + s.dy, node->z, d, z[static_cast<size_t>(d)]);
    }
    for (int32_t d = 1; d < 8; d += 2) {
        const DirectionOffset s = DirectionStep(d);
        // Direction 1 needs 0 and 2; direction 7 needs 6 and, through the mask, 0. CanWalkTo is
        // skipped when a side is blocked, so a height may be read only where ok is true.
        ok[static_cast<size_t>(d)] =
            ok[static_cast<size_t>(d - 1)] && ok[static_cast<size_t>((d + 1) & 7)] &&
            CanWalkTo(node->x + s.dx, node->y + s.dy, node->z, d, z[static_cast<size_t>(d)]);
    }
}

CPathNode* NewNode(int32_t x, int32_t y, int32_t z, float g, float h, CPathNode* parent) {
    CPathNode* node = &g_path.nodes.emplace_back();
    node->x = x;
    node->y = y;
    node->z = z;
    node->g = g;
    node->h = h;
    node->f = g + h;
    node->openF = node->f;
    node->parent = parent;
    // The size after insertion gives the start node 1 and each later node a higher number, which
    // settles ties in favour of the newest.
    node->order = static_cast<uint32_t>(g_path.nodes.size());
    g_path.byPosition[Key(x, y, z)] = node;
    g_path.open.push_back(node);
    std::push_heap(g_path.open.begin(), g_path.open.end(), OpenOrder{});
    return node;
}

}  // namespace

void InitPathfinder() {
    FreePathNodes();
    g_path.active = false;
    g_path.current = nullptr;
}

void ShutdownPathfinder() {
    FreePathNodes();
    g_path.work = {};
    g_path.active = false;
}

// The heap, the map, the work stack and current all point into nodes, so they are emptied
// together. The active flag is left to the callers.
void FreePathNodes() {
    g_path.open.clear();
    g_path.byPosition.clear();
    g_path.nodes.clear();
    g_path.work.clear();
    g_path.current = nullptr;
}

int32_t GetPathNodeCount() {
    return g_path.counter;
}

CPathNode* FindPath(int32_t sx, int32_t sy, int32_t sz, int32_t gx, int32_t gy, int32_t gz,
                    int32_t budget, int32_t radius) {
    FreePathNodes();
    g_path.counter = 0;
    const ScopedSurfaceCache cache;
    g_path.byPosition.reserve(2048);
    NewNode(sx, sy, sz, 0, Distance(sx, sy, sz, gx, gy, gz), nullptr);
    while (!g_path.open.empty()) {
        std::pop_heap(g_path.open.begin(), g_path.open.end(), OpenOrder{});
        CPathNode* node = g_path.open.back();
        g_path.open.pop_back();
        node->closed = true;
        // The check precedes the goal test: with a budget of 500, the 501st node ends the search
        // even if it is the goal.
        if (++g_path.counter > budget || g_path.counter > kPathNodeLimit)
            return nullptr;
        // Distance is taken per axis, so radius 1 accepts the goal cell and the eight around it.
        if (std::abs(gx - node->x) <= radius && std::abs(gy - node->y) <= radius &&
            std::abs(gz - node->z) <= 8)
            return node;
        const float g = std::trunc(node->g) + 1;
        std::array<bool, 8> ok;
        std::array<int32_t, 8> heights;
        ExpandNode(node, ok, heights);
        for (int32_t d = 0; d < 8; ++d) {
            if (!ok[static_cast<size_t>(d)])
                continue;
            const int32_t x = node->x + DirectionStep(d).dx;
            const int32_t y = node->y + DirectionStep(d).dy;
            const int32_t z = heights[static_cast<size_t>(d)];
            auto found = g_path.byPosition.find(Key(x, y, z));
            if (found == g_path.byPosition.end()) {
                // The new node is also linked as a neighbour, so a later improvement of this node
                // can reach it.
                AddNeighbour(node, NewNode(x, y, z, g, Distance(x, y, z, gx, gy, gz), node));
                continue;
            }
            CPathNode* other = found->second;
            AddNeighbour(node, other);
            if (!(g < other->g))
                continue;
            // An open node keeps its place in the open order; a closed one passes the
            // improvement on.
            other->g = g;
            other->f = g + other->h;
            other->parent = node;
            if (other->closed)
                Propagate(other);
        }
    }
    return nullptr;
}

// The goal's own next stays null, which is how FollowPathStep recognises the end. For A, B, C it
// sets B's next to C, then A's next to B.
void LinkPathForward(CPathNode* goal) {
    for (CPathNode* n = goal; n && n->parent; n = n->parent)
        n->parent->next = n;
}

bool StartPath(int32_t sx, int32_t sy, int32_t sz, int32_t gx, int32_t gy, int32_t gz,
               int32_t budget, int32_t radius) {
    CPathNode* goal = FindPath(sx, sy, sz, gx, gy, gz, budget, radius);
    if (!goal) {
        g_path.active = false;
        return false;
    }
    g_path.active = true;
    LinkPathForward(goal);
    CPathNode* start = goal;
    while (start->parent)
        start = start->parent;
    g_path.current = start;
    // The follower compares each step with the direction stored in the current node, so the start
    // node takes the player's facing.
    start->direction = g_Player ? (g_Player->direction & 7) : 0;
    return true;
}

void CancelPath() {
    FreePathNodes();
    g_path.active = false;
}

bool IsFollowingPath() {
    return g_path.active;
}

void FollowPathStep() {
    // Three queued steps are enough; the path waits until the queue has drained below that.
    if (!g_path.active || GetWalkQueue().length >= 3)
        return;
    CPathNode* c = g_path.current;
    if (!c || !c->next) {
        CancelPath();
        return;
    }
    CPathNode* n = c->next;
    const int32_t d = DirectionOfOffset(n->x - c->x, n->y - c->y);
    if (d < 0)
        return;
    // A change of direction takes two requests. Facing 0 with a step towards 2, the first call
    // stores 2 and leaves current in place; the next finds them equal and advances. The direction
    // is then stored in the new node, so a straight run advances on each call.
    if (d == c->direction) {
        g_path.current = n;
        c = n;
    }
    c->direction = d;
    // Converts the world direction to a screen direction, the reverse of ScreenToWorldDirection: 7
    // becomes 0.
    RequestWalk((d + 1) & 7, -1, true);
}

void ShowPathfindingTo(int32_t x, int32_t y, int32_t z) {
    const PredictedPosition from = GetPredictedPosition();
    // The search starts from the predicted position and stops within one cell of the target. The
    // text appears only when a path was found.
    if (!StartPath(from.x, from.y, from.z, x, y, z, 500, 1) || !g_Player)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "Pathfinding to %d, %d, %d.", x, y, z);
    g_Player->ShowOverheadText(text, 0, 0, nullptr, false);
}
