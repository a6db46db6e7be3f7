/*
 * Checks BlockMap, which keeps one block pointer per position, and DirtyCells, which collects
 * positions in the order they were marked. Both treat a dense square around the origin apart from
 * all other keys. The tests therefore mix keys from inside, from the edge and from far outside,
 * since callers must not notice any difference.
 */
#include "engine/BlockMap.h"
#include "engine/DirtyCells.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace brixelo {
namespace {

using rt::Vec2;

std::vector<Vec2> Positions(const std::vector<DirtyCells::Cell>& cells) {
    std::vector<Vec2> positions;
    for (const auto& cell : cells)
        positions.push_back(cell.position);
    return positions;
}

// The map never dereferences its values, so distinct addresses are enough.
Block* Fake(uintptr_t n) {
    // Callers count from 1, because 0 would give a null pointer, which is what Find answers for a
    // missing key.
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
    // Coordinates up to 43 in size belong to the dense square, so the last two keys sit in its
    // corners. The others lie beyond it or between whole cells.
    const Vec2 keys[] = {{100, 0}, {-44, 0}, {0, 43.5F}, {2.5F, 2}, {43, -43}, {-43, 43}};
    BlockMap map;
    uintptr_t n = 1;
    for (const Vec2 key : keys)
        EXPECT_TRUE(map.Insert(key, Fake(n++))) << key.x << ", " << key.y;
    n = 1;
    for (const Vec2 key : keys)
        EXPECT_EQ(map.Find(key), Fake(n++)) << key.x << ", " << key.y;
    // (3, 2) is where (2.5, 2) would land if rounded up. The map takes keys exactly as given, and
    // rounding is left to the caller.
    EXPECT_EQ(map.Find({3, 2}), nullptr);
    EXPECT_TRUE(map.Erase({2.5F, 2}));
    EXPECT_FALSE(map.Erase({2.5F, 2}));
    // Six keys less one: the second Erase found nothing and must not lower the count again.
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
    // emplace reports false for a key seen before, so an entry visited twice fails here, while one
    // left out fails in the comparison afterwards.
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
    // One cell inside the square and one outside are each marked twice; the repeat must neither
    // add an entry nor move the first one.
    for (const Vec2 cell : {Vec2{1, 1}, Vec2{100, 0}, Vec2{1, 1}, Vec2{-2, 3}, Vec2{100, 0}})
        cells.Mark(cell);
    EXPECT_EQ(Positions(cells.Ordered()), (std::vector<Vec2>{{1, 1}, {100, 0}, {-2, 3}}));
}

TEST(DirtyCellsTest, TakeIntoHandsOverAndForgets) {
    DirtyCells cells;
    cells.Mark({1, 1});
    cells.Mark({100, 0});
    // The target starts with a stale cell, which has to be replaced, not added to.
    std::vector<DirtyCells::Cell> taken{{{9, 9}, 0}};
    cells.TakeInto(taken);
    EXPECT_EQ(Positions(taken), (std::vector<Vec2>{{1, 1}, {100, 0}}));
    EXPECT_TRUE(cells.Empty());
    EXPECT_FALSE(cells.Contains({1, 1}));
    EXPECT_FALSE(cells.Contains({100, 0}));
    // Marking again works only if the record of what is marked was emptied along with the list.
    // Otherwise the cell would count as present and be dropped.
    cells.Mark({1, 1});
    EXPECT_EQ(Positions(cells.Ordered()), (std::vector<Vec2>{{1, 1}}));
}

TEST(DirtyCellsTest, MarkAroundGoesColumnByColumnAndSkipsMarkedCells) {
    // Centres deep inside, at the edge of the dense square, and far outside it behave alike.
    for (const Vec2 c : {Vec2{0, 0}, Vec2{43, -43}, Vec2{42, 10}, Vec2{-100, 7}}) {
        DirtyCells cells;
        cells.Mark(c + Vec2{0, 1});
        cells.MarkAround(c);
        // Columns run left to right, each from bottom to top. The cell above the centre was marked
        // beforehand, so it keeps its first place and is missing from the middle column.
        const std::vector<Vec2> expected = {c + Vec2{0, 1},  c + Vec2{-1, -1}, c + Vec2{-1, 0},
                                            c + Vec2{-1, 1}, c + Vec2{0, -1},  c + Vec2{0, 0},
                                            c + Vec2{1, -1}, c + Vec2{1, 0},   c + Vec2{1, 1}};
        EXPECT_EQ(Positions(cells.Ordered()), expected) << c.x << ", " << c.y;
        for (const Vec2 cell : expected)
            EXPECT_TRUE(cells.Contains(cell));
    }
}

} // namespace
} // namespace brixelo
