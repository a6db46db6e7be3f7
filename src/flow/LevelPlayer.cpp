#include "flow/LevelPlayer.h"

#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "flow/FlowPorts.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "runtime/FileSystem.h"
#include "runtime/Handle.h"
#include "runtime/Input.h"
#include "runtime/Runtime.h"
#include "storage/FileHelper.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace brixelo {

namespace {

// The fades and scene loads take well under a second; anything longer means the level never came.
constexpr int kLoadFrameLimit = 300;
constexpr int32_t kLastType = static_cast<int32_t>(BlockType::BombBig);

// Nobody answers a window in a headless play: a level that cannot be read is the load's result.
class UnansweredWindow : public IConfirmationWindow {
public:
    void Display(const std::string&, bool, std::function<void(bool)>) override {}
};

// Placed, and the grid ticking: from then on the player takes input.
bool PlayerReady() {
    const Player* player = Core::GetPlayer();
    return player != nullptr && player->Enabled() && BlockManager::IsTicking();
}

LevelPlayer::LoadResult Failed(std::string error) {
    return {false, std::move(error)};
}

} // namespace

LevelPlayer::LevelPlayer(rt::Runtime& playRuntime)
    : runtime(playRuntime), failureWindow(std::make_unique<UnansweredWindow>()) {
    FileHelper::SetPlatform(&runtime.Services());
    FlowPorts ports;
    ports.confirmationWindow = failureWindow.get();
    // Nothing of a headless play is ever drawn.
    FlowServices::Start(runtime, ports, {}, PictureLoad::SizesOnly);
    Frame({});
}

LevelPlayer::~LevelPlayer() {
    FileHelper::SetPlatform(nullptr);
}

LevelPlayer::LoadResult LevelPlayer::Load(const LoadRequest& request, rt::Vec2 firstHeld) {
    SettleLoader();
    levelName = request.level;
    if (!LevelLoader::Load(request)) return Failed("the level loader did not start");
    return AwaitPlacement(firstHeld);
}

LevelPlayer::LoadResult LevelPlayer::LoadFile(const std::string& path, rt::Vec2 firstHeld) {
    const auto bytes = rt::fs::ReadBytes(path);
    if (!bytes) return Failed("cannot open level \"" + path + "\"");
    ObtainFileResult result = ObtainFileResult::Corrupt;
    const auto level = FileHelper::DecodeLevel(*bytes, result);
    if (result != ObtainFileResult::Success || !level)
        return Failed("level \"" + path + "\" is " + std::string(ObtainFileResultName(result)));
    if (!level->D() || !level->D()->HasValidCells()) return Failed("level \"" + path + "\" has no cells");
    return Store(*bytes, std::filesystem::path(path).stem().string(), firstHeld);
}

LevelPlayer::LoadResult LevelPlayer::LoadLevel(const Level& level, const std::string& name,
                                               rt::Vec2 firstHeld) {
    return Store(FileHelper::EncodeLevel(level.ToData()), name, firstHeld);
}

LevelPlayer::LoadResult LevelPlayer::Store(const std::vector<uint8_t>& bytes, const std::string& name,
                                           rt::Vec2 firstHeld) {
    FileHelper::CreateCollection(kStoredCategory, kStoredCollection);
    const std::string stored = FileHelper::LevelFilePath(kStoredCategory, kStoredCollection, name);
    if (!FileHelper::IsSafeName(name) || !rt::fs::WriteAtomic(stored, bytes))
        return Failed("cannot store level \"" + name + "\" for the loader");
    return Load({name, kStoredCollection, false, kStoredCategory, EDataPath::PersistentData,
                 LevelLoader::kCoreScene, rt::LoadMode::Single},
                firstHeld);
}

LevelPlayer::LoadResult LevelPlayer::Restart(rt::Vec2 firstHeld) {
    SettleLoader();
    LevelLoader::Restart();
    return AwaitPlacement(firstHeld);
}

LevelPlayer::LoadResult LevelPlayer::AwaitPlacement(rt::Vec2 firstHeld) {
    stepsRun = 0;
    // The play being replaced still has its player placed; the new play brings its own rules.
    const rt::Handle<Core> previous = rt::HandleOf(Core::Instance());
    // A player not yet placed takes no input, so the first direction can be held from the start.
    for (int frame = 0; frame < kLoadFrameLimit; ++frame) {
        Frame(firstHeld);
        if (const auto failure = LevelLoader::LastFailure()) {
            SettleLoader();
            return Failed(LevelLoader::FailureText(levelName, *failure));
        }
        if (Core::Instance() != previous.Get() && PlayerReady()) return {true, {}};
    }
    return Failed("the level was not placed");
}

void LevelPlayer::SettleLoader() {
    // The loader finishes its fades before it takes the next request.
    for (int frame = 0; frame < kLoadFrameLimit && LevelLoader::IsLoading(); ++frame)
        Frame({});
}

void LevelPlayer::Step(rt::Vec2 nextHeld) {
    Frame(nextHeld);
    ++stepsRun;
}

void LevelPlayer::Frame(rt::Vec2 stick) {
    rt::Input& input = runtime.GetInput();
    input.OnGamepadAxis(rt::GamepadAxis::LeftX, stick.x);
    input.OnGamepadAxis(rt::GamepadAxis::LeftY, stick.y);
    runtime.Frame(kStepSeconds);
}

LevelPlayer::Result LevelPlayer::GetResult() const {
    if (!Core::IsGameOver()) return Result::Playing;
    // A loss after a win is ignored, so a dead player means the attempt was lost.
    return Core::GetPlayer()->IsDead() ? Result::Lost : Result::Won;
}

int32_t LevelPlayer::TypeOf(const Block& block) {
    for (int32_t type = 0; type <= kLastType; ++type)
        if (block.CompareType(static_cast<BlockType>(type))) return type;
    return static_cast<int32_t>(BlockType::None);
}

LevelPlayer::Snapshot LevelPlayer::TakeSnapshot() const {
    const Core& core = *Core::Instance();
    Snapshot snapshot;
    snapshot.step = stepsRun;
    snapshot.result = GetResult();
    snapshot.moves = Core::GetMovesMade();
    snapshot.diamonds = core.TotalDiamondsCollected();
    snapshot.keys = core.Keys();
    snapshot.elapsedTime = core.ElapsedTime();
    snapshot.score = core.LastScore();
    snapshot.ticks = BlockManager::ElapsedTicks();
    snapshot.player = Core::GetPlayer()->Pos();
    for (const auto& [cell, block] : BlockManager::GetAllBlocks())
        snapshot.blocks.push_back({static_cast<int32_t>(std::lround(cell.x)),
                                   static_cast<int32_t>(std::lround(cell.y)), TypeOf(*block),
                                   block->GetVariant()});
    std::sort(snapshot.blocks.begin(), snapshot.blocks.end(),
              [](const BlockEntry& a, const BlockEntry& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    return snapshot;
}

} // namespace brixelo
