// brixelo-sim: plays a level headlessly through the real level loader and play code, one fixed step of
// 0.02 s per frame, and prints the state of the attempt as JSON lines. The level is a file, or a level of
// a built-in or stored collection named by category, folder and level name.
#include "InputScript.h"
#include "LoaderPlay.h"
#include "flow/LoadRequest.h"
#include "play/PlaySimulation.h"
#include "runtime/FileSystem.h"
#include "storage/FileHelper.h"
#include "storage/StorageRoot.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

using brixelo::Level;
using brixelo::PlaySimulation;
using brixelo::sim::LoaderPlay;

constexpr int kBadInput = 2;
constexpr int64_t kStepsPerSecond = 50;
constexpr int64_t kTailSteps = 5 * kStepsPerSecond;
constexpr int64_t kSettleSteps = 2 * kStepsPerSecond;
// An attempt that never ends stops after an hour of play unless --steps says otherwise.
constexpr int64_t kUntilEndLimit = 3600 * kStepsPerSecond;

// Where a level file given by path is stored for the loader to read it.
constexpr const char* kFileCategory = "Simulation";
constexpr const char* kFileCollection = "Simulation";

constexpr const char* kUsage =
    "usage: brixelo-sim (--level PATH | --collection CATEGORY/FOLDER --level-name NAME [--data-dir DIR])\n"
    "                   [--inputs PATH|-] [--steps N] [--until-end] [--snapshot-every K]\n";

struct Options {
    std::string level;
    std::string collection;
    std::string levelName;
    std::optional<std::string> dataDir;
    std::string inputs;
    std::optional<int64_t> steps;
    bool untilEnd = false;
    int64_t snapshotEvery = 0;
};

std::optional<int64_t> ParseCount(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

int Fail(const std::string& message) {
    std::cerr << "brixelo-sim: " << message << "\n" << kUsage;
    return kBadInput;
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
            arg != "--collection" && arg != "--level-name" && arg != "--data-dir")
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
        } else if (arg == "--steps") {
            options.steps = ParseCount(value);
            if (!options.steps) return "--steps needs a whole number of 0 or more";
        } else {
            const auto every = ParseCount(value);
            if (!every || *every == 0) return "--snapshot-every needs a whole number of 1 or more";
            options.snapshotEvery = *every;
        }
    }
    const bool byName = !options.collection.empty() || !options.levelName.empty();
    if (!options.level.empty() && byName) return "--level and --collection/--level-name are alternatives";
    if (options.level.empty() && !byName) return "--level or --collection with --level-name is required";
    if (byName && (options.levelName.empty() || options.collection.find('/') == std::string::npos))
        return "--collection CATEGORY/FOLDER goes with --level-name NAME";
    if (options.dataDir && !byName) return "--data-dir goes with --collection";
    return {};
}

std::optional<Level> ReadLevel(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open level \"" + path + "\"";
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    brixelo::ObtainFileResult result = brixelo::ObtainFileResult::Corrupt;
    auto level = brixelo::FileHelper::DecodeLevel(bytes, result);
    if (result != brixelo::ObtainFileResult::Success || !level) {
        error = "level \"" + path + "\" is " + std::string(brixelo::ObtainFileResultName(result));
        return std::nullopt;
    }
    return level;
}

// A folder for the score record of this run, removed when the run ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brixelo-sim-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The shortest decimal that reads back as the same float.
nlohmann::json FloatValue(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::stod(std::string(text, ec == std::errc() ? end : text));
}

const char* ResultName(PlaySimulation::Result result) {
    switch (result) {
    case PlaySimulation::Result::Won:
        return "won";
    case PlaySimulation::Result::Lost:
        return "lost";
    case PlaySimulation::Result::Playing:
        break;
    }
    return "playing";
}

void Print(const PlaySimulation::Snapshot& snapshot) {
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
    line["player"] = {FloatValue(snapshot.player.x), FloatValue(snapshot.player.y)};
    nlohmann::json blocks = nlohmann::json::array();
    for (const auto& block : snapshot.blocks)
        blocks.push_back({block.x, block.y, block.type, block.variant});
    line["blocks"] = std::move(blocks);
    std::cout << line.dump() << "\n";
}

