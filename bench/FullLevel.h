// The full 83 x 83 benchmark level: every cell filled, walls around, a mix of the still and moving kinds
// inside, the player and the exit in the middle.
#pragma once

#include "storage/BlockType.h"
#include "storage/Level.h"

#include <tuple>
#include <utility>

namespace brixelo::bench {

inline constexpr int kFullEdge = 41;

inline Level::Data FullLevel() {
    Level::Data data;
    data.x.emplace();
    data.y.emplace();
    data.type.emplace();
    data.variant.emplace();
    for (int x = -kFullEdge; x <= kFullEdge; ++x) {
        for (int y = -kFullEdge; y <= kFullEdge; ++y) {
            const bool border = x == -kFullEdge || x == kFullEdge || y == -kFullEdge || y == kFullEdge;
            const int pick = (x * 7 + y * 13 + 1000) % 20;
            BlockType type = BlockType::Sand;
            int variant = 0;
            if (border || pick == 0) type = BlockType::Wall;
            if (!border && pick == 1) type = BlockType::Boulder;
            if (!border && pick == 2) type = BlockType::Pickup;
            if (!border && pick == 3) std::tie(type, variant) = std::pair{BlockType::Wall, 1};
            if (!border && pick == 4 && x % 3 == 0) type = BlockType::Spider;
            if (x == 0 && y == 0) type = BlockType::Player;
            if (x == 1 && y == 0) type = BlockType::Exit;
            data.x->push_back(x);
            data.y->push_back(y);
            data.type->push_back(static_cast<int32_t>(type));
            data.variant->push_back(variant);
        }
    }
    data.diamondcount = 10;
    return data;
}

} // namespace brixelo::bench
