// How the side panels of one frame edge share that edge: a panel later in the layout's object
// list keeps its place and pushes the earlier ones aside, panels are kept inside the edge, and
// when together they are too long each gives up a share in proportion to its length. Plain
// integers, no window types, so the rules are tested without a window.
#pragma once

#include <vector>

namespace SidePanelPacking {

// One panel along its edge.
struct Entry {
    int position = 0;     // start along the edge, relative to the side-panel area
    int length = 0;       // extent along the edge
    int listIndex = 0;    // order in the layout's object list: higher wins
    int sortedIndex = 0;  // result: its place when sorted by position
};

// Moves and shrinks the entries (given in list order) so that none overlaps another, none
// starts before 0 and, where room allows, none ends after available. A length never becomes
// negative.
void Pack(std::vector<Entry>& entries, int available);

// A rectangle by its edges (any one coordinate space).
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where a dragged rectangle would drop as a side panel over area: the edge (0 left, 1 right,
// 2 top, 3 bottom) that one of its edges lies within 10 pixels of (top, bottom, left, right
// in that order, a later one only when strictly nearer), and the rectangle moved against that
// edge. -1 when either is empty, they do not meet or no edge is near.
int DropEdge(const Box& area, const Box& dragged, Box* target);

}  // namespace SidePanelPacking
