// A headless runtime with the level loader installed, recording stand-ins for the fader, the window,
// the menus and the volumes, a catalogue of small test blocks, and levels written to the storage root.
#pragma once

#include "engine/Block.h"
#include "engine/BlockManager.h"
#include "flow/BlockResources.h"
#include "flow/FlowPorts.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "platform/headless/HeadlessDriver.h"
#include "presentation/PresentationSettings.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "storage/FileHelper.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo::test {

// A block of any kind that remembers how often it was configured.
class TestBlock : public Block {
public:
    BlockType type = BlockType::Wall;
    int configures = 0;
    bool CompareType(BlockType t) const override { return t == type; }

protected:
    void OnLoad(int /*newVariant*/) override { ++configures; }
};

// Writes every call as one line.
class RecordingPorts : public IScreenFader,
                       public IConfirmationWindow,
                       public IGameNavigation,
                       public ISoundVolumes {
public:
    std::vector<std::string> calls;
    std::string windowText;
    bool windowConfirmOnly = false;
    std::function<void(bool)> windowAnswer;

    void SetSortingOrder(int order) override { calls.push_back("order " + std::to_string(order)); }
    void HideScreen(float seconds) override { calls.push_back("hide " + Seconds(seconds)); }
    void DisplayScreen(float seconds) override { calls.push_back("display " + Seconds(seconds)); }
    void Display(const std::string& text, bool confirmOnly, std::function<void(bool)> answered) override {
        calls.push_back("window");
        windowText = text;
        windowConfirmOnly = confirmOnly;
        windowAnswer = std::move(answered);
    }
    void LoadMainMenu() override { calls.push_back("main menu"); }
    void LoadLevelList() override { calls.push_back("level list"); }
    void LoadEditor(const std::string& level, const std::string& collection) override {
        calls.push_back("editor " + level + " " + collection);
    }
    void SetVolume(const std::string& group, float volume) override {
        calls.push_back("volume " + group + " " + Seconds(volume));
    }
    FlowPorts Ports() { return {this, this, this, this}; }

private:
    static std::string Seconds(float value) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        return text;
    }
};

struct Cell {
    int x;
    int y;
    BlockType type;
    int variant = 0;
};

// The camera's plain follow instead of keeping the level in view, while this lives.
struct FollowCamera {
    FollowCamera() {
        PresentationSettings::Connect({.keepLevelInView = [] { return false; }});
    }
    ~FollowCamera() { PresentationSettings::Connect({}); }
    FollowCamera(const FollowCamera&) = delete;
    FollowCamera& operator=(const FollowCamera&) = delete;
};

class LoaderWorld {
public:
    static constexpr const char* kCategory = "Editor";
    static constexpr const char* kCollection = "Tests";

    enum class Setup {
        // Small test blocks and play scenes that hold only a grid.
        TestBlocks,
        // The game's services, catalogue and play scenes.
        Game,
    };

    // `resources`: the folder the game's resources are read from ("" for the game's own).
    explicit LoaderWorld(Setup setup = Setup::TestBlocks, const std::string& resources = "")
        : driver(dir.Path(), resources) {
        FileHelper::SetPlatform(&driver.Services());
        if (setup == Setup::Game) {
            FlowServices::Start(Runtime(), ports.Ports());
            Step();
            return;
        }
        LevelLoader::Install(Runtime(), ports.Ports());
        CreateTestCatalogue();
        for (const char* name : {"Core", "Core Replay"})
            Runtime().Scenes().Register(name, [](rt::Scene& scene) {
                scene.CreateObject("Block Manager").AddComponent<BlockManager>();
            });
    }
    ~LoaderWorld() { FileHelper::SetPlatform(nullptr); }
    LoaderWorld(const LoaderWorld&) = delete;
    LoaderWorld& operator=(const LoaderWorld&) = delete;

    rt::Runtime& Runtime() { return driver.Runtime(); }

