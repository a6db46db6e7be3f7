/*
 * Searches the grid breadth first from the player's rounded cell and returns one shortest walk to
 * each target found. Blocks are indexed by cell and sorted into kinds, which decide whether a cell
 * is walked through, ends the walk or is not entered. Each cell reached keeps a link to the cell
 * before it, and the walks are read back along those links at the end. The grid is taken as
 * frozen: nothing dug or collected on the way changes it.
 */
#include "solve/WalkPlanner.h"

#include "engine/BlockManager.h"
#include "storage/BlockType.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

namespace brixelo::solve {

namespace {

using Cell = std::pair<int32_t, int32_t>;

// This order settles which of several equally short walks to a cell is kept, so changing it
// changes the plays the search tries.
constexpr std::array<Action, 4> kSteps{Action::Right, Action::Up, Action::Left, Action::Down};

enum class Kind { Passable, Goal, Pushable, Blocked };

bool Is(const LevelPlayer::BlockEntry& block, BlockType type) {
    return block.type == static_cast<int32_t>(type);
}

Kind KindOf(const LevelPlayer::BlockEntry& block, int32_t keys) {
    if (Is(block, BlockType::Sand)) return Kind::Passable;
    if (Is(block, BlockType::Pickup)) return Kind::Passable;
    // A step onto these ends a walk: the exit finishes the level, a teleporter moves the player on, a
    // lock opens only to a key.
    if (Is(block, BlockType::Exit) || Is(block, BlockType::Teleporter)) return Kind::Goal;
    // The count is the one held as the walk starts, so a key collected on the way opens a lock
    // only in a later plan.
    if (Is(block, BlockType::Lock)) return keys > 0 ? Kind::Goal : Kind::Blocked;
    if (Is(block, BlockType::Boulder) || Is(block, BlockType::Bomb)) return Kind::Pushable;
    return Kind::Blocked;
}

Cell Next(Cell cell, Action action) {
    const rt::Vec2 step = Plan::DirectionOf(action);
    return {cell.first + static_cast<int32_t>(step.x), cell.second + static_cast<int32_t>(step.y)};
}

bool InBounds(Cell cell) {
    return BlockManager::IsWithinBounds({static_cast<float>(cell.first), static_cast<float>(cell.second)});
}

} // namespace

std::vector<Walk> WalkPlanner::Plan(const LevelPlayer::Snapshot& snapshot, int32_t maxLength) {
    std::map<Cell, const LevelPlayer::BlockEntry*> blocks;
    for (const auto& block : snapshot.blocks)
        blocks[{block.x, block.y}] = &block;
    const Cell start{static_cast<int32_t>(std::lround(snapshot.player.x)),
                     static_cast<int32_t>(std::lround(snapshot.player.y))};
    const auto kindAt = [&](Cell cell) {
        const auto found = blocks.find(cell);
        if (found == blocks.end() || found->first == start) return Kind::Passable;
        if (Is(*found->second, BlockType::Player)) return Kind::Blocked;
        return KindOf(*found->second, snapshot.keys);
    };

    // Breadth first from the player: each cell's step from its parent, and the walk's gain so far.
    struct Reached {
        Cell from;
        Action step;
        int32_t length;
        int32_t gain;
    };
    std::map<Cell, Reached> reached{{start, {start, Action::Wait, 0, 0}}};
    std::deque<Cell> frontier{start};
    std::vector<std::pair<int32_t, Cell>> targets;
    while (!frontier.empty()) {
        const Cell cell = frontier.front();
        frontier.pop_front();
        const Reached here = reached.at(cell);
        if (here.length >= maxLength) continue;
        for (const Action action : kSteps) {
            const Cell next = Next(cell, action);
            // Breadth first, the first visit is the shortest, so a cell is never reached again,
            // even by an equally long walk with more gain.
            if (!InBounds(next) || reached.contains(next)) continue;
            const Kind kind = kindAt(next);
            if (kind == Kind::Blocked || kind == Kind::Pushable) continue;
            const auto found = blocks.find(next);
            const bool pickup = found != blocks.end() && Is(*found->second, BlockType::Pickup);
            const int32_t gain = here.gain + (pickup || kind == Kind::Goal ? 1 : 0);
            reached[next] = {cell, action, here.length + 1, gain};
            // Only sideways pushes count: a boulder at (5, 3) makes (4, 3) and (6, 3) targets when
            // they are reached, but not (5, 4).
            const bool besidePushable = std::ranges::any_of(kSteps, [&](Action side) {
                return side != Action::Up && side != Action::Down &&
                       kindAt(Next(next, side)) == Kind::Pushable;
            });
            if (kind == Kind::Goal || pickup || besidePushable) targets.emplace_back(here.length + 1, next);
            // Goals are recorded but not expanded, so no walk passes through one.
            if (kind == Kind::Passable) frontier.push_back(next);
        }
    }
    // Each cell is listed at most once, so length and then cell leave no ties.
    std::ranges::sort(targets);

    std::vector<Walk> walks;
    walks.reserve(targets.size());
    for (const auto& [length, target] : targets) {
        Walk walk;
        walk.gain = reached.at(target).gain;
        // The links run from target back to start, so the actions come out last first and need
        // reversing. The start is never a target, so a walk has at least one action.
        for (Cell cell = target; cell != start; cell = reached.at(cell).from)
            walk.actions.push_back(reached.at(cell).step);
        std::ranges::reverse(walk.actions);
        walks.push_back(std::move(walk));
    }
    return walks;
}

} // namespace brixelo::solve
