// Snapping bars into groups: the partner a dragged bar snaps to, joining on the release, leaving
// the group, and the group's extreme members.
#include <cstdlib>
#include <initializer_list>

#include "gump/core/gump_system.h"
#include "windows/character/bars/status_gump.h"

// Moves this bar against the first suitable neighbour in window order, which need not be the
// nearest. Only the position, the candidate and the side are set here; the links are made later by
// JoinCandidate.
void CStatusGump::SeekSnapPartner() {
    snapCandidate = nullptr;
    snapSide = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g == this || !g->IsStatusGump() || !g->visible || !g->minimized) {
            continue;
        }
        auto* other = static_cast<CStatusGump*>(g);
        const int32_t dx = x - other->x;
        const int32_t dy = y - other->y;
        // The corners must be less than one bar apart on both axes, which for bars of equal size
        // means that they overlap.
        if (std::abs(dx) >= minimizedWidth || std::abs(dy) >= minimizedHeight) {
            continue;
        }
        int32_t nx = 0, ny = 0;
        // The larger offset picks the axis and a tie goes to the vertical one. With dx 60 and dy
        // 10 the bar goes to the right of the other. If that side is taken, no other side of this
        // neighbour is tried and the search moves on.
        if (std::abs(dy) < std::abs(dx)) {
            if (dx >= 0 && !other->right) {
                // The side is where this bar lies as seen from the candidate: 1 right, 2 left, 4
                // below, 8 above. JoinCandidate switches on the same codes.
                snapSide = 1;
                nx = other->x + other->minimizedWidth;
                ny = other->y;
            } else if (dx < 0 && !other->left) {
                snapSide = 2;
                nx = other->x - minimizedWidth;
                ny = other->y;
            }
        } else if (dy >= 0 && !other->below) {
            snapSide = 4;
            nx = other->x;
            ny = other->y + other->minimizedHeight;
        } else if (dy < 0 && !other->above) {
            snapSide = 8;
            nx = other->x;
            ny = other->y - minimizedHeight;
        }
        if (snapSide == 0) {
            continue;
        }
        snapCandidate = other;
        x = nx;
        y = ny;
        return;
    }
}

// Links the bar to its candidate and to the bars it now touches through it, then enters it in the
// group's list. The position must already be the snapped one, because the extremes are compared by
// it.
void CStatusGump::JoinCandidate() {
    CStatusGump* c = snapCandidate;
    if (!c || c == this) {
        return;
    }
    // The neighbour across the new edge from one of the candidate's neighbours.
    auto across = [](CStatusGump* n, CStatusGump* CStatusGump::*side) {
        return n ? n->*side : nullptr;
    };
    switch (snapSide) {
        case 1:
            c->right = this;
            left = c;
            // The bar above this one is the right neighbour of the candidate's upper neighbour.
            // Missing neighbours give null, so in a two by two block the fourth bar finds both
            // bars it touches.
            above = across(c->above, &CStatusGump::right);
            below = across(c->below, &CStatusGump::right);
            break;
        case 2:
            c->left = this;
            right = c;
            above = across(c->above, &CStatusGump::left);
            below = across(c->below, &CStatusGump::left);
            break;
        case 4:
            c->below = this;
            above = c;
            left = across(c->left, &CStatusGump::below);
            right = across(c->right, &CStatusGump::below);
            break;
        case 8:
            c->above = this;
            below = c;
            left = across(c->left, &CStatusGump::above);
            right = across(c->right, &CStatusGump::above);
            break;
        default:
            return;
    }
    // Links must hold in both directions, since leaving a group clears a neighbour's link through
    // its own side. The candidate's link is simply written again with the same value.
    if (above) {
        above->below = this;
    }
    if (below) {
        below->above = this;
    }
    if (left) {
        left->right = this;
    }
    if (right) {
        right->left = this;
    }
    // A group is a singly linked list; each member points to the head, and the head alone keeps
    // the extremes. Adding at the end leaves the head as it is.
    if (CStatusGump* head = c->groupHead) {
        CStatusGump* last = head;
        while (last->nextInGroup) {
            last = last->nextInGroup;
        }
        last->nextInGroup = this;
        groupHead = head;
        nextInGroup = nullptr;
        // The comparison is strict, so a bar level with the current extreme does not replace it.
        if (x < head->leftmost->x) {
            head->leftmost = this;
        }
        if (x > head->rightmost->x) {
            head->rightmost = this;
        }
        if (y < head->topmost->y) {
            head->topmost = this;
        }
        if (y > head->bottommost->y) {
            head->bottommost = this;
        }
        return;
    }
    // The candidate was alone, so it becomes the head of a new group of two and works out the
    // extremes from scratch.
    c->groupHead = groupHead = c;
    c->nextInGroup = this;
    nextInGroup = nullptr;
    c->RecomputeExtremes();
}

