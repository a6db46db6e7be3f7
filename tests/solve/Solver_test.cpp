// The solver on small levels: it finds the play a level needs (a push, a teleport), every play it finds
// wins again from a fresh load, and a level that cannot be won is searched to the end without a claim.
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "solve/LevelCheck.h"
#include "solve/ParallelSearch.h"
#include "solve/PlayCheck.h"
#include "solve/Solver.h"
#include "storage/LevelSource.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brixelo::solve {
namespace {

// The boulder rests on sand, so it neither rolls nor falls until pushed over the pit beside it.
constexpr const char* kPushLevel = R"(name: Push
diamonds: 1
map:
#######
#P*O.E#
###:.##
#######
)";

// The wall can only be passed by the sending teleporter, which sends the player on to the receiver.
constexpr const char* kTeleportLevel = R"(name: Teleport
diamonds: 1
map:
#########
#P.T#t*E#
#########
)";

// The exit is walled off.
constexpr const char* kSealedLevel = R"(name: Sealed
diamonds: 1
map:
#######
#P*.#E#
#######
)";

Level Parse(const char* source) {
    std::string error;
    auto level = LevelSource::Parse(source, error);
    EXPECT_TRUE(level.has_value()) << error;
    return level.value_or(Level{});
}

struct Played {
    SolveResult result;
    std::optional<LevelPlayer::Snapshot> confirmed;
};

Played Solve(const char* source, SolveOptions options) {
    test::TempDir root;
    platform::HeadlessDriver driver{root.Path()};
    LevelPlayer player{driver.Runtime()};
    const Level level = Parse(source);
    EXPECT_TRUE(player.LoadLevel(level, "level"));
    Played played{Solver(player, options).Run(), std::nullopt};
    if (!played.result.solution) return played;
    const InputScript inputs = played.result.solution->plan.ToInputs();
    EXPECT_TRUE(player.LoadLevel(level, "level", inputs.HeldAt(0)));
    played.confirmed = PlayCheck::Won(player, inputs, played.result.solution->steps + 50);
    return played;
}

TEST(SolverTest, FindsThePlayEachLevelNeedsOrSearchesToTheEnd) {
    struct Case {
        const char* name;
        const char* source;
        bool winnable;
    };
    const Case cases[] = {
        {"pushing a boulder into a pit", kPushLevel, true},
        {"through a teleporter", kTeleportLevel, true},
        {"exit walled off", kSealedLevel, false},
    };
    // Variant 1 takes states that differ only in dug sand for alike, so running out proves nothing.
    for (const int32_t variant : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", variant " + std::to_string(variant));
            SolveOptions options;
            options.seconds = 60;
            options.variant = variant;
            const Played played = Solve(c.source, options);
            ASSERT_EQ(played.result.solution.has_value(), c.winnable);
            EXPECT_GT(played.result.plays, 0);
            if (!c.winnable) {
                EXPECT_EQ(played.result.exhausted, variant == 0);
                continue;
            }
            ASSERT_TRUE(played.confirmed.has_value()) << "the play did not win again from a fresh load";
            EXPECT_EQ(played.confirmed->step, played.result.solution->steps);
            EXPECT_EQ(played.confirmed->moves, played.result.solution->moves);
            ASSERT_TRUE(played.confirmed->score.has_value());
            EXPECT_EQ(played.confirmed->score->score, played.result.solution->score.score);
        }
}

TEST(SolverTest, BestKeepsSearchingForAHigherScore) {
    SolveOptions first;
    SolveOptions best;
    best.best = true;
    best.seconds = 60;
    const Played found = Solve(kTeleportLevel, first);
    const Played kept = Solve(kTeleportLevel, best);
    ASSERT_TRUE(found.result.solution && kept.result.solution);
    EXPECT_TRUE(kept.result.exhausted);
    EXPECT_GE(kept.result.solution->score.score, found.result.solution->score.score);
    EXPECT_GE(kept.result.plays, found.result.plays);
}

// A job searching the level `source`, in a game of its own.
ParallelSearch::Job JobOn(const char* source) {
    return [source](const SolveOptions& options) {
        test::TempDir root;
        platform::HeadlessDriver driver{root.Path()};
        LevelPlayer player{driver.Runtime()};
        if (!player.LoadLevel(Parse(source), "level")) return SolveResult{};
        return Solver(player, options).Run();
    };
}

TEST(ParallelSearchTest, JobsAnswerTheSamePlayOnEveryRun) {
    const auto job = JobOn(kPushLevel);
    SolveOptions options;
    options.seconds = 60;
    const auto first = ParallelSearch::Run(3, options, job);
    const auto second = ParallelSearch::Run(3, options, job);
    ASSERT_TRUE(first.error.empty()) << first.error;
    ASSERT_TRUE(first.solution && second.solution);
    EXPECT_EQ(first.solution->plan.actions, second.solution->plan.actions);
    EXPECT_EQ(first.solution->foundAfter, second.solution->foundAfter);
    EXPECT_EQ(first.plays, second.plays);
    EXPECT_GE(first.plays, first.solution->foundAfter);
}

TEST(ParallelSearchTest, TheJobThatTellsStatesApartProvesALevelCannotBeWon) {
    SolveOptions options;
    options.seconds = 60;
    const auto first = ParallelSearch::Run(2, options, JobOn(kSealedLevel));
    const auto second = ParallelSearch::Run(2, options, JobOn(kSealedLevel));
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_FALSE(first.solution.has_value());
    EXPECT_TRUE(first.exhausted);
    EXPECT_EQ(first.plays, second.plays);
}

TEST(ParallelSearchTest, AnAnswerReadsBackAsItWasSent) {
    SolveResult result;
    result.plays = 41;
    Solution solution;
    solution.plan.actions = {Action::Right, Action::Wait, Action::Down, Action::Left, Action::Up};
    solution.steps = 50;
    solution.moves = 4;
    solution.score = {100, 200, 300, 600, 2};
    solution.foundAfter = 40;
    result.solution = solution;
    const auto read = ParallelSearch::Decode(ParallelSearch::Encode(result));
    ASSERT_TRUE(read && read->solution);
    EXPECT_EQ(read->plays, 41);
    EXPECT_EQ(read->solution->plan.actions, solution.plan.actions);
    EXPECT_EQ(read->solution->score, solution.score);
    EXPECT_EQ(read->solution->foundAfter, 40);
    EXPECT_FALSE(ParallelSearch::Decode("41 0 1 50 4 x").has_value());
}

TEST(LevelCheckTest, AMeasuredScoreSuggestsThresholdsBelowIt) {
    struct Case {
        int32_t score;
        StarScores expected;
    };
    const Case cases[] = {
        {27919, {19500, 26000}}, // First Steps' kept play
        {26000, {18000, 24500}}, // already on a step of 500
        {5000, {0, 3500}},       // a short level: two stars for any win
        {900, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelCheck::ScoresFrom(c.score), c.expected) << c.score;
}

} // namespace
} // namespace brixelo::solve
