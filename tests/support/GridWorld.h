// A headless runtime with a grid manager, and tiny block kinds for grid tests.
#pragma once

#include "engine/Block.h"
#include "engine/BlockManager.h"
#include "engine/IDestroyable.h"
#include "platform/headless/HeadlessDriver.h"
#include "presentation/EffectManager.h"
#include "runtime/GameObject.h"
#include "support/TempDir.h"

#include <functional>
#include <string>
#include <vector>

namespace brixelo::test {

// A block that logs its updates and moves and answers for one configurable kind.
class ProbeBlock : public Block, public IDestroyable {
public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    BlockType type = BlockType::Wall;
    float executionOrder = 0;
    bool destroyable = true;
    std::function<void(ProbeBlock&)> onUpdate;
    int updates = 0;
    int moved = 0;
    int64_t movedAtFixedStep = -1;

    void OnUpdateBlock() override {
        ++updates;
        if (log != nullptr) log->push_back(name);
        if (onUpdate) onUpdate(*this);
    }
    void OnMoved() override {
        ++moved;
        movedAtFixedStep = GetRuntime().Time().FixedStepCount();
    }
    float OnExecutionOrder() const override { return executionOrder; }
    bool CompareType(BlockType t) const override { return t == type; }
    bool IsDestroyable() override { return destroyable; }

protected:
    void OnLoad(int /*newVariant*/) override {}
};

// Falls one cell whenever it is updated and the cell below is free.
class FallingProbe : public ProbeBlock {
public:
    FallingProbe() {
        onUpdate = [](ProbeBlock& self) { self.Move({0, -1}, rt::Ease::Linear); };
    }
};

// A block that is not IDestroyable at all.
class SturdyBlock : public Block {
public:
    bool CompareType(BlockType t) const override { return t == BlockType::Exit; }

protected:
    void OnLoad(int /*newVariant*/) override {}
};

// Remembers where explosions were shown.
class RecordingEffects : public EffectManager {
public:
    std::vector<rt::Vec2> explosions;
    std::vector<rt::Vec2> blinks;

protected:
    void ShowExplosion(rt::Vec2 position) override { explosions.push_back(position); }
    void ShowBlink(rt::Vec2 position) override { blinks.push_back(position); }
};

class GridWorld {
public:
    GridWorld() : driver(dir.Path()) {
        manager = &Runtime().CreateObject("Block Manager").AddComponent<BlockManager>();
    }

    rt::Runtime& Runtime() { return driver.Runtime(); }

    template <class T>
    T& Spawn(rt::Vec2 cell, int variant = 0) {
        rt::GameObject& object = Runtime().CreateObject("Block");
        object.SetActive(false);
        object.SetLocalPosition(cell);
        T& block = object.AddComponent<T>();
        block.Configure(variant);
        object.SetActive(true);
        return block;
    }

    ProbeBlock& Probe(rt::Vec2 cell, std::string name = "", std::vector<std::string>* log = nullptr) {
        auto& probe = Spawn<ProbeBlock>(cell);
        probe.name = std::move(name);
        probe.log = log;
        return probe;
    }

    // Runs frames of one fixed step each.
    void Step(int fixedSteps = 1) { driver.Step(fixedSteps, 0.02); }

    // Past the manager's start-up delay, still paused.
    void StartUp() { Step(kStartUpSteps); }

    // Resumes the grid once the start-up delay is over.
    void StartTicking() {
        StartUp();
        BlockManager::Pause(false);
    }

    // Steps until `count` more ticks have run; false if they never come.
    bool RunTicks(int count) {
        const int32_t goal = BlockManager::ElapsedTicks() + count;
        for (int i = 0; i < count * 12 + 12 && BlockManager::ElapsedTicks() < goal; ++i)
            Step();
        return BlockManager::ElapsedTicks() == goal;
    }

    static constexpr int kStartUpSteps = 30;

    TempDir dir;
    platform::HeadlessDriver driver;
    BlockManager* manager = nullptr;
};

} // namespace brixelo::test
