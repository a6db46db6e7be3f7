// The undo and redo stacks of the editor's grid changes. A step gathers every cell change between its
// outermost Begin and End (a placement, a whole fill, a whole held stroke), so that undoing it takes
// back all of them at once. The oldest steps go once the stack is deeper than kMaxSteps.
#pragma once

#include "runtime/Math.h"
#include "storage/LevelBlocks.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace brixelo {

class EditHistory {
public:
    static constexpr size_t kMaxSteps = 500;

    struct CellChange {
        rt::Vec2 cell;
        LevelBlockData before;
        LevelBlockData after;
    };
    using Step = std::vector<CellChange>;

    // Steps nest: only the outermost End closes the step. A step without changes is dropped.
    void Begin();
    void End();
    bool Recording() const { return depth > 0; }
    // Ignored outside a step (opening a level, undoing).
    void Record(const CellChange& change);

    bool CanUndo() const { return !undoSteps.empty(); }
    bool CanRedo() const { return !redoSteps.empty(); }
    // The step to take back (apply its changes' `before` in reverse order); it moves to the redo stack.
    Step TakeUndo();
    // The step to apply again (its changes' `after` in order); it moves back to the undo stack.
    Step TakeRedo();
    void Clear();

private:
    std::deque<Step> undoSteps;
    std::vector<Step> redoSteps;
    Step open;
    int depth = 0;
};

} // namespace brixelo
