/*
 * Drives the tween manager through a real headless runtime and checks what tweens write to
 * objects, components and plain floats. Each test starts tweens through `Tweens()`, advances time
 * with `Run`, `Sample` or single frames, and then reads the target and the handle. Tweens progress
 * only as frames run, while calls on a handle such as `Complete`, `Kill` and `Restart` are
 * expected to take effect at once. The later tests turn to lifetime: reused slots, destroyed
 * targets, callbacks that change the manager, and handles that outlive it.
 */
#include "platform/headless/HeadlessServices.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brixelo::rt {
namespace {

// The runtime takes ownership of the services, and its storage goes under `root`, so a test writes
// into its own temporary folder.
std::unique_ptr<Runtime> MakeRuntime(const std::string& root) {
    platform::HeadlessServices::Options options;
    options.storageRoot = root;
    return std::make_unique<Runtime>(std::make_unique<platform::HeadlessServices>(std::move(options)));
}

class TweenTest : public testing::Test {
protected:
    TweenManager& Tweens() { return runtime->Tweens(); }
    // Runs whole frames covering `seconds`.
    void Run(float seconds, float frame = 1.0F / 60.0F) {
        // The small slack absorbs rounding in the summed `t`, which could otherwise add a frame.
        // With `seconds` 0.5 and `frame` 0.25 exactly two frames run; a span that is no multiple
        // of the frame is rounded up.
        for (float t = 0; t < seconds - 1e-6F; t += frame)
            runtime->Frame(frame);
    }
    // Samples `probe` after every frame while running `seconds`.
    template <class F>
    std::vector<float> Sample(float seconds, F probe, float frame = 1.0F / 60.0F) {
        // Holds one value per frame, taken after the frame has run, so `back()` is the state at
        // the end of the span and the value before the first frame is not included.
        std::vector<float> seen;
        for (float t = 0; t < seconds - 1e-6F; t += frame) {
            runtime->Frame(frame);
            seen.push_back(probe());
        }
        return seen;
    }

