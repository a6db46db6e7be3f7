// brixelo-sim: plays a level headlessly through the real level loader and play code, one fixed step of
// 0.02 s per frame, and prints the state of the attempt as JSON lines. The level is a file, or a level of
// a built-in or stored collection named by category, folder and level name, or the level of a replay
// file whose moves are played at their recorded steps. A won run's replay can be written out.
#include "flow/InputScript.h"
#include "flow/LevelLoader.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayScenes.h"
#include "replay/ReplaySchedule.h"
#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/StandardOptions.h"
#include "runtime/Text.h"
#include "storage/EDataPath.h"
#include "storage/FileHelper.h"
#include "storage/StorageRoot.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using brixelo::InputScript;
using brixelo::LevelPlayer;

constexpr int kBadInput = 2;
// The output went away (a reader that stopped early): the run ends quietly.
constexpr int kOutputClosed = 1;
constexpr int64_t kStepsPerSecond = 50;
constexpr int64_t kTailSteps = 5 * kStepsPerSecond;
constexpr int64_t kSettleSteps = 2 * kStepsPerSecond;
// An attempt that never ends stops after an hour of play unless --steps says otherwise.
constexpr int64_t kUntilEndLimit = 3600 * kStepsPerSecond;

constexpr const char* kUsage =
    "usage: brixelo-sim (--level PATH | --collection CATEGORY/FOLDER --level-name NAME [--data-dir DIR])\n"
    "                   [--inputs PATH|-] [--steps N] [--until-end] [--snapshot-every K] [--record-replay "
    "DIR]\n"
    "       brixelo-sim --replay FILE [--data-dir DIR] [--steps N] [--until-end] [--snapshot-every K]\n"
    "                   [--record-replay DIR]\n"
    "       brixelo-sim --version | --help\n";

struct Options {
    std::string level;
    std::string collection;
    std::string levelName;
    std::optional<std::string> dataDir;
    std::string inputs;
    std::string replay;
    std::string recordReplay;
    std::optional<int64_t> steps;
    bool untilEnd = false;
    int64_t snapshotEvery = 0;
};

// A mistake in the arguments: the message and the usage.
int UsageMistake(const std::string& message) {
    std::cerr << "brixelo-sim: " << message << "\n" << kUsage;
    return kBadInput;
}

// Anything else that stops the run before it starts: the message alone.
int Fail(const std::string& message) {
    std::cerr << "brixelo-sim: " << message << "\n";
    return kBadInput;
}

// Set by SIGINT and SIGTERM: the run stops at the next step and returns, so that the scratch folder is
// removed on the way out like on every other path.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int /*signal*/) {
    stopRequested = 1;
}

void StopOnSignals() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // A closed output (a pipe into `head`) shows as a failed write instead of killing the run.
    std::signal(SIGPIPE, SIG_IGN);
}

// Empty when the arguments are good, else what is wrong with them.
std::string ParseOptions(int argc, char** argv, Options& options) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--until-end") {
            options.untilEnd = true;
            continue;
        }
        if (arg != "--level" && arg != "--inputs" && arg != "--steps" && arg != "--snapshot-every" &&
            arg != "--collection" && arg != "--level-name" && arg != "--data-dir" && arg != "--replay" &&
            arg != "--record-replay")
            return "unknown argument \"" + arg + "\"";
        if (i + 1 == args.size()) return arg + " needs a value";
        const std::string& value = args[++i];
        if (arg == "--level") {
            options.level = value;
        } else if (arg == "--collection") {
            options.collection = value;
        } else if (arg == "--level-name") {
            options.levelName = value;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--inputs") {
            options.inputs = value;
        } else if (arg == "--replay") {
            options.replay = value;
        } else if (arg == "--record-replay") {
            options.recordReplay = value;
        } else if (arg == "--steps") {
            options.steps = brixelo::rt::ParseCount(value);
            if (!options.steps) return "--steps needs a whole number of 0 or more";
        } else {
            const auto every = brixelo::rt::ParseCount(value);
            if (!every || *every == 0) return "--snapshot-every needs a whole number of 1 or more";
            options.snapshotEvery = *every;
        }
    }
    const bool byName = !options.collection.empty() || !options.levelName.empty();
    if (!options.replay.empty()) {
        if (!options.level.empty() || byName || !options.inputs.empty())
            return "--replay names the level and the moves: no --level, --collection, --level-name or "
                   "--inputs";
        return {};
    }
    if (!options.level.empty() && byName) return "--level and --collection/--level-name are alternatives";
    if (options.level.empty() && !byName) return "--level or --collection with --level-name is required";
    if (byName && (options.levelName.empty() || options.collection.find('/') == std::string::npos))
        return "--collection CATEGORY/FOLDER goes with --level-name NAME";
    if (options.dataDir && !byName) return "--data-dir goes with --collection";
    return {};
}

