// The editor scene in a headless game, opened on an empty level of the "Editor" collection "mine",
// with helpers to choose the drawing block and draw at cells.
#pragma once

#include "editor/EditorCursor.h"
#include "editor/EditorScenes.h"
#include "editor/LevelEditor.h"
#include "engine/BlockManager.h"
#include "flow/BlockResources.h"
#include "flow/FlowPorts.h"
#include "flow/FlowServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Scene.h"
#include "runtime/SceneManager.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"
#include "ui/ItemSelectWindow.h"

#include <gtest/gtest.h>

namespace brixelo::test {

class EditorWorld : public testing::Test {
protected:
    static constexpr int kWorldCells = (2 * BlockManager::xBounds - 1) * (2 * BlockManager::yBounds - 1);

    TempDir root;
    platform::HeadlessDriver driver{root.Path()};
    LevelEditor* editor = nullptr;

    void SetUp() override {
        FileHelper::SetPlatform(&driver.Runtime().Services());
        FlowServices::Start(driver.Runtime(), Ports());
        EditorScenes::Install(driver.Runtime());
        ASSERT_TRUE(driver.LoadScene(EditorScenes::kScene));
        editor = driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene)->FindComponent<LevelEditor>();
        ASSERT_NE(editor, nullptr);
        // The editor starts on the collection list; these tests edit one level straight away.
        ItemSelectWindow::Hide();
        editor->OpenLevel(Level{}, "level", "mine");
    }

    virtual FlowPorts Ports() { return {}; }
    void TearDown() override { FileHelper::SetPlatform(nullptr); }

    void Select(BlockType type, int variant = 0) {
        editor->ChangeSelection(BlockResources::GetIndexFromType(type) - editor->ActiveIndex());
        while (editor->DrawVariant() != variant)
            ASSERT_TRUE(editor->ChangeVariant(1));
    }
    void Place(rt::Vec2 cell) {
        editor->cursor->JumpTo(cell);
        editor->PlaceTile();
    }
    void Place(BlockType type, rt::Vec2 cell, int variant = 0) {
        Select(type, variant);
        Place(cell);
    }
    void FillAt(BlockType type, rt::Vec2 cell, int variant = 0) {
        Select(type, variant);
        editor->cursor->JumpTo(cell);
        editor->Fill();
    }
    // The level's cell; `None` when the level holds nothing there.
    LevelBlockData At(rt::Vec2 cell) const {
        const LevelBlockData* found = editor->GetLevel()->blocks.Find(cell);
        return found != nullptr ? *found : LevelBlockData{};
    }
    size_t CellCount() const { return editor->GetLevel()->blocks.size(); }
};

} // namespace brixelo::test