    // Test templates for walls, sand and spiders; no template for bombs.
    void CreateTestCatalogue() {
        std::vector<BlockResources::BlockTemplatesCache> rows;
        for (BlockType type : {BlockType::Wall, BlockType::Sand, BlockType::Spider}) {
            const std::string name = "Test " + std::to_string(static_cast<int>(type));
            Runtime().GetTemplates().Register(name, [type, this](rt::GameObject& object) {
                object.AddComponent<TestBlock>().type = type;
                ++created;
            });
            rows.push_back({{}, type, name});
        }
        Runtime().CreateObject("Catalogue").AddComponent<BlockResources>(std::move(rows));
    }

    // Writes the level file as given, entries in this order, and lists it in the manifest.
    void WriteLevel(const std::string& name, const std::vector<Cell>& cells, int diamonds = 0) {
        Level::Data data;
        data.x.emplace();
        data.y.emplace();
        data.type.emplace();
        data.variant.emplace();
        for (const Cell& cell : cells) {
            data.x->push_back(cell.x);
            data.y->push_back(cell.y);
            data.type->push_back(static_cast<int32_t>(cell.type));
            data.variant->push_back(cell.variant);
        }
        data.diamondcount = diamonds;
        data.author = "Tester";
        WriteRaw(name, FileHelper::EncodeLevel(data));
    }

    void WriteRaw(const std::string& name, const std::vector<uint8_t>& bytes) {
        FileHelper::CreateCollection(kCategory, kCollection);
        const std::string path = FileHelper::LevelFilePath(kCategory, kCollection, name);
        rt::fs::WriteAtomic(path, bytes);
        auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, kCategory, kCollection);
        if (!manifest) manifest.emplace();
        FileHelper::SetCollectionData(kCategory, kCollection, *manifest, true);
    }

    // The manifest's level order.
    void SetOrder(const std::vector<std::string>& levels) {
        auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, kCategory, kCollection);
        manifest->levels = levels;
        FileHelper::SetCollectionData(kCategory, kCollection, *manifest, true);
    }

    static LoadRequest Request(const std::string& level, const std::string& scene = "Core") {
        return {level,
                kCollection,
                false,
                kCategory,
                EDataPath::PersistentData,
                scene,
                scene == "Core Replay" ? rt::LoadMode::Additive : rt::LoadMode::Single};
    }

    void Step(int frames = 1) { driver.Step(frames, 0.02); }

    // Steps until no load runs and the level set-up has placed the player; false if that never happens.
    bool Settle(int maxFrames = 200) {
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (!LevelLoader::IsLoading() && i > 40) return true;
        }
        return false;
    }

    // Steps until `count` more ticks have run; false if they never come.
    bool RunTicks(int count) {
        const int32_t goal = BlockManager::ElapsedTicks() + count;
        for (int i = 0; i < count * 12 + 12 && BlockManager::ElapsedTicks() < goal; ++i)
            Step();
        return BlockManager::ElapsedTicks() == goal;
    }

    bool LoadAndSettle(const std::string& level) { return LevelLoader::Load(Request(level)) && Settle(); }

    // The block objects the pools own, active or not.
    std::vector<Block*> PooledBlocks() const {
        std::vector<Block*> blocks;
        rt::GameObject* container = LevelLoader::PoolContainer();
        if (container == nullptr) return blocks;
        for (const auto& child : container->Children())
            if (Block* block = child->GetComponent<Block>()) blocks.push_back(block);
        return blocks;
    }

    std::vector<Block*> ActiveBlocks() const {
        std::vector<Block*> active;
        for (Block* block : PooledBlocks())
            if (block->Owner().ActiveInHierarchy()) active.push_back(block);
        return active;
    }

    Block* At(int x, int y) const {
        Block* block = nullptr;
        BlockManager::TryGet(rt::Vec2(static_cast<float>(x), static_cast<float>(y)), block);
        return block;
    }

    TempDir dir;
    platform::HeadlessDriver driver;
    RecordingPorts ports;
    int created = 0;
};

} // namespace brixelo::test
