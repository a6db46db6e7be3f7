// The block picker of the editor scene: its ring, its turns, the picked variant and its fading away.
#include "EditorWorld.h"
#include "editor/SpriteCircle.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"

#include <cmath>
#include <numbers>

namespace brixelo {
namespace {

// Checks the ring of block pictures by where each one stands and how opaque it is after a given
// time. Moving the selection sets a target rotation, and the eased rotation the pictures follow
// catches up with it during rotationTime. The ring then holds for kPauseSeconds, fades over
// kFadeSeconds and switches its object off, unless another change starts the showing again. Some
// tests turn the ring directly and others go through the editor, whose selection it follows.
class SpriteCircleTest : public test::EditorWorld {
protected:
    void SetUp() override {
        EditorWorld::SetUp();
        circle = editor->view.spriteCircle;
        ASSERT_NE(circle, nullptr);
        entries = static_cast<int>(BlockResources::GetBlockSprites().size());
        ASSERT_GT(entries, 2);
    }
    // The entry with several variants nearest the start of the catalogue.
    int EntryWithVariants() const {
        for (int i = 0; i < entries; ++i)
            if (circle->Entry(i).size() > 1) return i;
        return -1;
    }
    static rt::Vec3 At(const rt::SpriteRenderer* renderer) { return renderer->Owner().LocalPosition(); }
    // Turns seconds into frames of 0.02 s. Rounding matters because a float quotient can fall just
    // short of a whole number, and cutting it off would lose a frame.
    void StepSeconds(float seconds) { driver.Step(static_cast<int>(std::lround(seconds / 0.02F))); }

    SpriteCircle* circle = nullptr;
    int entries = 0;
};

TEST_F(SpriteCircleTest, TheChosenEntrySettlesAtTheTopWithItsVariantsLinedOutward) {
    const int index = EntryWithVariants();
    ASSERT_GE(index, 0);
    circle->SetIndex(index);
    StepSeconds(circle->rotationTime + 0.1F);
    const auto& entry = circle->Entry(index);
    for (size_t j = 0; j < entry.size(); ++j) {
        // Slot 0 stands at totalOffset from the centre and each further variant kVariantSpacing
        // farther out; at the top only y grows.
        const float distance = SpriteCircle::kVariantSpacing * static_cast<float>(j) + circle->totalOffset;
        EXPECT_NEAR(At(entry[j]).x, 0, 1e-4F) << "slot " << j;
        EXPECT_NEAR(At(entry[j]).y, distance * circle->verticalDistanceMultiplier, 1e-4F) << "slot " << j;
    }
    // The next entry sits one angle step clockwise, the ring stretched sideways.
    const float theta = (90 - circle->AngleOffset()) * std::numbers::pi_v<float> / 180;
    const rt::Vec3 next = At(circle->Entry((index + 1) % entries).front());
    EXPECT_NEAR(next.x, circle->totalOffset * std::cos(theta) * circle->horizontalDistanceMultiplier, 1e-4F);
    EXPECT_NEAR(next.y, circle->totalOffset * std::sin(theta) * circle->verticalDistanceMultiplier, 1e-4F);
    EXPECT_NEAR(entry[0]->GetColor().a, 1, 0.02F);
    EXPECT_NEAR(entry[1]->GetColor().a, 0.5F, 0.02F);
    // The chosen picture is opaque and its second variant half so, while the neighbour in the ring
    // has 0.85 squared, about 0.72.
    EXPECT_NEAR(circle->Entry((index + 1) % entries).front()->GetColor().a, 0.85F * 0.85F, 0.02F);
}

TEST_F(SpriteCircleTest, MovingPastTheLastEntryWrapsToTheFirstWithoutSpinningBack) {
    circle->SetIndex(entries - 1);
    circle->Move(1);
    EXPECT_EQ(circle->ActiveIndex(), 0);
    EXPECT_FLOAT_EQ(circle->TargetRotation(), 0);
    // The current angle is shifted by a full turn to the equal one just before the target. With
    // ten entries 36 degrees apart, 324 becomes -36, leaving one step to 0 and not nine back.
    EXPECT_NEAR(circle->EasedRotation(), -circle->AngleOffset(), 1e-3F);
    float previous = circle->EasedRotation();
    for (int frame = 0; frame < 60; ++frame) {
        driver.Step();
        // The turn must neither run backwards nor, by the next check, overshoot its target.
        EXPECT_GE(circle->EasedRotation(), previous - 1e-4F) << "frame " << frame;
        EXPECT_LE(circle->EasedRotation(), 1e-4F);
        previous = circle->EasedRotation();
    }
    EXPECT_NEAR(circle->EasedRotation(), 0, 1e-3F);

    circle->Move(-1);
    EXPECT_EQ(circle->ActiveIndex(), entries - 1);
    // Going back past the first entry aims one step below zero, again to avoid a nearly full turn.
    EXPECT_NEAR(circle->TargetRotation(), -circle->AngleOffset(), 1e-3F);
}

TEST_F(SpriteCircleTest, PickingTurnsTheRingAtOnceAndPutsThePickedVariantNearestTheCentre) {
    const int index = EntryWithVariants();
    ASSERT_GE(index, 0);
    const BlockType type = BlockResources::GetTypeFromIndex(index);
    Place(type, {3, 3}, 1);
    // Moves the selection off the placed variant, so the pick has something to change.
    Select(BlockType::Wall);
    editor->cursor->JumpTo({3, 3});
    editor->PickBlock();
    EXPECT_EQ(circle->ActiveIndex(), index);
    // No frame has passed since the pick, so the eased rotation must have jumped to its target.
    EXPECT_FLOAT_EQ(circle->EasedRotation(), circle->AngleOffset() * static_cast<float>(index));
    EXPECT_EQ(circle->Entry(index).front()->GetSprite(), BlockResources::GetSprite(type, 1));
    EXPECT_TRUE(circle->Showing());
}

TEST_F(SpriteCircleTest, ShowsOnEveryChangeThenPausesFadesAndHides) {
    // Opening the level showed the drawing block once; that showing has run out.
    StepSeconds(circle->rotationTime + SpriteCircle::kPauseSeconds + SpriteCircle::kFadeSeconds + 0.2F);
    EXPECT_FALSE(circle->Owner().ActiveSelf());
    editor->SwitchSelectionRight();
    EXPECT_TRUE(circle->Showing());
    EXPECT_TRUE(circle->Owner().ActiveSelf());
    StepSeconds(circle->rotationTime + SpriteCircle::kPauseSeconds);
    const float bright = circle->Entry(circle->ActiveIndex()).front()->GetColor().a;
    EXPECT_GT(bright, 0.9F);
    StepSeconds(2);
    // Two seconds into the fade the ring is less than half visible but still counts as showing.
    EXPECT_TRUE(circle->Showing());
    EXPECT_LT(circle->Entry(circle->ActiveIndex()).front()->GetColor().a, 0.5F);

    // Another change while it fades brings it back.
    editor->SwitchSelectionRight();
    StepSeconds(circle->rotationTime);
    EXPECT_GT(circle->Entry(circle->ActiveIndex()).front()->GetColor().a, 0.9F);
    // The full pause and fade have to run again after the second change, with 0.2 s added as
    // margin.
    StepSeconds(SpriteCircle::kPauseSeconds + SpriteCircle::kFadeSeconds + 0.2F);
    EXPECT_FALSE(circle->Showing());
    EXPECT_FALSE(circle->Owner().ActiveSelf());
}

} // namespace
} // namespace brixelo
