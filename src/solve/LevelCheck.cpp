/*
 * Runs a ParallelSearch for a level in memory and turns its outcome into one lasting Answer. The
 * constructor makes a scratch folder per job, then starts the jobs; each child process searches,
 * replays its find and sends back what the replay measured. Poll asks the search for news, and
 * once that has settled, Settle stores the answer and drops the search. From then on plays and
 * seconds come from the stored answer and no longer change.
 */
#include "solve/LevelCheck.h"

#include "flow/InputScript.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Log.h"
#include "solve/PlayCheck.h"

#include <algorithm>
#include <string_view>
#include <thread>
#include <utility>

namespace brixelo::solve {

namespace {

constexpr const char* kLevelName = "Check";
constexpr int32_t kMaxJobs = 4;
constexpr int32_t kThreeStarSlack = 1500;
constexpr int32_t kTwoStarSlack = 8000;
constexpr int32_t kScoreStep = 500;

// Plays `found` again from a fresh load and takes that play's figures; false when it does not win.
bool Confirm(LevelPlayer& player, const Level& level, Solution& found) {
    const InputScript inputs = found.plan.ToInputs();
    if (!player.LoadLevel(level, kLevelName, inputs.HeldAt(0))) return false;
    // The step limit leaves the replay a little slack past the search's own count, but ends one
    // that does not win.
    const auto won = PlayCheck::Won(player, inputs, found.steps + PlayCheck::kStepSlack);
    if (!won || !won->score) return false;
    found.steps = won->step;
    found.moves = won->moves;
    found.score = *won->score;
    return true;
}

// One job, in its own process: search, then play the play found again.
SolveResult SearchAndConfirm(const Level& level, const std::string& root, const SolveOptions& options) {
    const rt::Log::SinkScope quiet{[](rt::LogLevel, std::string_view) {}};
    platform::HeadlessDriver driver(root);
    LevelPlayer player(driver.Runtime());
    SolveResult result;
    if (player.LoadLevel(level, kLevelName)) result = Solver(player, options).Run();
    // A play that fails the replay is dropped; the play count and the exhausted flag stay as the
    // search left them.
    if (result.solution && !Confirm(player, level, *result.solution)) result.solution.reset();
    return result;
}

// Rounds down to a multiple of 500 with 0 as the floor: 12740 gives 12500, while 499 and -700 both
// give 0.
int32_t RoundDown(int32_t score) {
    return std::max(0, score - score % kScoreStep);
}

} // namespace

LevelCheck::LevelCheck(const Level& level, int32_t jobs, double seconds)
    : budget(seconds), started(std::chrono::steady_clock::now()) {
    // The folders exist before the first fork, since job i looks up roots[i] in its own copy of
    // this object. If one cannot be made, the answer is set at once and search stays null; Poll
    // then returns before using it.
    for (int32_t i = 0; i < jobs; ++i) {
        roots.push_back(std::make_unique<rt::fs::ScratchFolder>("brixelo-check"));
        if (roots.back()->Path().empty()) {
            answer = Answer{};
            answer->error = "cannot create a scratch folder";
            return;
        }
    }
    SolveOptions options;
    options.seconds = seconds;
    search = std::make_unique<ParallelSearch>(jobs, options, [this, level](const SolveOptions& job) {
        return SearchAndConfirm(level, roots[static_cast<size_t>(job.variant)]->Path(), job);
    });
}

LevelCheck::~LevelCheck() {
    // The jobs go before the folders they write in.
    search.reset();
}

bool LevelCheck::Poll() {
    if (answer) return true;
    if (!search->Poll(0)) return false;
    Settle(search->Finish());
    return true;
}

void LevelCheck::Settle(ParallelSearch::Outcome outcome) {
    // SecondsRun is read while answer is still empty, so it measures the clock, and that figure is
    // frozen.
    answer = Answer{std::move(outcome.solution), outcome.plays, outcome.exhausted, std::move(outcome.error),
                    SecondsRun()};
    search.reset();
}

int64_t LevelCheck::Plays() const {
    if (answer) return answer->plays;
    return search ? search->Plays() : 0;
}

double LevelCheck::SecondsRun() const {
    if (answer) return answer->seconds;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

int32_t LevelCheck::DefaultJobs() {
    // hardware_concurrency may report 0, which the clamp lifts to 1 job; 4 cores give 3 jobs and
    // 16 give 4.
    const auto cores = static_cast<int32_t>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMaxJobs);
}

StarScores LevelCheck::ScoresFrom(int32_t score) {
    // A play of 20740 leaves 12740 and 19240, rounded to mid 12500 and max 19000; one of 6000
    // gives 0 and 4500.
    return {RoundDown(score - kTwoStarSlack), RoundDown(score - kThreeStarSlack)};
}

} // namespace brixelo::solve