// Must be called on the head, because the walk starts at this bar and bars earlier in the list
// would be missed.
void CStatusGump::RecomputeExtremes() {
    leftmost = rightmost = topmost = bottommost = this;
    for (CStatusGump* g = this; g; g = g->nextInGroup) {
        if (g->x < leftmost->x) {
            leftmost = g;
        }
        if (g->x > rightmost->x) {
            rightmost = g;
        }
        if (g->y < topmost->y) {
            topmost = g;
        }
        if (g->y > bottommost->y) {
            bottommost = g;
        }
    }
}

// Takes the bar out of the list first and out of the neighbour links second. Its own pointers are
// cleared last, because both steps still read them.
void CStatusGump::LeaveGroup() {
    if (CStatusGump* head = groupHead) {
        CStatusGump* newHead = head;
        if (head == this) {
            // The next member inherits the group, and the remaining members must be pointed at it
            // before this bar goes. With no next member nothing remains to repair.
            newHead = nextInGroup;
            for (CStatusGump* g = newHead; g; g = g->nextInGroup) {
                g->groupHead = newHead;
            }
        } else {
            for (CStatusGump* g = head; g; g = g->nextInGroup) {
                if (g->nextInGroup == this) {
                    g->nextInGroup = nextInGroup;
                    break;
                }
            }
        }
        if (newHead && newHead->nextInGroup) {
            // The departed bar may have been an extreme, so all four are worked out again.
            newHead->RecomputeExtremes();
        } else if (newHead) {
            // A group of one is no group.
            newHead->groupHead = nullptr;
            newHead->left = newHead->right = newHead->above = newHead->below = nullptr;
            newHead->leftmost = newHead->rightmost = newHead->topmost = newHead->bottommost =
                nullptr;
        }
        // The extremes of the old head went with the headship.
        if (head == this) {
            leftmost = rightmost = topmost = bottommost = nullptr;
        }
    }
    // The link back is checked first: the neighbour may have been reset just above, or may point
    // to another bar by now.
    if (left && left->right == this) {
        left->right = nullptr;
    }
    if (right && right->left == this) {
        right->left = nullptr;
    }
    if (above && above->below == this) {
        above->below = nullptr;
    }
    if (below && below->above == this) {
        below->above = nullptr;
    }
    // The bar ends up with no links at all, ready to join another group.
    groupHead = nextInGroup = nullptr;
    left = right = above = below = nullptr;
    leftmost = rightmost = topmost = bottommost = nullptr;
}

bool CStatusGump::GetSnappedGroupExtremes(GroupExtremes& out) const {
    const CStatusGump* head = groupHead;
    // A bar outside a group gives false and leaves the output untouched. Inside one, any member
    // can be asked, as the extremes are read from its head.
    if (!head || !head->leftmost) {
        return false;
    }
    out.leftmost = head->leftmost;
    out.rightmost = head->rightmost;
    out.top = head->topmost;
    out.bottom = head->bottommost;
    return true;
}
