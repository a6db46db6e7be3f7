// "#P*E#" walled in above and below: one diamond opens the exit two cells to the right, so two moves to
// the right win it, scoring a little under 10000.
#pragma once

#include "storage/BlockType.h"
#include "storage/Level.h"

#include <cstdint>
#include <utility>

namespace brixelo::test {

inline Level Corridor(int32_t threeStarScore = 9000) {
    Level::Data data;
    data.x.emplace();
    data.y.emplace();
    data.type.emplace();
    data.variant.emplace();
    const auto put = [&data](int x, int y, BlockType type) {
        data.x->push_back(x);
        data.y->push_back(y);
        data.type->push_back(static_cast<int32_t>(type));
        data.variant->push_back(0);
    };
    const BlockType row[] = {BlockType::Wall, BlockType::Player, BlockType::Pickup, BlockType::Exit,
                             BlockType::Wall};
    for (int x = 0; x < 5; ++x) {
        put(x, 0, BlockType::Wall);
        put(x, 1, row[x]);
        put(x, 2, BlockType::Wall);
    }
    data.diamondcount = 1;
    data.midScore = 5000;
    data.maxScore = threeStarScore;
    return Level(std::move(data));
}

} // namespace brixelo::test