// The shortest decimal that reads back as the same float.
nlohmann::json FloatValue(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::stod(std::string(text, ec == std::errc() ? end : text));
}

// A whole cell as an integer, like the cells of `blocks`; anything else as its float.
nlohmann::json CellValue(float value) {
    constexpr float kExactLimit = 1 << 24;
    if (std::floor(value) == value && std::fabs(value) <= kExactLimit) return static_cast<int32_t>(value);
    return FloatValue(value);
}

const char* ResultName(LevelPlayer::Result result) {
    switch (result) {
    case LevelPlayer::Result::Won:
        return "won";
    case LevelPlayer::Result::Lost:
        return "lost";
    case LevelPlayer::Result::Playing:
        break;
    }
    return "playing";
}

void Print(const LevelPlayer::Snapshot& snapshot) {
    nlohmann::ordered_json line;
    line["step"] = snapshot.step;
    line["result"] = ResultName(snapshot.result);
    line["moves"] = snapshot.moves;
    line["diamonds"] = snapshot.diamonds;
    line["keys"] = snapshot.keys;
    line["elapsedTime"] = FloatValue(snapshot.elapsedTime);
    line["score"] = snapshot.score ? nlohmann::json(snapshot.score->score) : nlohmann::json(nullptr);
    line["stars"] = snapshot.score ? nlohmann::json(snapshot.score->stars) : nlohmann::json(nullptr);
    line["ticks"] = snapshot.ticks;
    line["player"] = {CellValue(snapshot.player.x), CellValue(snapshot.player.y)};
    nlohmann::json blocks = nlohmann::json::array();
    for (const auto& block : snapshot.blocks)
        blocks.push_back({block.x, block.y, block.type, block.variant});
    line["blocks"] = blocks;
    std::cout << line.dump() << "\n";
}

