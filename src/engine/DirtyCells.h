// The cells whose blocks may have to act on the next tick: kept in the order they were marked, each
// once. Membership is a flag per dense cell; only far-away cells fall back to a hash set.
#pragma once

#include "engine/CellKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace brixelo {

class DirtyCells {
public:
    struct Cell {
        rt::Vec2 position;
        size_t index; // CellKey::kNone outside the dense square
    };

    DirtyCells() { flags_.fill(0); }

    // Appends the cell unless it is already marked.
    void Mark(rt::Vec2 cell);
    // Marks the 3 x 3 cells around a whole-number cell, column by column from the lower left.
    void MarkAround(rt::Vec2 center);
    bool Contains(rt::Vec2 cell) const;
    const std::vector<Cell>& Ordered() const { return order_; }
    bool Empty() const { return order_.empty(); }
    // Hands the marked cells to `out` (replacing its contents, keeping both buffers' capacity) and
    // leaves the set empty.
    void TakeInto(std::vector<Cell>& out);
    void Clear();

private:
    void ResetFlags();

    std::vector<Cell> order_;
    std::array<uint8_t, CellKey::kCount> flags_;
    std::unordered_set<rt::Vec2, CellHash> rest_;
};

} // namespace brixelo
