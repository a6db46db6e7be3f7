// Where a grid position falls in the dense cell arrays shared by the block map and the dirty set.
#pragma once

#include "runtime/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace brixelo {

struct CellKey {
    // Covers the 83 x 83 cells inside the bounds, their neighbours, and the neighbours of those.
    static constexpr int kHalfExtent = 43;
    static constexpr int kSide = 2 * kHalfExtent + 1;
    static constexpr size_t kCount = static_cast<size_t>(kSide) * kSide;
    static constexpr size_t kNone = kCount;

    // The dense index of a whole-number position inside the covered square, or kNone.
    static size_t IndexOf(rt::Vec2 p) {
        if (!(p.x >= -kHalfExtent && p.x <= kHalfExtent && p.y >= -kHalfExtent && p.y <= kHalfExtent))
            return kNone;
        const int x = static_cast<int>(p.x);
        const int y = static_cast<int>(p.y);
        if (static_cast<float>(x) != p.x || static_cast<float>(y) != p.y) return kNone;
        return static_cast<size_t>(y + kHalfExtent) * kSide + static_cast<size_t>(x + kHalfExtent);
    }

    static rt::Vec2 PositionOf(size_t index) {
        const int side = kSide;
        const int i = static_cast<int>(index);
        const int row = i / side;
        return {static_cast<float>(i % side - kHalfExtent), static_cast<float>(row - kHalfExtent)};
    }
};

// Hash for the exact positions that fall outside the dense square.
struct CellHash {
    size_t operator()(rt::Vec2 p) const noexcept {
        const size_t hx = std::hash<float>{}(p.x);
        const size_t hy = std::hash<float>{}(p.y);
        return hx ^ (hy + 0x9E3779B97F4A7C15ULL + (hx << 6) + (hx >> 2));
    }
};

} // namespace brixelo
