/*
 * Runs a search in several forked processes and picks one answer. Each child reports over its own
 * pipe in text lines: P with its play count while it searches, and one R line with the result at
 * the end. The parent collects these in Poll, Choose decides which solution wins and whether a
 * running job could still change that, and Finish builds the outcome and ends the children. Finish
 * belongs after a Poll that returned true; an error settles the search as well.
 */
#include "solve/ParallelSearch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace brixelo::solve {

// The parent's view of one child. pending holds the bytes after the last newline. running turns
// false once the result line is in, even if the process has yet to exit, so pid and fd stay set
// until Stop.
struct ParallelSearch::Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
    int64_t plays = 0;
    bool running = true;
    std::optional<SolveResult> result;
};

namespace {

using Worker = ParallelSearch::Worker;
using Clock = std::chrono::steady_clock;

// A job that does not answer this long after its time was up is taken for hung.
constexpr double kGraceSeconds = 30;
// A letter's position is the Action value it stands for, so the order must match the enum.
constexpr std::string_view kActionLetters = "RULDW";
constexpr int kPollMilliseconds = 200;

void WriteAll(int fd, const std::string& text) {
    // A pipe may take only part of the text, so the rest is written in further turns. A failed
    // write ends the attempt without a report to the caller.
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

[[noreturn]] void RunChild(int fd, int32_t index, SolveOptions options, const ParallelSearch::Job& job) {
    options.variant = index;
    options.progress = [fd](int64_t plays) { WriteAll(fd, "P " + std::to_string(plays) + "\n"); };
    const SolveResult result = job(options);
    WriteAll(fd, "R " + ParallelSearch::Encode(result) + "\n");
    ::close(fd);
    // The parent's state (test runners, open streams) is not this process's to tear down.
    ::_exit(0);
}

// Ends a child and closes its pipe. waitpid is called even for a job that has answered, or it
// would stay behind as a zombie. pid and fd go back to -1, so a second call, as from the
// destructor after Finish, does nothing.
void Stop(Worker& worker) {
    if (worker.pid > 0) {
        if (worker.running) ::kill(worker.pid, SIGKILL);
        ::waitpid(worker.pid, nullptr, 0);
        worker.pid = -1;
    }
    if (worker.fd >= 0) ::close(worker.fd);
    worker.fd = -1;
    worker.running = false;
}

// Takes the complete lines read so far; false when a line makes no sense.
bool TakeLines(Worker& worker) {
    // Reads may cut a line anywhere. If pending holds P 120, a newline and P 24, plays becomes 120
    // and P 24 waits for the rest of its line.
    size_t end = 0;
    while ((end = worker.pending.find('\n')) != std::string::npos) {
        const std::string line = worker.pending.substr(0, end);
        worker.pending.erase(0, end + 1);
        if (line.starts_with("P ")) {
            worker.plays = std::stoll(line.substr(2));
        } else if (line.starts_with("R ")) {
            worker.result = ParallelSearch::Decode(line.substr(2));
            if (!worker.result) return false;
            worker.plays = worker.result->plays;
            worker.running = false;
        } else {
            return false;
        }
    }
    return true;
}

// The chosen answer so far among finished jobs, and whether any running job could still change it.
struct Choice {
    const Solution* solution = nullptr;
    bool settled = false;
};

bool Earlier(const Solution& a, const Solution& b) {
    return a.foundAfter < b.foundAfter;
}

bool Better(const Solution& a, const Solution& b) {
    if (a.score.score != b.score.score) return a.score.score > b.score.score;
    return a.steps < b.steps;
}

Choice Choose(const std::vector<Worker>& workers, bool best) {
    Choice choice;
    for (const Worker& worker : workers) {
        if (!worker.result || !worker.result->solution) continue;
        const Solution& found = *worker.result->solution;
        // Both comparisons are strict, so a tie stays with the lower job index, whichever answer
        // came in first.
        if (choice.solution == nullptr ||
            (best ? Better(found, *choice.solution) : Earlier(found, *choice.solution)))
            choice.solution = &found;
    }
    choice.settled = true;
    for (const Worker& worker : workers) {
        // With a solution found after 400 plays, a running job at 400 still blocks, as it could
        // tie from a lower index; at 401 it no longer does. With best set, each running job
        // blocks.
        if (!worker.running) continue;
        // A job that has tried more plays than the chosen one needed can only find a later one.
        if (!best && choice.solution != nullptr && worker.plays > choice.solution->foundAfter) continue;
        choice.settled = false;
    }
    return choice;
}

} // namespace

// Writes plays, the exhausted flag and the found flag, then the solution's fields and its actions
// as letters. An exhausted search of 5000 plays without a win gives 5000 1 0. The closing dot
// keeps the last field non-empty for a plan without actions and marks its end.
std::string ParallelSearch::Encode(const SolveResult& result) {
    std::ostringstream out;
    out << result.plays << ' ' << (result.exhausted ? 1 : 0) << ' ' << (result.solution ? 1 : 0);
    if (!result.solution) return out.str();
    const Solution& s = *result.solution;
    out << ' ' << s.steps << ' ' << s.moves << ' ' << s.score.score << ' ' << s.score.stars << ' '
        << s.score.timeScore << ' ' << s.score.moveScore << ' ' << s.score.diamondScore << ' ' << s.foundAfter
        << ' ';
    for (const Action action : s.plan.actions)
        out << kActionLetters[static_cast<size_t>(action)];
    out << '.';
    return out.str();
}

// Reads the fields in the order Encode writes them, so a new field has to go into both. A
// malformed line gives nullopt, which TakeLines passes on as a failure.
std::optional<SolveResult> ParallelSearch::Decode(const std::string& line) {
    std::istringstream in(line);
    SolveResult result;
    int exhausted = 0;
    int found = 0;
    if (!(in >> result.plays >> exhausted >> found)) return std::nullopt;
    result.exhausted = exhausted != 0;
    if (found == 0) return result;
    Solution s;
    std::string actions;
    if (!(in >> s.steps >> s.moves >> s.score.score >> s.score.stars >> s.score.timeScore >>
          s.score.moveScore >> s.score.diamondScore >> s.foundAfter >> actions) ||
        actions.empty() || actions.back() != '.')
        return std::nullopt;
    actions.pop_back();
    for (const char letter : actions) {
        const size_t index = kActionLetters.find(letter);
        if (index == std::string_view::npos) return std::nullopt;
        s.plan.actions.push_back(static_cast<Action>(index));
    }
    result.solution = std::move(s);
    return result;
}

// Starts one child per worker, with at least one worker. giveUp lies 30 seconds past the jobs' own
// budget, so a 60 second search is given up after 90. A failed pipe or fork sets error and ends
// the loop; the destructor stops the children already started.
ParallelSearch::ParallelSearch(int32_t jobs, const SolveOptions& options, const Job& job)
    : best(options.best), workers(static_cast<size_t>(std::max(jobs, 1))),
      giveUp(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(options.seconds + kGraceSeconds))) {
    for (size_t i = 0; i < workers.size(); ++i) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error = "cannot start a search job";
            return;
        }
        // The child never returns from RunChild, so it does not go on with this loop. The parent
        // closes the write end before the next fork, so that no later child holds it open and the
        // pipe ends when its job does.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            RunChild(fds[1], static_cast<int32_t>(i), options, job);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            error = "cannot start a search job";
            return;
        }
        workers[i].pid = pid;
        workers[i].fd = fds[0];
    }
}

