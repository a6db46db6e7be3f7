/*
 * Checks how EditHistory groups recorded cell changes into undo steps and how many steps it keeps.
 */
#include "editor/EditHistory.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

EditHistory::CellChange Change(float x) {
    return {{x, 0}, {}, {BlockType::Wall, 0}};
}

// The inner End leaves the step open, so changes 0 and 1 come back as one undo of two. The empty
// step after it leaves nothing to undo.
TEST(EditHistoryTest, NestedStepsCloseOnceAndEmptyStepsAreDropped) {
    EditHistory history;
    history.Begin();
    history.Begin();
    history.Record(Change(0));
    history.End();
    history.Record(Change(1));
    history.End();
    history.Begin();
    history.End();
    EXPECT_EQ(history.TakeUndo().size(), 2U);
    EXPECT_FALSE(history.CanUndo());
    history.Record(Change(2)); // outside a step: not kept
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistoryTest, KeepsTheNewestStepsUpToItsDepth) {
    EditHistory history;
    const int steps = static_cast<int>(EditHistory::kMaxSteps) + 20;
    for (int i = 0; i < steps; ++i) {
        history.Begin();
        history.Record(Change(static_cast<float>(i)));
        history.End();
    }
    size_t undone = 0;
    float oldest = -1;
    while (history.CanUndo()) {
        oldest = history.TakeUndo().front().cell.x;
        ++undone;
    }
    EXPECT_EQ(undone, EditHistory::kMaxSteps);
    // Twenty steps too many were recorded, so those with x from 0 to 19 are gone.
    EXPECT_EQ(oldest, 20.0F);
}

} // namespace
} // namespace brixelo