    // The order of these members matters: the runtime is built from the folder's path and `object`
    // lives inside the runtime. Destruction runs backwards, so the runtime is gone before its
    // folder.
    test::TempDir dir;
    std::unique_ptr<Runtime> runtime = MakeRuntime(dir.Path());
    GameObject& object = runtime->CreateObject("Target");
};

TEST_F(TweenTest, MoveEndsExactlyAtTargetAndCompletesOnce) {
    // Neither these numbers nor their differences are exact in binary, so adding a scaled
    // difference to the start could miss the target by a rounding error. The exact comparison
    // below demands the target itself.
    object.SetPosition({0.3F, -1.7F, 0});
    int completions = 0;
    TweenHandle handle = Tweens().Move(object, {1.1F, -0.9F, 2}, 0.1F).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    Run(0.05F);
    EXPECT_TRUE(handle.IsPlaying());
    EXPECT_NE(object.Position(), (Vec3{1.1F, -0.9F, 2}));
    Run(0.1F);
    EXPECT_EQ(object.Position(), (Vec3{1.1F, -0.9F, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, MovesAWorldPositionUnderAMovedParent) {
    GameObject& child = object.CreateChild("Child");
    // The parent moves before the tween starts. World (2, 3) under a parent at (10, 10) is local
    // (-8, -7), which tells a world move from a local one.
    object.SetPosition({10, 10, 0});
    Tweens().Move(child, {2, 3, 0}, 0.1F);
    Run(0.2F);
    EXPECT_EQ(child.Position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(child.LocalPosition(), (Vec3{-8, -7, 0}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
    GameObject& other = runtime->CreateObject("Other");
    Tweens().MoveX(object, 1, 1);
    Tweens().MoveX(other, 1, 1).SetEase(Ease::Linear);
    // Two frames of 0.25 s reach the middle of both tweens: OutQuad gives 1 - 0.5 * 0.5 = 0.75,
    // linear gives 0.5.
    Run(0.5F, 0.25F);
    EXPECT_NEAR(object.Position().x, 0.75F, 1e-5F);
    EXPECT_NEAR(other.Position().x, 0.5F, 1e-5F);
}

TEST_F(TweenTest, PerAxisMoveLeavesTheOtherAxesFree) {
    Tweens().LocalMoveY(object, 4, 0.2F);
    runtime->Frame(0.05);
    // Changes x and z while the tween is running and hands y back as it stands. A tween that wrote
    // the whole vector would undo the 7 and the 5.
    object.SetLocalPosition({7, object.LocalPosition().y, 5});
    Run(0.3F);
    EXPECT_EQ(object.LocalPosition(), (Vec3{7, 4, 5}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
    TweenHandle handle = Tweens().MoveX(object, 10, 0.5F).SetDelay(0.5F).SetEase(Ease::Linear);
    Run(0.25F, 0.05F);
    EXPECT_EQ(object.Position().x, 0);
    object.SetPosition({6, 0, 0}); // moved by someone else before the tween starts
    Run(0.5F, 0.05F);
    // 0.75 s have passed, 0.5 of them as delay, so the tween is halfway from 6 to 10, which is 8.
    // A start read at creation would give 5.
    EXPECT_NEAR(object.Position().x, 8, 1e-3F);
    EXPECT_TRUE(handle.IsPlaying());
    Run(0.5F, 0.05F);
    EXPECT_EQ(object.Position().x, 10);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnce) {
    int completions = 0;
    TweenHandle handle = Tweens().Move(object, {3, 4, 0}, 0.1F).OnComplete([&] { ++completions; });
    handle.Complete();
    EXPECT_EQ(object.Position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
    // The tween has already ended, so neither this call nor the frames after it may run the
    // callback again.
    handle.Complete();
    Run(0.2F);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletingAKeptTweenKeepsItAndCallsBackOncePerRun) {
    int completions = 0;
    TweenHandle handle = Tweens().Scale(object, 2, 0.1F).SetKept().OnComplete([&] { ++completions; });
    handle.Complete();
    // A kept tween stays active after its end, so this call does reach it, yet the run is already
    // complete and must not be counted twice.
    handle.Complete();
    EXPECT_EQ(object.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(handle.IsPlaying());
    handle.Restart();
    // Checked before any frame runs: `Restart` itself writes the start value back, and it also
    // opens a new run that may call back once more.
    EXPECT_EQ(object.LocalScale(), Vec3::One());
    Run(0.2F);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsWithoutCallingBack) {
    bool completed = false;
    TweenHandle handle = Tweens().LocalMove(object, {1, 0, 0}, 1).OnComplete([&] { completed = true; });
    Run(0.5F);
    const Vec3 halfway = object.LocalPosition();
    handle.Kill();
    EXPECT_FALSE(handle.IsActive());
    Run(1);
    EXPECT_EQ(object.LocalPosition(), halfway);
    EXPECT_FALSE(completed);
    handle.Complete(); // an empty handle does nothing
    EXPECT_EQ(object.LocalPosition(), halfway);
}

// One row of the loop table. A yoyo plays every second run backwards, so 1.25 s is a quarter into
// the way back and gives 0.75, while 2.25 s is a quarter into the third run and gives 0.25.
struct LoopCase {
    int loops;
    LoopType type;
    float seconds; // with a duration of 1 s
    float expected;
};

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    // Two yoyo runs end back at 0 and three end at 1. A count of -1 loops without end: at 101.25 s
    // the yoyo has finished 101 runs and is on a backward one, hence 0.75.
    const LoopCase cases[] = {
        {2, LoopType::Restart, 1.5F, 0.5F},
        {2, LoopType::Restart, 5, 1},
        {2, LoopType::Yoyo, 1.25F, 0.75F},
        {2, LoopType::Yoyo, 5, 0},
        {3, LoopType::Yoyo, 5, 1},
        {3, LoopType::Yoyo, 2.25F, 0.25F},
        {-1, LoopType::Yoyo, 101.25F, 0.75F},
        {-1, LoopType::Restart, 100.25F, 0.25F},
    };
    for (const LoopCase& c : cases) {
        float value = 0;
        Tweens().To(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Run(c.seconds, 0.25F);
        EXPECT_NEAR(value, c.expected, 1e-3F) << c.loops << " loops, " << c.seconds << " s";
        // The endless rows would otherwise go on into the next row, calling a setter whose
        // captured `value` has gone out of scope.
        Tweens().KillAll();
    }
}

TEST_F(TweenTest, CompletingAnEndlessLoopStopsItAtTheEndValue) {
    float value = 0;
    TweenHandle handle = Tweens().To(0, 1, 1, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
    Run(10.5F);
    EXPECT_TRUE(handle.IsPlaying());
    // With no last run to jump to, completing an endless yoyo must settle on the end value,
    // whichever way it was going.
    handle.Complete();
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, RestartLoopsRunFromTheFirstStartValue) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetColor(Color::White().WithAlpha(0.5F));
    std::vector<float> alphas;
    Tweens().Fade(renderer, 1, 0.25F).SetLoops(3).SetEase(Ease::Linear).OnUpdate([&] {
        alphas.push_back(renderer.GetColor().a);
    });
    Run(1, 0.125F);
    // Each run climbs from 0.5 through 0.75 to 1 in two frames. Reading the start again for each
    // loop would give a flat 1 after the first run. Eight frames pass but only six updates are
    // seen, since the tween ends with its third run.
    EXPECT_EQ(alphas, (std::vector<float>{0.75F, 1, 0.75F, 1, 0.75F, 1}));
}

TEST_F(TweenTest, FadesChangeAlphaOnlyAndColourTweensEndAtTheColour) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetColor({0.2F, 0.4F, 0.6F, 1});
    auto& label = runtime->CreateObject("Label").AddComponent<TextLabel>("Score");
    Tweens().Fade(renderer, 0, 0.1F).SetEase(Ease::OutSine);
    Tweens().ColorTo(label, {0.85F, 0.85F, 0.85F, 0.5F}, 0.5F);
    Run(0.05F);
    EXPECT_EQ(renderer.GetColor().r, 0.2F);
    Run(1);
    EXPECT_EQ(renderer.GetColor(), (Color{0.2F, 0.4F, 0.6F, 0}));
    EXPECT_EQ(label.GetColor(), (Color{0.85F, 0.85F, 0.85F, 0.5F}));
}

TEST_F(TweenTest, FloatTweensThroughGetterAndSetterOrCallbackAndRelative) {
    float speed = 2;
    // Relative makes 3 an offset from what the getter returns at the start, so `speed` ends at 2 +
    // 3 = 5.
    Tweens().To([&] { return speed; }, [&](float v) { speed = v; }, 3, 0.2F).SetRelative();
    float counted = -1;
    Tweens().To(0, 150, 0.15F, [&](float v) { counted = v; }).SetEase(Ease::Linear);
    Run(0.5F);
    EXPECT_EQ(speed, 5);
    EXPECT_EQ(counted, 150);
}

TEST_F(TweenTest, RelativeMoveGoesByTheOffset) {
    object.SetPosition({1, -3, 0});
    Tweens().MoveY(object, 2.6F, 0.5F).SetRelative();
    Run(1);
    // The end is a sum, -3 + 2.6, so it is compared with a tolerance, unlike absolute targets.
    EXPECT_NEAR(object.Position().y, -0.4F, 1e-6F);
    EXPECT_EQ(object.Position().x, 1);
}

// Lets one test body serve three kinds of punch: `start` launches it, `read` picks the single
// number to follow, `start_value` is where that number rests, and `punch` is how far it should
// swing.
struct PunchCase {
    const char* name;
    std::function<TweenHandle(TweenManager&, GameObject&)> start;
    std::function<float(const GameObject&)> read;
    float start_value;
    float punch;
};

TEST_F(TweenTest, PunchesSwingAroundTheStartAndEndExactlyOnIt) {
    object.SetLocalPosition({0.5F, -0.5F, 0});
    object.SetLocalRotation(30);
    const PunchCase cases[] = {
        {"position",
         [](TweenManager& t, GameObject& o) {
             return t.PunchPosition(o, {0.16F, 0, 0}, 0.5F, 10, 1);
         },
         [](const GameObject& o) { return o.LocalPosition().x; }, 0.5F, 0.16F},
        {"scale",
         [](TweenManager& t, GameObject& o) {
             return t.PunchScale(o, {0.32F, -0.32F, 0}, 0.35F, 10, 1);
         },
         [](const GameObject& o) { return o.LocalScale().x; }, 1, 0.32F},
        {"rotation", [](TweenManager& t, GameObject& o) { return t.PunchRotation(o, 45, 0.5F, 10, 1); },
         [](const GameObject& o) { return o.LocalRotation(); }, 30, 45},
    };
    for (const PunchCase& c : cases) {
        TweenHandle handle = c.start(Tweens(), object).SetEase(Ease::Linear);
        // Frames of 5 ms are fine enough to catch the peak of a fast swing, and 0.6 s outlasts the
        // longest punch, so the last sample is the resting value. The next case starts from that
        // same object.
        const std::vector<float> seen = Sample(
            0.6F, [&] { return c.read(object); }, 0.005F);
        const auto [low, high] = std::minmax_element(seen.begin(), seen.end());
        EXPECT_NEAR(*high - c.start_value, c.punch, c.punch * 0.15F) << c.name;
        EXPECT_LT(*low, c.start_value) << c.name << " swings back past the start";
        EXPECT_EQ(seen.back(), c.start_value) << c.name;
        EXPECT_FALSE(handle.IsActive()) << c.name;
    }
    EXPECT_EQ(object.LocalScale(), Vec3::One());
}

TEST_F(TweenTest, PunchWithoutElasticityNeverSwingsBack) {
    Tweens().PunchScale(object, {0.3F, 0.3F, 0.3F}, 0.1F, 0, 0);
    const std::vector<float> seen = Sample(
        0.2F, [&] { return object.LocalScale().x; }, 0.005F);
    // The resting scale is 1, so no sample may fall below it. The check after it makes sure the
    // punch moved at all.
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 1);
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 1.2F);
    EXPECT_EQ(seen.back(), 1);
}

TEST_F(TweenTest, ShakesStayWithinTheStrengthAndEndAtTheStart) {
    object.SetLocalPosition({0.5F, -0.5F, 0});
    Tweens().ShakePosition(object, 0.2F, {0.24F, 0.24F, 0}, 40, 90);
    Tweens().ShakeRotation(object, 0.5F, 45, 10, 90);
    std::vector<Vec3> positions;
    std::vector<float> rotations;
    // Forty frames of 1/60 s last about 0.67 s, longer than both shakes, which run together on
    // different properties of one object.
    for (int i = 0; i < 40; ++i) {
        runtime->Frame(1.0 / 60);
        positions.push_back(object.LocalPosition());
        rotations.push_back(object.LocalRotation());
    }
    bool moved = false;
    for (const Vec3& p : positions) {
        EXPECT_LE(std::abs(p.x - 0.5F), 0.24F + 1e-5F);
        EXPECT_LE(std::abs(p.y + 0.5F), 0.24F + 1e-5F);
        EXPECT_EQ(p.z, 0);
        // The limits above would also hold for a shake that does nothing, so at least one sample
        // must differ from the start.
        moved = moved || p != Vec3{0.5F, -0.5F, 0};
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(*std::max_element(rotations.begin(), rotations.end()), 5);
    EXPECT_EQ(object.LocalPosition(), (Vec3{0.5F, -0.5F, 0}));
    EXPECT_EQ(object.LocalRotation(), 0);
}

TEST_F(TweenTest, SnappedShakeWritesWholeNumbers) {
    // The start is whole, so the snapped samples can be whole too and the shake can still end
    // exactly on its start.
    object.SetLocalPosition({3, 4, 0});
    Tweens().ShakePosition(object, 1, {5, 5, 0}, 10, 90, true);
    for (const float x : Sample(1, [&] { return object.LocalPosition().x; }))
        EXPECT_EQ(x, std::round(x));
    EXPECT_EQ(object.LocalPosition(), (Vec3{3, 4, 0}));
}

TEST_F(TweenTest, AReplayedShakeFollowsTheSamePath) {
    TweenHandle shake = Tweens().ShakePosition(object, 0.1F, {0.1F, 0.2F, 0}, 15, 90).SetKept();
    auto path = [&] {
        // Folds both axes into one number, with y weighted by ten so that opposite changes in x
        // and y do not simply cancel.
        return Sample(0.1F, [&] { return object.LocalPosition().x + 10 * object.LocalPosition().y; });
    };
    const std::vector<float> first = path();
    shake.Restart();
    EXPECT_EQ(path(), first);
}

TEST_F(TweenTest, ShakeRandomnessComesFromTheManagersCosmeticGenerator) {
    auto path = [&](uint64_t seed) {
        // Reseeding before each shake makes its random draws repeatable. Each sample covers the
        // whole 0.2 s, so the next shake starts from the same resting place.
        Tweens().Random() = CosmeticRandom(seed);
        Tweens().ShakePosition(object, 0.2F, {1, 1, 0}, 30, 90);
        return Sample(0.2F, [&] { return object.LocalPosition().x; });
    };
    const std::vector<float> a = path(1);
    EXPECT_EQ(path(1), a);
    EXPECT_NE(path(2), a);
}

TEST_F(TweenTest, KeptTweenRestartsWithoutAllocatingASlot) {
    int completions = 0;
    TweenHandle jiggle =
        Tweens().ShakePosition(object, 0.2F, {0.24F, 0.24F, 0}, 40, 90).SetKept().OnComplete([&] {
            ++completions;
        });
    Run(0.3F);
    // Measured after the first run has ended, while the kept tween still holds its slot. Fifty
    // restarts must leave both numbers alone, and with the first run they make 51 completions.
    const size_t pool = Tweens().PoolSize();
    const size_t active = Tweens().ActiveCount();
    for (int i = 0; i < 50; ++i) {
        jiggle.Restart();
        EXPECT_TRUE(jiggle.IsPlaying());
        Run(0.3F);
    }
    EXPECT_EQ(Tweens().PoolSize(), pool);
    EXPECT_EQ(Tweens().ActiveCount(), active);
    EXPECT_EQ(completions, 51);
    EXPECT_EQ(object.LocalPosition(), Vec3{});
}

TEST_F(TweenTest, FinishedTweensReturnTheirSlotsForReuse) {
    for (int i = 0; i < 10; ++i) {
        Tweens().Move(object, {static_cast<float>(i), 0, 0}, 0.1F);
        Run(0.2F);
    }
    // Each move is over before the next is created, so ten tweens in a row need just one slot.
    EXPECT_EQ(Tweens().PoolSize(), 1U);
    EXPECT_EQ(Tweens().ActiveCount(), 0U);
}

TEST_F(TweenTest, RewindGoesBackToTheStartAndPauses) {
    auto& label = object.AddComponent<TextLabel>();
    TweenHandle fade = Tweens().Fade(label, 0, 1).SetKept();
    Run(2);
    EXPECT_EQ(label.GetColor().a, 0);
    fade.Complete();
    // The tween is kept, so it can still be rewound after its end. The start alpha returns at
    // once, and the next two seconds show that it stays paused until `Restart`.
    fade.Rewind();
    EXPECT_EQ(label.GetColor().a, 1);
    EXPECT_TRUE(fade.IsActive());
    EXPECT_FALSE(fade.IsPlaying());
    Run(2);
    EXPECT_EQ(label.GetColor().a, 1);
    fade.Restart();
    Run(2);
    EXPECT_EQ(label.GetColor().a, 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    GameObject& other = runtime->CreateObject("Other");
    Tweens().MoveX(object, 1, 0.5F).SetUnscaled();
    Tweens().MoveX(other, 1, 0.5F);
    // A scale of 0 gives scaled tweens no time at all, while the unscaled one still advances by
    // the frame's own length.
    runtime->Time().SetTimeScale(0);
    Run(1);
    EXPECT_EQ(object.Position().x, 1);
    EXPECT_EQ(other.Position().x, 0);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensWithoutCallingBack) {
    GameObject& doomed = runtime->CreateObject("Doomed");
    auto& renderer = doomed.CreateChild("Picture").AddComponent<SpriteRenderer>();
    bool completed = false;
    TweenHandle move = Tweens().Move(doomed, {5, 5, 0}, 1).OnComplete([&] { completed = true; });
    TweenHandle fade = Tweens().Fade(renderer, 0, 1).SetKept();
    // This tween writes to no object, so only the link ties its life to `doomed`. The fade above
    // hangs on it differently, through a component on a child.
    TweenHandle linked = Tweens().To(0, 1, 1, [](float) {}).SetLink(doomed);
    Run(0.25F);
    doomed.Destroy();
    // The handles must be dead right after `Destroy`, before a frame runs, because a tween stepped
    // later would write to memory that is about to go.
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    Run(2); // the objects' memory is freed at the end of the first of these frames
    move.Complete();
    fade.Restart();
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens().ActiveCount(), 0U);
}

TEST_F(TweenTest, CompletingInOnDisableJumpsABlockToItsCell) {
    // The grid's blocks complete their running move when they are disabled.
    struct Block : Component {
        TweenHandle tweener;
        void OnDisable() override { tweener.Complete(); }
    };
    auto& block = object.AddComponent<Block>();
    block.tweener = Tweens().Move(object, {1, 0, 0}, 0.1F).SetEase(Ease::Linear);
    runtime->Frame(0.02);
    // Disabling calls `OnDisable` straight away, so the block stands on its cell with no further
    // frame.
    object.SetActive(false);
    EXPECT_EQ(object.Position(), (Vec3{1, 0, 0}));
    EXPECT_FALSE(block.tweener.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    GameObject& other = runtime->CreateObject("Other");
    TweenHandle victim = Tweens().MoveX(other, 9, 1);
    TweenHandle follow;
    TweenHandle self = Tweens().MoveX(object, 1, 0.1F);
    // The callback kills another tween, then its own while that one is completing, and then adds
    // 300 more. The manager must not hold on to references into its pool across the call.
    self.OnComplete([&] {
        victim.Kill();
        self.Kill();
        for (int i = 0; i < 300; ++i) // forces the pool to grow while a callback runs
            follow = Tweens().MoveY(object, 2, 0.1F);
    });
    Run(0.5F);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(object.Position(), (Vec3{1, 2, 0}));
    // All 300 moves share one target and end at y = 2 within the 0.5 s, so nothing may be left
    // running.
    EXPECT_EQ(Tweens().ActiveCount(), 0U);
}

TEST_F(TweenTest, KillTweensOfEndsOnlyThatObjectsTweens) {
    GameObject& other = runtime->CreateObject("Other");
    TweenHandle a = Tweens().MoveY(object, -25, 10);
    TweenHandle b = Tweens().Scale(object, 2, 10);
    TweenHandle c = Tweens().MoveY(other, -25, 10);
    Tweens().KillTweensOf(object);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
}

TEST_F(TweenTest, HandlesOutliveTheirManagerSafely) {
    TweenHandle handle = Tweens().MoveX(object, 1, 1);
    // Destroys the manager and also the object behind `object`, so from here on only the handle
    // may be touched.
    runtime.reset();
    EXPECT_FALSE(handle.IsActive());
    handle.Complete();
    handle.Kill();
}

} // namespace
} // namespace brixelo::rt
