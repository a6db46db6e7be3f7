// The cells whose blocks may have to act on the next tick: kept in the order they were marked, each
// once. Membership is a flag per dense cell; only far-away cells fall back to a hash set.
#pragma once

#include "engine/CellKey.h"

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace brixelo {

class DirtyCells {
public:
    DirtyCells() { flags_.fill(0); }

    // Appends the cell unless it is already marked.
    void Mark(rt::Vec2 cell);
    bool Contains(rt::Vec2 cell) const;
    const std::vector<rt::Vec2>& Ordered() const { return order_; }
    bool Empty() const { return order_.empty(); }
    // Hands the marked cells to `out` (replacing its contents, keeping both buffers' capacity) and
    // leaves the set empty.
    void TakeInto(std::vector<rt::Vec2>& out);
    void Clear();

private:
    void ResetFlags();

    std::vector<rt::Vec2> order_;
    std::array<uint8_t, CellKey::kCount> flags_;
    std::unordered_set<rt::Vec2, CellHash> rest_;
};

} // namespace brixelo
