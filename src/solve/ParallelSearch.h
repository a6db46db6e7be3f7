// Runs several searches at once, each in a process of its own (the game's services serve one runtime
// per process), and picks one answer the same way whatever the timing: without `best`, the play found
// after the fewest plays tried (ties to the lower job), which needs every other job to have tried as many
// plays or to have stopped; with `best`, the highest score (then fewer steps, then the lower job) once
// every job has used its time. A search runs while its owner goes on with its own work and looks in now
// and then (`Poll`); dropping it stops every job.
#pragma once

#include "solve/Solver.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brixelo::solve {

class ParallelSearch {
public:
    // One job's search: runs in its own process, with `options` carrying its variant, budget and a
    // progress report that the parent reads.
    using Job = std::function<SolveResult(const SolveOptions& options)>;

    struct Outcome {
        std::optional<Solution> solution;
        // Plays tried by every job together; without `best`, up to the number the chosen play was found
        // after, for each job.
        int64_t plays = 0;
        // A job that tells every state apart ran out of plays to try: no play wins.
        bool exhausted = false;
        // Set when a job could not be started or died; the search then answers nothing.
        std::string error;
    };

    // Starts `jobs` processes, each running `job`; they are forked here, from the caller's thread.
    ParallelSearch(int32_t jobs, const SolveOptions& options, const Job& job);
    ParallelSearch(const ParallelSearch&) = delete;
    ParallelSearch& operator=(const ParallelSearch&) = delete;
    // Stops the jobs still running.
    ~ParallelSearch();

    // Reads what the jobs have reported, waiting at most `waitMilliseconds` for news; true once the
    // answer is settled (or a job failed).
    bool Poll(int waitMilliseconds);
    // Plays tried so far by every job together, as last reported.
    int64_t Plays() const;
    // The answer, once `Poll` said it is settled; stops every job.
    Outcome Finish();

    // Starts the search and waits for its answer.
    static Outcome Run(int32_t jobs, const SolveOptions& options, const Job& job);

    // The line a job sends for its answer, and its reading.
    static std::string Encode(const SolveResult& result);
    static std::optional<SolveResult> Decode(const std::string& line);

    // One job as the parent sees it.
    struct Worker;

private:
    bool Settled() const;

    bool best = false;
    std::vector<Worker> workers;
    std::chrono::steady_clock::time_point giveUp;
    std::string error;
};

} // namespace brixelo::solve