ParallelSearch::~ParallelSearch() {
    for (Worker& worker : workers)
        Stop(worker);
}

bool ParallelSearch::Settled() const {
    // error is tested first: after a failed start, workers without a process still count as
    // running.
    return !error.empty() || Choose(workers, best).settled;
}

bool ParallelSearch::Poll(int waitMilliseconds) {
    if (Settled()) return true;
    // polled[i] belongs to owners[i]. The pointers hold because workers keeps its size after
    // construction.
    std::vector<pollfd> polled;
    std::vector<Worker*> owners;
    for (Worker& worker : workers)
        if (worker.running) {
            polled.push_back({worker.fd, POLLIN, 0});
            owners.push_back(&worker);
        }
    if (Clock::now() >= giveUp) {
        error = "a search job did not answer in time";
        return true;
    }
    // An interrupted wait counts as no news: revents started at 0, so the loop below skips the
    // entries.
    if (::poll(polled.data(), polled.size(), waitMilliseconds) < 0 && errno != EINTR) {
        error = "cannot wait for the search jobs";
        return true;
    }
    for (size_t i = 0; i < polled.size(); ++i) {
        // A hang-up is read too, as bytes sent just before the exit may still be in the pipe; a
        // read of 0 means the job ended before its result line.
        if ((polled[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(polled[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            owners[i]->pending.append(buffer, static_cast<size_t>(n));
            if (!TakeLines(*owners[i])) error = "a search job answered nonsense";
        } else if (n == 0 || errno != EINTR) {
            if (owners[i]->running) error = "a search job stopped without an answer";
            owners[i]->running = false;
        }
    }
    return Settled();
}

int64_t ParallelSearch::Plays() const {
    int64_t plays = 0;
    for (const Worker& worker : workers)
        plays += worker.plays;
    return plays;
}

ParallelSearch::Outcome ParallelSearch::Finish() {
    Outcome outcome;
    outcome.error = error;
    const Choice choice = Choose(workers, best);
    if (outcome.error.empty() && choice.solution != nullptr) outcome.solution = *choice.solution;
    // Plays past the chosen one's count depend on timing; they are not counted, so the count is the same
    // on every run.
    const bool cut = !best && outcome.solution;
    for (Worker& worker : workers) {
        // With a solution found after 400 plays, jobs standing at 400, 650 and 380 add 400, 400
        // and 380, so 1180.
        outcome.plays += cut ? std::min(worker.plays, outcome.solution->foundAfter) : worker.plays;
        outcome.exhausted = outcome.exhausted || (worker.result && worker.result->exhausted);
        Stop(worker);
    }
    if (!outcome.error.empty()) outcome.solution.reset();
    return outcome;
}

ParallelSearch::Outcome ParallelSearch::Run(int32_t jobs, const SolveOptions& options, const Job& job) {
    ParallelSearch search(jobs, options, job);
    // Each turn waits up to 200 ms, but news from a job wakes it sooner.
    while (!search.Poll(kPollMilliseconds)) {
    }
    return search.Finish();
}

} // namespace brixelo::solve
