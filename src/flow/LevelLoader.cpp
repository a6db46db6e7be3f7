#include "flow/LevelLoader.h"

#include "engine/Block.h"
#include "engine/BlockManager.h"
#include "flow/BlockResources.h"
#include "play/Core.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Routine.h"
#include "runtime/Runtime.h"
#include "storage/FileHelper.h"

namespace brixelo {

namespace {

constexpr const char* kPoolContainerName = "PoolContainer";

// Carries the loader's own routines across scene loads.
class LoaderHost final : public rt::Component {};

// Returns its block to the pool of its kind every time the block's object is deactivated.
class PoolReturn final : public rt::Component {
public:
    PoolReturn(BlockType kind, Block& pooled) : type(kind), block(&pooled) {}

protected:
    void OnDisable() override { LevelLoader::AddToInActiveList(type, *block); }

private:
    BlockType type;
    Block* block;
};

} // namespace

void LevelLoader::Install(rt::Runtime& target, FlowPorts flowPorts) {
    runtime = &target;
    ports = flowPorts;
    current = LoadRequest{};
    current.scene = kCoreScene;
    levelAuthor.clear();
    isLoading = false;
    failure.reset();
    poolContainer.Reset();
    staging.Reset();
    inactiveObjects.clear();
    lastRead.reset();

    rt::GameObject& hostObject = target.Scenes().KeptScene().CreateObject("Level Loader Host");
    host = rt::HandleOf<rt::Component>(&hostObject.AddComponent<LoaderHost>());
    target.Scenes().Register(kLoaderScene, [](rt::Scene& scene) {
        scene.CreateObject("Level Loader").AddComponent<LevelLoader>();
    });
    BlockManager::SetSpawnHook(
        [](rt::Vec3 position, BlockType type, int variant) { SpawnBlockGlobal(position, 0, type, variant); });
}

std::vector<Block*> LevelLoader::InactiveObjects(BlockType type) {
    std::vector<Block*> blocks;
    const auto pool = inactiveObjects.find(type);
    if (pool == inactiveObjects.end()) return blocks;
    for (const rt::Handle<Block>& block : pool->second)
        if (block) blocks.push_back(block.Get());
    return blocks;
}

bool LevelLoader::Load(const LoadRequest& request) {
    if (!host) {
        rt::Log::Error("The level loader is not installed.");
        return false;
    }
    if (isLoading) {
        if (request.scene != kReplayScene) host->StartRoutine(LoadWhenIdle(request));
        return false;
    }
    isLoading = true;
    current = request;
    if (ports.fader != nullptr) {
        if (current.scene == kCoreScene) ports.fader->SetSortingOrder(kCoreFaderOrder);
        if (current.scene == kReplayScene) ports.fader->SetSortingOrder(kReplayFaderOrder);
    }
    StartSceneRoutine();
    return true;
}

rt::Routine LevelLoader::LoadWhenIdle(LoadRequest request) {
    while (isLoading)
        co_await rt::NextFrame{};
    Load(request);
}

void LevelLoader::StartSceneRoutine() {
    failure.reset();
    if (host) host->StartRoutine(SceneRoutine());
}

rt::Routine LevelLoader::SceneRoutine() {
    if (ports.fader != nullptr) ports.fader->HideScreen(kHideSeconds);
    co_await rt::WaitSeconds{kHideSeconds};

    // Loaded with its activation released at once: the load completes at the start of a later frame.
    auto operation = runtime->Scenes().LoadSceneAsync(kLoaderScene, current.loadMode);
    operation->allowSceneActivation = true;
    while (operation->progress < 1)
        co_await rt::NextFrame{};
    if (operation->scene != nullptr && operation->scene->IsLoaded())
        runtime->Scenes().SetActiveScene(*operation->scene);
    co_await rt::WaitSeconds{kDisplaySeconds};

    if (ports.fader != nullptr) ports.fader->DisplayScreen(kDisplaySeconds);
    if (ports.volumes != nullptr) {
        const float volume = current.scene == kReplayScene ? 0.0F : 1.0F;
        ports.volumes->SetVolume("FX", volume);
        ports.volumes->SetVolume("FX Minimal", volume);
    }
    isLoading = false;
}

void LevelLoader::Restart() {
    StartSceneRoutine();
}

void LevelLoader::LoadNext() {
    const auto manifest = FileHelper::GetCollection(current.dataPath, current.category, current.collection);
    if (!manifest) return;
    const std::string next = manifest->GetNextLevel(current.level);
    if (next.empty()) return;
    current.level = next;
    StartSceneRoutine();
}

LevelLoader::NextLevelState LevelLoader::GetNextLevelState() {
    if (current.editorRequest) return NextLevelState::IsEditor;
    // Without a manifest there is no next level to load, so the collection counts as done.
    const auto manifest = FileHelper::GetCollection(current.dataPath, current.category, current.collection);
    if (!manifest || manifest->GetNextLevel(current.level).empty()) return NextLevelState::GameDone;
    return NextLevelState::NextLevel;
}

void LevelLoader::OpenLevelList() {
    if (ports.navigation != nullptr) ports.navigation->LoadLevelList();
}

void LevelLoader::OpenMainMenu() {
    if (ports.navigation != nullptr) ports.navigation->LoadMainMenu();
}

void LevelLoader::ReturnToEditor() {
    if (ports.navigation != nullptr) ports.navigation->LoadEditor(current.level, current.collection);
    current.level.clear();
}

void LevelLoader::SpawnBlockGlobal(rt::Vec3 position, float rotation, BlockType type, int variant) {
    if (LevelLoader* loader = Instance()) loader->SpawnBlock(position, rotation, type, variant);
}

void LevelLoader::ClearActiveBlocks(rt::GameObject* parent) {
    if (parent == nullptr) return;
    const auto& children = parent->Children();
    // Last child first, so that the pools hand the blocks out again in the order they were made (a
    // restart puts every block back in its cell). Deactivation never adds or removes children.
    const auto ahead = [&children](size_t i, size_t places) {
        return i >= places ? children[i - places].get() : nullptr;
    };
    for (size_t i = children.size(); i-- > 0;) {
        rt::GameObject::PrefetchAhead(ahead(i, 2), ahead(i, 4), ahead(i, 8));
        if (children[i]->ActiveSelf() && !children[i]->Destroyed()) children[i]->SetActive(false);
    }
}

void LevelLoader::SpawnBlock(rt::Vec3 position, float rotation, BlockType type, int variant) {
    if (SpawnFromPool(position, rotation, type, variant)) return;
    SpawnFromTemplate(position, rotation, type, variant);
}

bool LevelLoader::SpawnFromPool(rt::Vec3 position, float rotation, BlockType type, int variant) {
    const auto pool = inactiveObjects.find(type);
    if (pool == inactiveObjects.end()) return false;
    auto& blocks = pool->second;
    while (!blocks.empty()) {
        Block* block = blocks.back().Get();
        blocks.pop_back();
        // A block that was returned and then woken some other way is not free any more.
        if (block == nullptr || block->Owner().ActiveSelf()) continue;
        block->Configure(variant);
        block->Owner().SetLocalPosition(position);
        block->Owner().SetLocalRotation(rotation);
        block->Owner().SetActive(true);
        return true;
    }
    return false;
}

void LevelLoader::SpawnFromTemplate(rt::Vec3 position, float rotation, BlockType type, int variant) {
    rt::GameObject& container = EnsurePoolContainer(GetRuntime());
    Block* block = BlockResources::Instantiate(GetRuntime(), type, staging.Get());
    if (block == nullptr) return;
    rt::GameObject* object = &block->Owner();
    object->SetLocalPosition(position);
    object->SetLocalRotation(rotation);
    object->SetParent(&container, false);
    object->AddComponent<PoolReturn>(type, *block);
    block->Configure(variant);
}

void LevelLoader::AddToInActiveList(BlockType type, Block& block) {
    inactiveObjects[type].push_back(rt::HandleOf(&block));
}

rt::GameObject& LevelLoader::EnsurePoolContainer(rt::Runtime& target) {
    if (rt::GameObject* existing = poolContainer.Get()) return *existing;
    rt::GameObject& container = target.Scenes().KeptScene().CreateObject(kPoolContainerName);
    rt::GameObject& stagingObject = container.CreateChild("Staging");
    stagingObject.SetActive(false);
    poolContainer = rt::HandleOf(&container);
    staging = rt::HandleOf(&stagingObject);
    // Blocks of an earlier container are gone with it.
    inactiveObjects.clear();
    return container;
}

void LevelLoader::OnStart() {
    StartRoutine(LevelSetup());
}

rt::Routine LevelLoader::LevelSetup() {
    instance.Claim(*this);
    BlockManager::Pause(true);
    if (current.scene.empty()) {
        co_await rt::NextFrame{};
    } else {
        auto operation = GetRuntime().Scenes().LoadSceneAsync(current.scene, rt::LoadMode::Additive);
        while (!operation->isDone)
            co_await rt::NextFrame{};
        co_await rt::NextFrame{};
    }

    ObtainFileResult result = ObtainFileResult::Empty;
    const Level* level = ReadCurrentLevel(result);
    // A record without walkable cell arrays cannot be spawned: it is reported like a corrupt file.
    if (result == ObtainFileResult::Success && !(level && level->D() && level->D()->HasValidCells()))
        result = ObtainFileResult::Corrupt;
    if (result != ObtainFileResult::Success) {
        failure = result;
        ShowFailure(result);
        co_return;
    }
    levelAuthor = level->author;

    if (poolContainer)
        ClearActiveBlocks(poolContainer.Get());
    else
        EnsurePoolContainer(GetRuntime());
    BlockManager::ClearData();
    const rt::Vec2 spawnPoint = SpawnLevel(*level->D());

    Core::SetRequiredDiamondCount(level->diamondCount);
    Core::SetScores(level->midScore, level->maxScore);
    Core::SetLevel(current.level, current.category, current.collection, current.dataPath);
    // The play rules sit below the loader, so it hands them what they would otherwise read here.
    Core::SetLevelAuthor(levelAuthor);
    Core::SetEditorRequest(current.editorRequest);
    co_await rt::NextFrame{};
    Core::WarpPlayer(spawnPoint, true);
}

const Level* LevelLoader::ReadCurrentLevel(ObtainFileResult& result) {
    auto bytes = FileHelper::ReadLevelFile(current.dataPath, current.category, current.collection,
                                           current.level, result);
    if (!bytes) return nullptr;
    // A restart reads the same bytes again: the level decoded from them last time is the same level.
    if (lastRead && lastRead->bytes == *bytes) {
        result = ObtainFileResult::Success;
        return &lastRead->level;
    }
    lastRead.reset();
    auto level = FileHelper::DecodeLevel(*bytes, result);
    if (!level) return nullptr;
    lastRead = ReadLevel{std::move(*bytes), std::move(*level)};
    return &lastRead->level;
}

rt::Vec2 LevelLoader::SpawnLevel(const Level::Data& record) {
    rt::Vec2 spawnPoint;
    const auto& xs = *record.x;
    const auto& ys = *record.y;
    const auto& types = *record.type;
    // The pools hand the blocks out in the order they were made, which is the order of the pool
    // container's children after its staging object: a level spawned again takes them in that order.
    const rt::GameObject* container = poolContainer.Get();
    size_t next = 1;
    const auto ahead = [container, &next](size_t places) -> const rt::GameObject* {
        if (container == nullptr || next + places >= container->Children().size()) return nullptr;
        return container->Children()[next + places].get();
    };
    for (size_t i = 0; i < types.size(); ++i) {
        rt::GameObject::PrefetchAhead(ahead(2), ahead(4), ahead(8));
        const auto type = static_cast<BlockType>(types[i]);
        const int variant = record.variant ? (*record.variant)[i] : 0;
        const auto x = static_cast<float>(xs[i]);
        const auto y = static_cast<float>(ys[i]);
        if (type == BlockType::None) continue;
        // The play scene has its own player block; its cell only says where to place it.
        if (type == BlockType::Player) {
            spawnPoint = {x, y};
            continue;
        }
        SpawnBlock(rt::Vec3(x, y, 0), 0, type, variant);
        ++next;
    }
    return spawnPoint;
}

std::string LevelLoader::FailureText(const std::string& level, ObtainFileResult result) {
    // The player is told what went wrong in words, not by the reader's result name.
    const char* reason = result == ObtainFileResult::Empty ? "The level could not be found."
                                                           : "The level file is damaged and cannot be read.";
    return "Failed to load level \"" + level + "\". " + reason;
}

void LevelLoader::ShowFailure(ObtainFileResult result) {
    const std::string text = FailureText(current.level, result);
    if (ports.confirmationWindow == nullptr) {
        rt::Log::Error(text);
        return;
    }
    ports.confirmationWindow->Display(text, true, [](bool) {
        if (ports.navigation != nullptr) ports.navigation->LoadMainMenu();
    });
}

void LevelLoader::OnDisable() {
    // The finished level's blocks go back to their pools.
    if (!isQuitting) ClearActiveBlocks(poolContainer.Get());
}

void LevelLoader::OnDestroy() {
    instance.Release(*this);
}

} // namespace brixelo
