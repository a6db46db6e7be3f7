// brixelo-solve: searches for a play that wins a level, through the real level loader and play code,
// and prints it in brixelo-sim's inputs format followed by a JSON summary. Every play it reports has
// been played again from a fresh load and won.
#include "flow/LevelLoader.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "runtime/StandardOptions.h"
#include "solve/ParallelSearch.h"
#include "solve/PlayCheck.h"
#include "solve/Solver.h"
#include "storage/EDataPath.h"
#include "storage/FileHelper.h"
#include "storage/StorageRoot.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using brixelo::LevelPlayer;
namespace solve = brixelo::solve;

// Also returned when a scratch folder or the --out file cannot be made, which leaves 1 to mean
// that no play was confirmed.
constexpr int kBadInput = 2;
constexpr int kNotFound = 1;

constexpr const char* kUsage =
    "usage: brixelo-solve LEVEL [--seconds S] [--jobs N] [--best] [--out FILE]\n"
    "       brixelo-solve --collection CATEGORY/FOLDER --level-name NAME [--seconds S] [--jobs N] [--best]\n"
    "                     [--out FILE]\n"
    "       brixelo-solve --version | --help\n";

struct Options {
    std::string level;
    std::string collection;
    std::string levelName;
    // When empty, the play goes to standard output.
    std::string out;
    double seconds = 60;
    int32_t jobs = 1;
    bool best = false;
};

// The usage follows every message, also one about a level that does not load. The exit code is
// handed back so that main can end with a plain return of this call.
int Fail(const std::string& message) {
    std::cerr << "brixelo-solve: " << message << "\n" << kUsage;
    return kBadInput;
}

// The whole text has to be the number: as an int32_t, "2.5" stops at the dot and is refused, and
// so is a value too large for the type.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Empty when the arguments are good, else what is wrong with them.
std::string ParseOptions(int argc, char** argv, Options& options) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--best") {
            options.best = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            if (!options.level.empty()) return "one LEVEL only";
            options.level = arg;
            continue;
        }
        if (arg != "--seconds" && arg != "--jobs" && arg != "--out" && arg != "--collection" &&
            arg != "--level-name")
            return "unknown argument \"" + arg + "\"";
        if (i + 1 == args.size()) return arg + " needs a value";
        // Taken as it stands, even when it begins with "--"; moving i on keeps the loop from
        // reading the value as an argument of its own.
        const std::string& value = args[++i];
        if (arg == "--collection") {
            options.collection = value;
        } else if (arg == "--level-name") {
            options.levelName = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--seconds") {
            const auto seconds = ParseNumber<double>(value);
            // Written as a negated comparison so that NaN, which from_chars can read, is refused
            // as well; infinity falls to the upper bound.
            if (!seconds || !(*seconds > 0) || *seconds > 86400) return "--seconds needs a number above 0";
            options.seconds = *seconds;
        } else {
            const auto jobs = ParseNumber<int32_t>(value);
            if (!jobs || *jobs < 1 || *jobs > 256) return "--jobs needs a whole number from 1 to 256";
            options.jobs = *jobs;
        }
    }
    // Either half counts, so that a lone --level-name is told about its missing partner instead of
    // that a level is required.
    const bool byName = !options.collection.empty() || !options.levelName.empty();
    if (!options.level.empty() && byName) return "LEVEL and --collection/--level-name are alternatives";
    if (options.level.empty() && !byName) return "LEVEL or --collection with --level-name is required";
    // ResolveLevel relies on the slash: without one, its second substr would start past the end of
    // the string and throw.
    if (byName && (options.levelName.empty() || options.collection.find('/') == std::string::npos))
        return "--collection CATEGORY/FOLDER goes with --level-name NAME";
    return {};
}

// Where the level comes from: a built-in level by request, anything else as a level file, so that no
// score of the search lands in the player's own records.
struct LevelSource {
    // Decides which member counts: when set, Load uses it and ignores the file, which is then
    // empty.
    std::optional<brixelo::LoadRequest> request;
    std::string file;
};

