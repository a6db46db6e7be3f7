/*
 * Collects cells in marking order and refuses repeats through a flag for dense cells or a hash set
 * for the others. The list and these marks change together: each listed cell carries its dense
 * index, so a reset clears just the flags that were set.
 */
#include "engine/DirtyCells.h"

#include <cmath>
#include <cstddef>

namespace brixelo {

void DirtyCells::Mark(rt::Vec2 cell) {
    const size_t index = CellKey::IndexOf(cell);
    if (index != CellKey::kNone) {
        if (flags_[index] != 0) return;
        flags_[index] = 1;
    } else if (!rest_.insert(cell).second) {
        return;
    }
    order_.push_back({cell, index});
}

void DirtyCells::MarkAround(rt::Vec2 center) {
    const size_t index = CellKey::IndexOf(center);
    // A center on the rim, such as x = 43, has neighbours outside the array, so its cells go
    // through Mark.
    const bool inner = index != CellKey::kNone && std::abs(center.x) < CellKey::kHalfExtent &&
                       std::abs(center.y) < CellKey::kHalfExtent;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const rt::Vec2 cell = center + rt::Vec2(static_cast<float>(dx), static_cast<float>(dy));
            if (!inner) {
                Mark(cell);
                continue;
            }
            // The whole neighbourhood is dense: step through the array instead of re-deriving indices.
            const auto at = static_cast<size_t>(static_cast<ptrdiff_t>(index) + dy * CellKey::kSide + dx);
            // One row is 87 entries, so dx = 1 with dy = -1 shifts the index by -86.
            if (flags_[at] != 0) continue;
            flags_[at] = 1;
            order_.push_back({cell, at});
        }
    }
}

bool DirtyCells::Contains(rt::Vec2 cell) const {
    if (const size_t index = CellKey::IndexOf(cell); index != CellKey::kNone) return flags_[index] != 0;
    return rest_.contains(cell);
}

void DirtyCells::TakeInto(std::vector<Cell>& out) {
    // The flags are found through order_, so they must be cleared before the swap.
    ResetFlags();
    out.clear();
    out.swap(order_);
}

void DirtyCells::Clear() {
    ResetFlags();
    order_.clear();
}

void DirtyCells::ResetFlags() {
    for (const Cell& cell : order_)
        if (cell.index != CellKey::kNone) flags_[cell.index] = 0;
    rest_.clear();
}

} // namespace brixelo
