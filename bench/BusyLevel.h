// The 40 x 22 benchmark level: a dozen boulders fall the height of the level, land on a row of boulders
// and roll off, around a row of sand the player can dig along.
#pragma once

#include "storage/BlockType.h"
#include "storage/Level.h"

#include <cstdint>
#include <utility>

namespace brixelo::bench {

inline constexpr int kWidth = 40;
inline constexpr int kHeight = 22;

inline void Put(Level::Data& data, int x, int y, BlockType type) {
    data.x->push_back(x);
    data.y->push_back(y);
    data.type->push_back(static_cast<int32_t>(type));
    data.variant->push_back(0);
}

inline Level BusyLevel() {
    Level::Data data;
    data.x.emplace();
    data.y.emplace();
    data.type.emplace();
    data.variant.emplace();
    for (int x = 0; x < kWidth; ++x) {
        Put(data, x, 0, BlockType::Wall);
        Put(data, x, kHeight - 1, BlockType::Wall);
    }
    for (int y = 1; y < kHeight - 1; ++y) {
        Put(data, 0, y, BlockType::Wall);
        Put(data, kWidth - 1, y, BlockType::Wall);
    }
    for (int x = 1; x < kWidth - 1; ++x) {
        const bool shaft = x % 3 == 0;
        if (shaft) {
            Put(data, x, kHeight - 2, BlockType::Boulder);
            Put(data, x, 1, BlockType::Boulder);
        } else {
            Put(data, x, 10, BlockType::Sand);
        }
    }
    Put(data, 1, 10, BlockType::Player);
    data.diamondcount = 1;
    return Level(std::move(data));
}

} // namespace brixelo::bench