std::optional<LevelSource> ResolveLevel(const Options& options, std::string& error) {
    if (!options.level.empty()) return LevelSource{std::nullopt, options.level};
    // Cut at the first slash only, so "A/B/C" gives category "A" and folder "B/C".
    const std::string category = options.collection.substr(0, options.collection.find('/'));
    const std::string folder = options.collection.substr(category.size() + 1);
    const brixelo::EDataPath dataPath = brixelo::CategoryDataPath(category);
    if (dataPath == brixelo::EDataPath::Resources)
        return LevelSource{brixelo::LoadRequest{options.levelName, folder, false, category, dataPath,
                                                brixelo::LevelLoader::kCoreScene,
                                                brixelo::rt::LoadMode::Single},
                           {}};
    // This driver stands on the real storage root and lives just long enough to work out the path.
    // The platform pointer is cleared before the driver goes, or FileHelper would be left pointing
    // at destroyed services.
    brixelo::platform::HeadlessDriver driver(brixelo::ResolveStorageRoot(std::nullopt));
    brixelo::FileHelper::SetPlatform(&driver.Runtime().Services());
    std::string file = brixelo::FileHelper::LevelFilePath(category, folder, options.levelName);
    brixelo::FileHelper::SetPlatform(nullptr);
    if (!std::filesystem::exists(file)) {
        error = "no level \"" + options.levelName + "\" in " + options.collection;
        return std::nullopt;
    }
    return LevelSource{std::nullopt, std::move(file)};
}

// A headless game in storage root `root`, its log lines dropped.
struct Playground {
    explicit Playground(const std::string& root) : driver(root), player(driver.Runtime()) {}
    // Member order matters here. The sink comes first so that it is in place while the driver and
    // the player are built and torn down, and the driver precedes the player, which is constructed
    // from its runtime.
    brixelo::rt::Log::SinkScope quiet{[](brixelo::rt::LogLevel, std::string_view) {}};
    brixelo::platform::HeadlessDriver driver;
    LevelPlayer player;
};

LevelPlayer::LoadResult Load(LevelPlayer& player, const LevelSource& level,
                             brixelo::rt::Vec2 firstHeld = {}) {
    return level.request ? player.Load(*level.request, firstHeld) : player.LoadFile(level.file, firstHeld);
}

// The work of one job: a playground of its own, loaded once and handed to the solver. A level that
// does not load gives a default result rather than an error, which is why main calls CheckLoads
// beforehand.
solve::SolveResult Search(const LevelSource& level, const std::string& root,
                          const solve::SolveOptions& options) {
    Playground playground(root);
    if (!Load(playground.player, level)) return {};
    return solve::Solver(playground.player, options).Run();
}

// The winning state when the play wins again from a fresh load.
std::optional<LevelPlayer::Snapshot> Confirm(const LevelSource& level, const std::string& root,
                                             const solve::Solution& solution) {
    Playground playground(root);
    const brixelo::InputScript inputs = solution.plan.ToInputs();
    // The direction for step 0 goes in with the load, because it has to be held before the first
    // step is run.
    if (!Load(playground.player, level, inputs.HeldAt(0))) return std::nullopt;
    return solve::PlayCheck::Won(playground.player, inputs, solution.steps + solve::PlayCheck::kStepSlack);
}

