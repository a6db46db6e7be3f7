#include "engine/BlockMap.h"
#include "engine/DirtyCells.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace brixelo {
namespace {

using rt::Vec2;

// The map never dereferences its values, so distinct addresses are enough.
Block* Fake(uintptr_t n) {
    return reinterpret_cast<Block*>(n * 16);
}

TEST(BlockMapTest, KeepsTheFirstBlockUnderAKey) {
    BlockMap map;
    EXPECT_TRUE(map.Insert({3, 4}, Fake(1)));
    EXPECT_FALSE(map.Insert({3, 4}, Fake(2)));
    EXPECT_EQ(map.Find({3, 4}), Fake(1));
    EXPECT_EQ(map.Size(), 1U);
}

TEST(BlockMapTest, KeysOutsideTheDenseSquareOrNotWholeStillWork) {
    const Vec2 keys[] = {{100, 0}, {-44, 0}, {0, 43.5F}, {2.5F, 2}, {43, -43}, {-43, 43}};
    BlockMap map;
    uintptr_t n = 1;
    for (const Vec2 key : keys)
        EXPECT_TRUE(map.Insert(key, Fake(n++))) << key.x << ", " << key.y;
    n = 1;
    for (const Vec2 key : keys)
        EXPECT_EQ(map.Find(key), Fake(n++)) << key.x << ", " << key.y;
    EXPECT_EQ(map.Find({3, 2}), nullptr);
    EXPECT_TRUE(map.Erase({2.5F, 2}));
    EXPECT_FALSE(map.Erase({2.5F, 2}));
    EXPECT_EQ(map.Size(), 5U);
}

TEST(BlockMapTest, IteratesEveryEntryOnce) {
    BlockMap map;
    const std::map<std::pair<float, float>, Block*> expected = {{{-41, -41}, Fake(1)},
                                                                {{0, 0}, Fake(2)},
                                                                {{41, 41}, Fake(3)},
                                                                {{200, -7}, Fake(4)},
                                                                {{0.5F, 1}, Fake(5)}};
    for (const auto& [key, block] : expected)
        map.Insert({key.first, key.second}, block);
    std::map<std::pair<float, float>, Block*> seen;
    for (const auto [key, block] : map)
        EXPECT_TRUE(seen.emplace(std::pair{key.x, key.y}, block).second);
    EXPECT_EQ(seen, expected);
}

TEST(BlockMapTest, ClearEmptiesBothParts) {
    BlockMap map;
    map.Insert({1, 1}, Fake(1));
    map.Insert({90, 1}, Fake(2));
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_EQ(map.Find({1, 1}), nullptr);
    EXPECT_EQ(map.Find({90, 1}), nullptr);
}

TEST(DirtyCellsTest, KeepsMarkingOrderAndEachCellOnce) {
    DirtyCells cells;
    for (const Vec2 cell : {Vec2{1, 1}, Vec2{100, 0}, Vec2{1, 1}, Vec2{-2, 3}, Vec2{100, 0}})
        cells.Mark(cell);
    EXPECT_EQ(cells.Ordered(), (std::vector<Vec2>{{1, 1}, {100, 0}, {-2, 3}}));
}

TEST(DirtyCellsTest, TakeIntoHandsOverAndForgets) {
    DirtyCells cells;
    cells.Mark({1, 1});
    cells.Mark({100, 0});
    std::vector<Vec2> taken{{9, 9}};
    cells.TakeInto(taken);
    EXPECT_EQ(taken, (std::vector<Vec2>{{1, 1}, {100, 0}}));
    EXPECT_TRUE(cells.Empty());
    EXPECT_FALSE(cells.Contains({1, 1}));
    EXPECT_FALSE(cells.Contains({100, 0}));
    cells.Mark({1, 1});
    EXPECT_EQ(cells.Ordered(), (std::vector<Vec2>{{1, 1}}));
}

} // namespace
} // namespace brixelo