std::optional<InputScript> ReadInputs(const std::string& path, std::string& error) {
    if (path.empty()) return InputScript{};
    std::optional<std::string> text;
    if (path == "-")
        text = std::string((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    else
        text = brixelo::rt::fs::ReadText(path);
    if (!text) {
        error = "cannot read inputs \"" + path + "\"";
        return std::nullopt;
    }
    return InputScript::Parse(*text, InputScript::Keys::Directions, error);
}

std::string CategoryOf(const Options& options) {
    return options.collection.substr(0, options.collection.find('/'));
}

// Stored levels are read from the game's storage root; built-in ones and level files need none.
std::string StorageRootFor(const Options& options, const std::optional<brixelo::Replay>& replay,
                           const std::string& scratch) {
    if (options.dataDir) return brixelo::ResolveStorageRoot(options.dataDir);
    const bool stored = replay ? replay->dataPath != brixelo::EDataPath::Resources
                               : options.level.empty() && brixelo::CategoryDataPath(CategoryOf(options)) !=
                                                              brixelo::EDataPath::Resources;
    return stored ? brixelo::ResolveStorageRoot(std::nullopt) : scratch;
}

// The moves of --replay as held directions, and its level as the request.
struct ReplayRun {
    brixelo::Replay replay;
    InputScript inputs;
};

std::optional<ReplayRun> ReadReplay(const std::string& path, std::string& error) {
    auto replay = brixelo::FileHelper::LoadReplay(brixelo::EDataPath::PersistentData, path);
    if (!replay) {
        error = "cannot read replay \"" + path + "\"";
        return std::nullopt;
    }
    InputScript inputs = brixelo::ReplaySchedule::ToInputs(
        *replay, static_cast<float>(LevelPlayer::kStepSeconds), kUntilEndLimit);
    return ReplayRun{std::move(*replay), std::move(inputs)};
}

brixelo::LoadRequest ReplayRequest(const brixelo::Replay& replay) {
    return brixelo::LoadRequest{replay.level,
                                replay.collection,
                                false,
                                replay.category,
                                replay.dataPath,
                                brixelo::LevelLoader::kCoreScene,
                                brixelo::rt::LoadMode::Single};
}

// Writes the replay of a won run under `folder` as the game lays replays out under its storage root.
void WriteReplay(brixelo::rt::Runtime& runtime, LevelPlayer::Result result, const std::string& folder) {
    if (result != LevelPlayer::Result::Won) {
        std::cerr << "brixelo-sim: the run was not won; no replay written\n";
        return;
    }
    const brixelo::rt::Scene* core = runtime.Scenes().GetSceneByName(brixelo::LevelLoader::kCoreScene);
    const auto* recorder = core != nullptr ? core->FindComponent<brixelo::ReplayRecorder>() : nullptr;
    if (recorder == nullptr) return;
    const brixelo::Replay replay = recorder->MakeReplay();
    const std::string root = brixelo::FileHelper::GetPersistentDataPath();
    const std::string path = folder + brixelo::FileHelper::ReplayFilePath(replay.category, replay.level,
                                                                          std::chrono::system_clock::now())
                                          .substr(root.size());
    if (brixelo::rt::fs::WriteAtomic(path, replay.ToJson()))
        std::cerr << "brixelo-sim: replay written to " << path << "\n";
    else
        std::cerr << "brixelo-sim: cannot write the replay to " << path << "\n";
}

brixelo::LoadRequest NamedRequest(const Options& options) {
    const std::string category = CategoryOf(options);
    const std::string folder = options.collection.substr(category.size() + 1);
    return brixelo::LoadRequest{options.levelName,
                                folder,
                                false,
                                category,
                                brixelo::CategoryDataPath(category),
                                brixelo::LevelLoader::kCoreScene,
                                brixelo::rt::LoadMode::Single};
}

int64_t StepLimit(const Options& options, const InputScript& script) {
    if (options.steps) return *options.steps;
    if (options.untilEnd) return kUntilEndLimit;
    return script.LastStep() + kTailSteps;
}

int Run(int argc, char** argv) {
    if (const auto answered = brixelo::rt::AnswerStandardOptions("brixelo-sim", kUsage, argc, argv))
        return *answered;
    Options options;
    if (const std::string error = ParseOptions(argc, argv, options); !error.empty())
        return UsageMistake(error);
    std::string error;
    std::optional<ReplayRun> replayRun;
    if (!options.replay.empty()) {
        replayRun = ReadReplay(options.replay, error);
        if (!replayRun) return Fail(error);
    }
    const auto script =
        replayRun ? std::optional<InputScript>(replayRun->inputs) : ReadInputs(options.inputs, error);
    if (!script) return Fail(error);
    brixelo::rt::fs::ScratchFolder scratch("brixelo-sim");
    if (scratch.Path().empty()) return Fail("cannot create a folder for the score record");
    StopOnSignals();

    brixelo::platform::HeadlessDriver driver(
        StorageRootFor(options, replayRun ? std::optional(replayRun->replay) : std::nullopt, scratch.Path()));
    LevelPlayer player(driver.Runtime());
    // Recorded, and saved only where --record-replay says.
    if (!options.recordReplay.empty()) brixelo::ReplayScenes::Install(driver.Runtime(), false);
    const auto loaded = replayRun ? player.Load(ReplayRequest(replayRun->replay), script->HeldAt(0))
                        : options.level.empty() ? player.Load(NamedRequest(options), script->HeldAt(0))
                                                : player.LoadFile(options.level, script->HeldAt(0));
    if (!loaded) return Fail(loaded.error);

    const int64_t limit = StepLimit(options, *script);
    std::optional<int64_t> endedAt;
    int64_t printedAt = -1;
    while (player.StepsRun() < limit) {
        if (stopRequested != 0) return Fail("stopped by a signal");
        player.Step(script->HeldAt(player.StepsRun() + 1));
        const int64_t step = player.StepsRun();
        if (options.snapshotEvery > 0 && step % options.snapshotEvery == 0) {
            Print(player.TakeSnapshot());
            if (!std::cout) return kOutputClosed;
            printedAt = step;
        }
        if (!options.untilEnd) continue;
        if (!endedAt && player.GetResult() != LevelPlayer::Result::Playing) endedAt = step;
        if (endedAt && step >= *endedAt + kSettleSteps) break;
    }
    if (printedAt != player.StepsRun()) Print(player.TakeSnapshot());
    if (!std::cout) return kOutputClosed;
    if (!options.recordReplay.empty())
        WriteReplay(driver.Runtime(), player.GetResult(), options.recordReplay);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        // Caught so that unwinding removes the scratch folder; escaping, it would abort and leave it.
        return Fail(std::string("stopped by an error: ") + error.what());
    }
}