std::optional<brixelo::sim::InputScript> ReadInputs(const std::string& path, std::string& error) {
    if (path.empty()) return brixelo::sim::InputScript{};
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) {
            error = "cannot open inputs \"" + path + "\"";
            return std::nullopt;
        }
    }
    auto script = brixelo::sim::InputScript::Parse(path == "-" ? std::cin : file);
    if (!script.error.empty()) {
        error = script.error;
        return std::nullopt;
    }
    return script;
}

std::string CategoryOf(const Options& options) {
    return options.collection.substr(0, options.collection.find('/'));
}

// Built-in levels live in the resources ("Main"), downloads in "Online", the player's own in the root.
brixelo::EDataPath DataPathOf(const std::string& category) {
    if (category == "Main") return brixelo::EDataPath::Resources;
    if (category == "Online") return brixelo::EDataPath::Online;
    return brixelo::EDataPath::PersistentData;
}

// Stored levels are read from the game's storage root; built-in ones and level files need none.
std::string StorageRootFor(const Options& options, const std::string& scratch) {
    if (options.dataDir) return brixelo::ResolveStorageRoot(options.dataDir);
    if (options.level.empty() && DataPathOf(CategoryOf(options)) != brixelo::EDataPath::Resources)
        return brixelo::ResolveStorageRoot(std::nullopt);
    return scratch;
}

std::optional<brixelo::LoadRequest> NamedRequest(const Options& options) {
    const std::string category = CategoryOf(options);
    const std::string folder = options.collection.substr(category.size() + 1);
    return brixelo::LoadRequest{options.levelName,
                                folder,
                                false,
                                category,
                                DataPathOf(category),
                                "Core",
                                brixelo::rt::LoadMode::Single};
}

// Stores the file's bytes where the loader reads the levels of the simulation's own collection.
std::optional<brixelo::LoadRequest> StoreLevelFile(const std::string& path, std::string& error) {
    const auto bytes = brixelo::rt::fs::ReadBytes(path);
    const std::string name = std::filesystem::path(path).stem().string();
    brixelo::FileHelper::CreateCollection(kFileCategory, kFileCollection);
    const std::string stored = brixelo::FileHelper::LevelFilePath(kFileCategory, kFileCollection, name);
    if (!bytes || !brixelo::rt::fs::WriteAtomic(stored, *bytes)) {
        error = "cannot store level \"" + path + "\" for the loader";
        return std::nullopt;
    }
    return brixelo::LoadRequest{name,
                                kFileCollection,
                                false,
                                kFileCategory,
                                brixelo::EDataPath::PersistentData,
                                "Core",
                                brixelo::rt::LoadMode::Single};
}

int64_t StepLimit(const Options& options, const brixelo::sim::InputScript& script) {
    if (options.steps) return *options.steps;
    if (options.untilEnd) return kUntilEndLimit;
    return (script.changes.empty() ? 0 : script.changes.back().first) + kTailSteps;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string error = ParseOptions(argc, argv, options); !error.empty()) return Fail(error);
    std::string error;
    const auto script = ReadInputs(options.inputs, error);
    if (!script) return Fail(error);
    if (!options.level.empty()) {
        const auto level = ReadLevel(options.level, error);
        if (!level) return Fail(error);
        if (!level->D() || !level->D()->HasValidCells())
            return Fail("level \"" + options.level + "\" has no cells");
    }
    ScratchFolder scratch;
    if (scratch.Path().empty()) return Fail("cannot create a folder for the score record");

    LoaderPlay simulation(StorageRootFor(options, scratch.Path()));
    const auto request = options.level.empty() ? NamedRequest(options) : StoreLevelFile(options.level, error);
    if (!request) return Fail(error);
    if (!simulation.Load(*request, script->changes, error)) return Fail(error);

    const int64_t limit = StepLimit(options, *script);
    std::optional<int64_t> endedAt;
    int64_t printedAt = -1;
    while (simulation.StepsRun() < limit) {
        simulation.Step();
        const int64_t step = simulation.StepsRun();
        if (options.snapshotEvery > 0 && step % options.snapshotEvery == 0) {
            Print(simulation.TakeSnapshot());
            printedAt = step;
        }
        if (!options.untilEnd) continue;
        if (!endedAt && simulation.GetResult() != LoaderPlay::Result::Playing) endedAt = step;
        if (endedAt && step >= *endedAt + kSettleSteps) break;
    }
    if (printedAt != simulation.StepsRun()) Print(simulation.TakeSnapshot());
    return EXIT_SUCCESS;
}