// Loads the level once, to report a level that cannot be played before any search starts.
std::string CheckLoads(const LevelSource& level, const std::string& root) {
    Playground playground(root);
    const auto loaded = Load(playground.player, level);
    // An empty string means success to main, so a failed load has to carry a text.
    return loaded ? std::string() : loaded.error;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Runs the cheap checks before the costly search: arguments, level, scratch folders and one trial
// load each end the run early. A play from the search counts as found only once Confirm has won
// with it; otherwise the run ends with kNotFound.
int main(int argc, char** argv) {
    // Has to come before ParseOptions, which knows neither --version nor --help and would refuse
    // them.
    if (const auto answered = brixelo::rt::AnswerStandardOptions("brixelo-solve", kUsage, argc, argv))
        return *answered;
    // Taken before the level is resolved, so the reported seconds also cover the trial load and
    // the confirming play and can exceed --seconds.
    const auto start = std::chrono::steady_clock::now();
    Options options;
    if (const std::string error = ParseOptions(argc, argv, options); !error.empty()) return Fail(error);
    std::string error;
    const auto level = ResolveLevel(options, error);
    if (!level) return Fail(error);
    // Every job's storage root is made here, so that it goes even when its job is stopped.
    std::vector<std::unique_ptr<brixelo::rt::fs::ScratchFolder>> roots;
    // One more than the jobs: with --jobs 4, roots 0 to 3 serve the jobs and root 4 serves this
    // function's own loads.
    for (int32_t i = 0; i <= options.jobs; ++i) {
        roots.push_back(std::make_unique<brixelo::rt::fs::ScratchFolder>("brixelo-solve"));
        if (roots.back()->Path().empty()) return Fail("cannot create a scratch folder");
    }
    const std::string& ownRoot = roots.back()->Path();
    if (const std::string loadError = CheckLoads(*level, ownRoot); !loadError.empty()) return Fail(loadError);

    solve::SolveOptions solveOptions;
    solveOptions.seconds = options.seconds;
    solveOptions.best = options.best;
    const auto outcome =
        solve::ParallelSearch::Run(options.jobs, solveOptions, [&](const solve::SolveOptions& jobOptions) {
            // The variant is the index into roots, so it has to stay below the number of jobs; a
            // root apiece keeps the jobs out of each other's stored files.
            return Search(*level, roots[static_cast<size_t>(jobOptions.variant)]->Path(), jobOptions);
        });
    // Not a reason to stop: a solution may have come back along with the error, and it is still
    // confirmed below.
    if (!outcome.error.empty()) std::cerr << "brixelo-solve: " << outcome.error << "\n";
    const auto won = outcome.solution ? Confirm(*level, ownRoot, *outcome.solution) : std::nullopt;
    if (outcome.solution && !won)
        std::cerr << "brixelo-solve: the play found did not win when played again\n";

    nlohmann::ordered_json summary;
    // Moves, steps, score and stars are read from the confirming play, not from the search, and
    // are null without one. A win that has no score record gives null for the last two.
    summary["found"] = won.has_value();
    summary["moves"] = won ? nlohmann::json(won->moves) : nlohmann::json(nullptr);
    summary["steps"] = won ? nlohmann::json(won->step) : nlohmann::json(nullptr);
    summary["score"] = won && won->score ? nlohmann::json(won->score->score) : nlohmann::json(nullptr);
    summary["stars"] = won && won->score ? nlohmann::json(won->score->stars) : nlohmann::json(nullptr);
    summary["nodes"] = outcome.plays;
    // Rounded to milliseconds: 12.34567 becomes 12346 after scaling and rounding, then 12.346.
    summary["seconds"] = std::round(SecondsSince(start) * 1000) / 1000;
    // Leaves before --out is looked at, so an existing file there stays as it was.
    if (!won) {
        std::cout << "no solution found within " << options.seconds << " s\n" << summary.dump() << "\n";
        return kNotFound;
    }
    // The solution can be read without a test, since won is set only when there was one to
    // confirm.
    const std::string inputs = outcome.solution->plan.InputsText();
    if (options.out.empty()) {
        std::cout << inputs;
    } else if (!brixelo::rt::fs::WriteAtomic(options.out, inputs)) {
        std::cerr << "brixelo-solve: cannot write " << options.out << "\n";
        return kBadInput;
    }
    std::cout << summary.dump() << "\n";
    return EXIT_SUCCESS;
}
