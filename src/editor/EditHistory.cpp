/*
 * Gathers cell changes into one open step and passes closed steps between an undo and a redo
 * stack, newest at the back.
 */
#include "editor/EditHistory.h"

#include <utility>

namespace brixelo {

void EditHistory::Begin() {
    ++depth;
}

void EditHistory::End() {
    // After two Begins the first End only lowers depth from 2 to 1; an End without a Begin is
    // ignored.
    if (depth == 0 || --depth > 0) return;
    if (open.empty()) return;
    undoSteps.push_back(std::move(open));
    open.clear();
    // Undone steps no longer fit the grid once a new change is made.
    redoSteps.clear();
    if (undoSteps.size() > kMaxSteps) undoSteps.pop_front();
}

void EditHistory::Record(const CellChange& change) {
    if (depth > 0) open.push_back(change);
}

EditHistory::Step EditHistory::TakeUndo() {
    if (undoSteps.empty()) return {};
    Step step = std::move(undoSteps.back());
    undoSteps.pop_back();
    redoSteps.push_back(step);
    return step;
}

EditHistory::Step EditHistory::TakeRedo() {
    if (redoSteps.empty()) return {};
    Step step = std::move(redoSteps.back());
    redoSteps.pop_back();
    undoSteps.push_back(step);
    return step;
}

void EditHistory::Clear() {
    undoSteps.clear();
    redoSteps.clear();
    open.clear();
    depth = 0;
}

} // namespace brixelo
