// Checks a level held in memory (one being drawn) for a winning play while its owner goes on with its
// frames: the searches run in processes of their own, each with a headless game in a scratch storage
// root, and each job plays its play once more from a fresh load before it answers, so that nothing is
// claimed that the game would not show. The owner looks in now and then (`Poll`, which never waits)
// and drops the check to cancel it.
#pragma once

#include "runtime/FileSystem.h"
#include "solve/ParallelSearch.h"
#include "solve/Solver.h"
#include "storage/Level.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brixelo::solve {

// Star thresholds suggested by a measured play.
struct StarScores {
    int32_t mid = 0;
    int32_t max = 0;
    bool operator==(const StarScores&) const = default;
};

class LevelCheck {
public:
    struct Answer {
        // A play that won again from a fresh load.
        std::optional<Solution> solution;
        int64_t plays = 0;
        // Every play the search makes was tried: none wins.
        bool exhausted = false;
        // Why the check could not run, if it could not.
        std::string error;
        double seconds = 0;
    };

    // Starts the jobs (forked from the caller's thread) on a copy of `level`.
    LevelCheck(const Level& level, int32_t jobs, double seconds);
    LevelCheck(const LevelCheck&) = delete;
    LevelCheck& operator=(const LevelCheck&) = delete;
    // Stops the jobs still running and removes their storage.
    ~LevelCheck();

    // Takes in the jobs' news without waiting; true once the answer is in.
    bool Poll();
    int64_t Plays() const;
    double SecondsRun() const;
    double Budget() const { return budget; }
    const std::optional<Answer>& GetAnswer() const { return answer; }

    // Jobs for a check on this machine: several cores, leaving the game one of its own.
    static int32_t DefaultJobs();
    // The thresholds a play scoring `score` suggests: three stars a little below it, so that a careful
    // play along the same route earns them, two stars well below (multiples of 500, never below 0).
    static StarScores ScoresFrom(int32_t score);

private:
    void Settle(ParallelSearch::Outcome outcome);

    double budget;
    std::chrono::steady_clock::time_point started;
    std::vector<std::unique_ptr<rt::fs::ScratchFolder>> roots;
    std::unique_ptr<ParallelSearch> search;
    std::optional<Answer> answer;
};

} // namespace brixelo::solve
