// The packing of side panels along one frame edge.
#include "toolkit/dockingpane/SidePanelPacking.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace SidePanelPacking {

namespace {

// Entry pointers in position order; equal positions keep their list order.
void SortByPosition(std::vector<Entry*>& order)
{
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry* a, const Entry* b) { return a->position < b->position; });
}

}  // namespace

void Pack(std::vector<Entry>& entries, int available)
{
    if (entries.empty())
        return;
    for (Entry& entry : entries)
        entry.length = std::max(entry.length, 0);
    std::vector<Entry*> order;
    for (Entry& entry : entries)
        order.push_back(&entry);
    SortByPosition(order);

    // Each panel in list order pushes the earlier (lower) ones that overlap it out of its way.
    std::vector<Entry*> byList = order;
    std::stable_sort(byList.begin(), byList.end(),
                     [](const Entry* a, const Entry* b) { return a->listIndex < b->listIndex; });
    for (size_t k = 1; k < byList.size(); ++k) {
        Entry* current = byList[k];
        const auto at = static_cast<size_t>(
            std::find(order.begin(), order.end(), current) - order.begin());
        // Before it: packed towards the start, each against the next.
        int limit = current->position;
        for (size_t i = at; i-- > 0;) {
            Entry* other = order[i];
            if (other->listIndex > current->listIndex)
                continue;
            if (other->position + other->length > limit)
                other->position = limit - other->length;
            limit = std::min(limit, other->position);
        }
        // After it: packed towards the end.
        limit = current->position + current->length;
        for (size_t i = at + 1; i < order.size(); ++i) {
            Entry* other = order[i];
            if (other->listIndex > current->listIndex)
                continue;
            if (other->position < limit)
                other->position = limit;
            limit = std::max(limit, other->position + other->length);
        }
        SortByPosition(order);
    }

    // Kept inside the edge: from the end backwards, then from the start forwards.
    int limit = available;
    for (size_t i = order.size(); i-- > 0;) {
        Entry* entry = order[i];
        if (entry->position + entry->length <= limit)
            break;
        entry->position = limit - entry->length;
        limit = entry->position;
    }
    limit = 0;
    for (Entry* entry : order) {
        if (entry->position >= limit)
            break;
        entry->position = limit;
        limit = entry->position + entry->length;
    }

    // Still too long: packed from 0, each losing its share of the excess.
    const Entry* last = order.back();
    int64_t excess = static_cast<int64_t>(last->position) + last->length - available;
    if (excess > 0) {
        int64_t total = static_cast<int64_t>(last->position) + last->length;
        const auto count = static_cast<int64_t>(order.size());
        int position = 0;
        for (Entry* entry : order) {
            int64_t cut = total > 0 ? excess * entry->length / total : excess / count;
            cut = std::clamp<int64_t>(cut, 0, entry->length);
            const int oldLength = entry->length;
            entry->length = static_cast<int>(entry->length - cut);
            excess -= cut;
            total -= oldLength;
            entry->position = position;
            position += entry->length;
        }
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->sortedIndex = static_cast<int>(i);
}

int DropEdge(const Box& area, const Box& dragged, Box* target)
{
    constexpr int kNear = 10;
    const auto empty = [](const Box& box) {
        return box.right <= box.left || box.bottom <= box.top;
    };
    if (empty(area) || empty(dragged) || dragged.right <= area.left || dragged.left >= area.right ||
        dragged.bottom <= area.top || dragged.top >= area.bottom)
        return -1;
    struct Candidate {
        int edge;
        int distance;
    };
    // Compared in this order; a later one wins only when strictly nearer.
    const Candidate candidates[4] = {
        {2, std::abs(dragged.top - area.top)},
        {3, std::abs(dragged.bottom - area.bottom)},
        {0, std::abs(dragged.left - area.left)},
        {1, std::abs(dragged.right - area.right)},
    };
    int edge = -1;
    int best = kNear;
    for (const Candidate& candidate : candidates) {
        if (candidate.distance < best) {
            best = candidate.distance;
            edge = candidate.edge;
        }
    }
    if (edge < 0)
        return -1;
    Box moved = dragged;
    int dx = 0;
    int dy = 0;
    switch (edge) {
    case 0: dx = area.left - dragged.left; break;
    case 1: dx = area.right - dragged.right; break;
    case 2: dy = area.top - dragged.top; break;
    default: dy = area.bottom - dragged.bottom; break;
    }
    moved.left += dx;
    moved.right += dx;
    moved.top += dy;
    moved.bottom += dy;
    if (target != nullptr)
        *target = moved;
    return edge;
}

}  // namespace SidePanelPacking
