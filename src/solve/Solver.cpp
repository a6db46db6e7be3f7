#include "solve/Solver.h"

#include "solve/WalkPlanner.h"

#include <array>
#include <chrono>
#include <cmath>
#include <queue>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

namespace brixelo::solve {

namespace {

using Clock = std::chrono::steady_clock;
using Result = LevelPlayer::Result;

constexpr int64_t kProgressEvery = 16;
constexpr std::array<Action, 5> kSingleActions{Action::Right, Action::Up, Action::Left, Action::Down,
                                               Action::Wait};

// A state the search reached alive, and the play that reached it.
struct Node {
    Plan plan;
    // Diamonds and keys collected.
    int32_t gain = 0;
};

// A play to try: a node's play and more actions.
struct Candidate {
    size_t parent = 0;
    std::vector<Action> more;
    int32_t expectedGain = 0;
    int64_t length = 0;
    uint64_t order = 0;
};

uint64_t Mix(uint64_t hash, int64_t value) {
    hash ^= static_cast<uint64_t>(value) + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

// What makes two states alike: where the player is, what it holds, and every block, or every block but
// sand when `sandAlike`.
uint64_t StateKey(const LevelPlayer::Snapshot& snapshot, bool sandAlike) {
    uint64_t hash = Mix(Mix(0, snapshot.diamonds), snapshot.keys);
    hash = Mix(Mix(hash, std::lround(snapshot.player.x)), std::lround(snapshot.player.y));
    for (const auto& block : snapshot.blocks) {
        if (sandAlike && block.type == static_cast<int32_t>(BlockType::Sand)) continue;
        hash = Mix(Mix(Mix(Mix(hash, block.x), block.y), block.type), block.variant);
    }
    return hash;
}

uint64_t Scramble(uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDULL;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ULL;
    return value ^ (value >> 33);
}

// The order a variant tries candidates in: 0 greedy for diamonds, 1 diamonds weighed against moves,
// 2 shortest plays first; variants above 2 take one of these with their own tie-breaking.
class Order {
public:
    explicit Order(int32_t searchVariant) : variant(searchVariant) {}
    // True when `a` is tried after `b`.
    bool operator()(const Candidate& a, const Candidate& b) const { return Key(a) > Key(b); }

private:
    std::tuple<int64_t, int64_t, uint64_t> Key(const Candidate& c) const {
        const uint64_t tie =
            variant < 3 ? c.order : Scramble(c.order * 1000003ULL + static_cast<uint64_t>(variant));
        switch (variant % 3) {
        case 0:
            return {-c.expectedGain, c.length, tie};
        case 1:
            return {c.length - 24 * static_cast<int64_t>(c.expectedGain), 0, tie};
        default:
            return {c.length, 0, tie};
        }
    }
    int32_t variant;
};

bool Better(const Solution& a, const Solution& b) {
    if (a.score.score != b.score.score) return a.score.score > b.score.score;
    return a.steps < b.steps;
}

class Search {
public:
    Search(LevelPlayer& levelPlayer, const SolveOptions& solveOptions)
        : player(levelPlayer), options(solveOptions), queue(Order(solveOptions.variant)),
          sandAlike(solveOptions.variant % 2 == 1),
          deadline(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(solveOptions.seconds))) {}

    SolveResult Run() {
        player.Restart();
        AddNode(Node{}, player.TakeSnapshot());
        current = 0;
        while (!queue.empty() && !OutOfBudget()) {
            Candidate next = queue.top();
            queue.pop();
            Try(next);
            if (result.solution && !options.best) return result;
        }
        // Merged states may hide a win: only a search that tells every state apart proves there is none.
        result.exhausted = queue.empty() && !sandAlike;
        return result;
    }

private:
    bool OutOfBudget() const { return result.plays >= options.playLimit || Clock::now() >= deadline; }

    void AddNode(Node node, const LevelPlayer::Snapshot& snapshot) {
        seen.insert(StateKey(snapshot, sandAlike));
        node.gain = snapshot.diamonds + snapshot.keys;
        const size_t index = nodes.size();
        const size_t length = node.plan.actions.size();
        nodes.push_back(std::move(node));
        if (length >= Solver::kMaxActions) return;
        std::set<std::vector<Action>> planned;
        for (Walk& walk : WalkPlanner::Plan(snapshot, Solver::kMaxWalk)) {
            if (!planned.insert(walk.actions).second) continue;
            Push(index, std::move(walk.actions), walk.gain);
        }
        for (const Action action : kSingleActions)
            if (planned.insert({action}).second) Push(index, {action}, 0);
    }

    void Push(size_t parent, std::vector<Action> more, int32_t gain) {
        Candidate candidate;
        candidate.parent = parent;
        candidate.expectedGain = nodes[parent].gain + gain;
        candidate.length = static_cast<int64_t>(nodes[parent].plan.actions.size() + more.size());
        candidate.more = std::move(more);
        candidate.order = nextOrder++;
        queue.push(std::move(candidate));
    }

    // Brings the play to the end of node `parent`, the first `actions` actions of `plan`, restarting
    // when it is not there.
    void Reach(size_t parent, const Plan& plan, size_t actions) {
        if (current == parent) return;
        player.Restart(plan.HeldAt(0));
        RunTo(plan, Plan::StartOf(actions));
    }

    // Runs the play on to `step` or its end; the result it ended with.
    Result RunTo(const Plan& plan, int64_t step) {
        while (player.StepsRun() < step) {
            player.Step(plan.HeldAt(player.StepsRun() + 1));
            if (const Result ended = player.GetResult(); ended != Result::Playing) return ended;
        }
        return Result::Playing;
    }

    void Try(const Candidate& candidate) {
        ++result.plays;
        if (options.progress && result.plays % kProgressEvery == 0) options.progress(result.plays);
        Node node{nodes[candidate.parent].plan, 0};
        const size_t prefix = node.plan.actions.size();
        node.plan.actions.insert(node.plan.actions.end(), candidate.more.begin(), candidate.more.end());
        Reach(candidate.parent, node.plan, prefix);
        current = kNowhere;
        const Result ended = RunTo(node.plan, Plan::StartOf(node.plan.actions.size()));
        if (ended == Result::Won) return Won(std::move(node.plan));
        if (ended == Result::Lost) return;
        const LevelPlayer::Snapshot snapshot = player.TakeSnapshot();
        if (seen.contains(StateKey(snapshot, sandAlike))) return;
        current = nodes.size();
        AddNode(std::move(node), snapshot);
    }

    void Won(Plan plan) {
        const LevelPlayer::Snapshot snapshot = player.TakeSnapshot();
        Solution solution;
        solution.steps = snapshot.step;
        solution.moves = snapshot.moves;
        solution.score = snapshot.score.value_or(Core::Score{});
        solution.foundAfter = result.plays;
        // Nothing after the win is played.
        while (!plan.actions.empty() && Plan::StartOf(plan.actions.size() - 1) >= solution.steps)
            plan.actions.pop_back();
        solution.plan = std::move(plan);
        if (!result.solution || Better(solution, *result.solution)) result.solution = std::move(solution);
    }

    static constexpr size_t kNowhere = static_cast<size_t>(-1);

    LevelPlayer& player;
    const SolveOptions& options;
    std::vector<Node> nodes;
    std::priority_queue<Candidate, std::vector<Candidate>, Order> queue;
    // Odd variants take states that differ only in the sand dug for alike: far fewer states where the
    // player digs a long way, at the cost of missing a win that needs sand kept in its place.
    bool sandAlike;
    std::unordered_set<uint64_t> seen;
    Clock::time_point deadline;
    SolveResult result;
    uint64_t nextOrder = 0;
    // The node whose end the play stands at, if any.
    size_t current = kNowhere;
};

} // namespace

Solver::Solver(LevelPlayer& levelPlayer, SolveOptions solveOptions)
    : player(levelPlayer), options(std::move(solveOptions)) {
}

SolveResult Solver::Run() {
    return Search(player, options).Run();
}

} // namespace brixelo::solve
