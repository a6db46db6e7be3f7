// Drawing, filling, picking and saving in the editor scene, checked on the level being edited.
#include "EditorWorld.h"
#include "editor/EditorBlock.h"
#include "editor/EditorCollections.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/TextLabel.h"
#include "storage/FileHelper.h"
#include "ui/ConfirmationWindow.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brixelo {
namespace {

using test::EditorWorld;

// Calls the level editor directly and compares the level's stored cells, the block grid and the
// remembered start and exit after each operation. Cells are written singly by DrawTile, at the
// cursor by Place, or as a region by FillAt, and the undo history gathers such writes into steps.
// Further fixtures save to a temporary folder and read the result back, check the status text,
// reopen the scene on a requested level, and type into the number fields. Apart from the number
// parser's test, they start on an empty level "level" of the collection "mine".
class LevelEditorTest : public EditorWorld {};

TEST_F(LevelEditorTest, PlacingASecondStartOrExitMovesItAndEmptiesTheOldCell) {
    for (const BlockType special : {BlockType::Player, BlockType::Exit}) {
        Place(special, {1, 1});
        Place(special, {4, -2});
        EXPECT_EQ(At({1, 1}).type, BlockType::None);
        EXPECT_EQ(At({4, -2}).type, special);
        Block* old = nullptr;
        // The old cell leaves the block grid too, not just the level's data.
        EXPECT_FALSE(BlockManager::TryGet({1, 1}, old));
        // Occupies the emptied cell, so the second pass draws the exit first over this wall and
        // then, at (4, -2), over the start.
        Place(BlockType::Wall, {1, 1});
    }
    EXPECT_FALSE(editor->StartLocation().has_value()) << "the second exit was drawn over the start";
    EXPECT_EQ(editor->ExitLocation(), rt::Vec2(4, -2));
    EXPECT_FALSE(editor->StartAndExitPlaced());
}

TEST_F(LevelEditorTest, DrawingOverTheStartOrTheExitRemovesIt) {
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {2, 0});
    Place(BlockType::Sand, {0, 0});
    EXPECT_FALSE(editor->StartLocation().has_value());
    // Removing the start must leave the remembered exit alone; the boulder below then replaces
    // that as well.
    EXPECT_EQ(editor->ExitLocation(), rt::Vec2(2, 0));
    Place(BlockType::Boulder, {2, 0}, 1);
    EXPECT_FALSE(editor->ExitLocation().has_value());
    EXPECT_EQ(At({0, 0}).type, BlockType::Sand);
    EXPECT_EQ(At({2, 0}), (LevelBlockData{BlockType::Boulder, 1}));
}

TEST_F(LevelEditorTest, DrawingTheSameBlockAgainChangesNothing) {
    EXPECT_TRUE(editor->DrawTile({3, 3}, BlockType::Wall, 1));
    // DrawTile reports whether the cell changed. The same type and variant again is no change,
    // while a different variant of the same type, as in the next call, is one.
    EXPECT_FALSE(editor->DrawTile({3, 3}, BlockType::Wall, 1));
    EXPECT_TRUE(editor->DrawTile({3, 3}, BlockType::Wall, 0));
    EXPECT_TRUE(editor->DrawTile({3, 3}, BlockType::None, 0));
    EXPECT_FALSE(editor->DrawTile({3, 3}, BlockType::None, 0));
    // Erasing a cell that was never drawn counts as no change, just like erasing one twice.
    EXPECT_FALSE(editor->DrawTile({5, 5}, BlockType::None, 0));
    // Drawing `None` takes the cell out of the level instead of storing an empty entry, so the
    // count returns to zero.
    EXPECT_EQ(CellCount(), 0U);
}

TEST_F(LevelEditorTest, AFillOfAnEmptyRegionReachesTheGridsBoundsAndCellsEmptiedEarlier) {
    Place(BlockType::Player, {2, 2});
    Place(BlockType::Player, {3, 3}); // (2, 2) emptied and taken out of the grid
    Place(BlockType::Sand, {4, 4});
    editor->Undo(); // (4, 4) keeps an editor block that shows nothing
    FillAt(BlockType::Wall, {-41, 41});
    // The fill takes the empty cells and goes round the start at (3, 3), which is not empty. That
    // one kept cell makes the count come to the whole grid.
    EXPECT_EQ(CellCount(), static_cast<size_t>(kWorldCells));
    EXPECT_EQ(At({2, 2}).type, BlockType::Wall);
    EXPECT_EQ(At({4, 4}).type, BlockType::Wall);
    EXPECT_EQ(At({3, 3}).type, BlockType::Player);
    EXPECT_EQ(At({-41, -41}).type, BlockType::Wall);
    EXPECT_EQ(At({41, 41}).type, BlockType::Wall);
    Block* outside = nullptr;
    // Columns run from -41 to 41, 83 in all, so 42 is the first one outside and must not have been
    // given a block.
    EXPECT_FALSE(BlockManager::TryGet({42, 0}, outside));
}

// A ring of walls around a 3 x 1 room holding two boulder variants: the fill takes only the seed's
// type and variant, and stops at the ring.
TEST_F(LevelEditorTest, AFillTakesOnlyCellsOfTheSeedsTypeAndVariant) {
    // Draws twelve walls: five above, five below and one at each end of the middle row.
    for (int x = -1; x <= 3; ++x)
        for (int y = -1; y <= 1; ++y)
            if (x == -1 || x == 3 || y != 0)
                editor->DrawTile({static_cast<float>(x), static_cast<float>(y)}, BlockType::Wall, 0);
    editor->DrawTile({0, 0}, BlockType::Boulder, 0);
    editor->DrawTile({1, 0}, BlockType::Boulder, 0);
    editor->DrawTile({2, 0}, BlockType::Boulder, 1);
    FillAt(BlockType::Sand, {0, 0});
    EXPECT_EQ(At({0, 0}).type, BlockType::Sand);
    EXPECT_EQ(At({1, 0}).type, BlockType::Sand);
    // This boulder touches the filled cells and has the seed's type, but its variant is 1 where
    // the seed's is 0, so the fill stops before it.
    EXPECT_EQ(At({2, 0}), (LevelBlockData{BlockType::Boulder, 1}));
    // Twelve walls and the three cells of the room make 15; a fill that leaked through the ring
    // would add more.
    EXPECT_EQ(CellCount(), 15U);
    EXPECT_FALSE(editor->GetLevel()->blocks.Contains({4, 0}));
}

TEST_F(LevelEditorTest, FillingAnAlreadyFilledRegionOrWithTheStartOrExitChangesNothing) {
    editor->DrawTile({0, 0}, BlockType::Sand, 0);
    editor->DrawTile({1, 0}, BlockType::Sand, 0);
    // Drawing directly may or may not have left a step, so the state is noted here and compared
    // after the fills instead of being assumed.
    const size_t steps = editor->History().CanUndo() ? 1 : 0;
    FillAt(BlockType::Sand, {0, 0});
    // A level has one start and one exit, so a fill with either is refused even where the region
    // is empty.
    FillAt(BlockType::Player, {5, 5});
    FillAt(BlockType::Exit, {5, 5});
    EXPECT_EQ(CellCount(), 2U);
    EXPECT_FALSE(editor->StartLocation().has_value());
    EXPECT_EQ(editor->History().CanUndo() ? 1 : 0, steps) << "no step was recorded";
}

TEST_F(LevelEditorTest, FillingOverTheStartOrTheExitRemovesIt) {
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {5, 0});
    Place(BlockType::Wall, {1, 0});
    Place(BlockType::Wall, {4, 0});
    // The seed holds the start, and no other cell has that type, so the region is this single
    // cell. The empty cells around it stay empty and the exit is not reached.
    FillAt(BlockType::Sand, {0, 0});
    EXPECT_FALSE(editor->StartLocation().has_value());
    EXPECT_EQ(At({0, 0}).type, BlockType::Sand);
    EXPECT_EQ(editor->ExitLocation(), rt::Vec2(5, 0));
    FillAt(BlockType::Sand, {5, 0});
    EXPECT_FALSE(editor->ExitLocation().has_value());
    EXPECT_EQ(At({5, 0}).type, BlockType::Sand);
}

TEST_F(LevelEditorTest, UndoAndRedoTakeAWholeFillBackAndForthAsOneStep) {
    Place(BlockType::Player, {0, 0});
    FillAt(BlockType::Sand, {1, 0});
    // The 1 placed start and the filled remainder together cover the grid.
    ASSERT_EQ(CellCount(), static_cast<size_t>(kWorldCells));

    editor->Undo();
    EXPECT_EQ(CellCount(), 1U);
    EXPECT_EQ(At({0, 0}).type, BlockType::Player);
    editor->Redo();
    EXPECT_EQ(CellCount(), static_cast<size_t>(kWorldCells));
    EXPECT_EQ(At({-41, -41}).type, BlockType::Sand);
    // The first undo takes back the fill and the second the placement of the start, which leaves
    // nothing more to undo.
    editor->Undo();
    editor->Undo();
    EXPECT_EQ(CellCount(), 0U);
    EXPECT_FALSE(editor->StartLocation().has_value());
    EXPECT_FALSE(editor->History().CanUndo());
    // Redoes just the older of the two undone steps, the placement. The remembered start has to
    // return with it, not only the cell.
    editor->Redo();
    EXPECT_EQ(editor->StartLocation(), rt::Vec2(0, 0)) << "redoing the placement places the start again";
}

TEST_F(LevelEditorTest, AHeldStrokeIsOneStepAndANewChangeDropsTheRedoSteps) {
    Place(BlockType::Wall, {-3, 0});
    Select(BlockType::Sand);
    // What is drawn until EndStroke joins one undo step. The wall placed before stays a step of
    // its own, so one undo goes from five cells back to one.
    editor->BeginStroke();
    for (int x = 0; x < 4; ++x)
        Place({static_cast<float>(x), 0});
    editor->EndStroke();
    ASSERT_EQ(CellCount(), 5U);

    editor->Undo();
    EXPECT_EQ(CellCount(), 1U);
    editor->Redo();
    EXPECT_EQ(CellCount(), 5U);
    editor->Undo();
    // Drawing after an undo starts a new future, so the undone sand stroke can no longer be
    // redone.
    Place(BlockType::Bomb, {9, 9});
    EXPECT_FALSE(editor->History().CanRedo());
    editor->Undo();
    // Two undos remove the bomb and then the wall. Reaching zero shows that the dropped stroke
    // left no step behind.
    editor->Undo();
    EXPECT_EQ(CellCount(), 0U);
}

TEST_F(LevelEditorTest, UndoMarksTheLevelDirtyAndOpeningAnotherLevelForgetsTheSteps) {
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {1, 0});
    // Start and exit were placed first because a save is refused without them; the saved level is
    // then clean.
    editor->Save(false);
    ASSERT_FALSE(editor->GetLevel()->isDirty);
    editor->Undo();
    // After the undo the level in memory differs from the stored one, so it has to count as
    // changed again.
    EXPECT_TRUE(editor->GetLevel()->isDirty);

    editor->OpenLevel(Level{}, "other", "mine");
    EXPECT_FALSE(editor->History().CanUndo());
    EXPECT_FALSE(editor->History().CanRedo());
    EXPECT_EQ(CellCount(), 0U);
    Block* left = nullptr;
    // The cell may have no block at all or keep one that shows nothing; both are accepted. The
    // cast runs only when TryGet has found a block and set the pointer.
    EXPECT_TRUE(!BlockManager::TryGet({0, 0}, left) ||
                dynamic_cast<EditorBlock*>(left)->Type() == BlockType::None);
}

TEST_F(LevelEditorTest, SelectionAndVariantWrapAroundTheCatalogue) {
    const int rows = static_cast<int>(BlockResources::GetBlockSprites().size());
    // ChangeSelection takes a relative move, so subtracting the current index lands on row 0. One
    // step back from there has to give the last row.
    editor->ChangeSelection(-editor->ActiveIndex());
    editor->ChangeSelection(-1);
    EXPECT_EQ(editor->ActiveIndex(), rows - 1);
    editor->ChangeSelection(1);
    EXPECT_EQ(editor->ActiveIndex(), 0);
    EXPECT_EQ(editor->DrawBlock(), BlockResources::GetTypeFromIndex(0));

    Select(BlockType::Sand);
    EXPECT_FALSE(editor->CanSwitchVariant());
    // With a single variant there is nothing to switch to, and the call says so by returning
    // false.
    EXPECT_FALSE(editor->ChangeVariant(1));
    Select(BlockType::Cannon);
    EXPECT_TRUE(editor->CanSwitchVariant());
    EXPECT_TRUE(editor->ChangeVariant(-1));
    // One step back from variant 0 wraps to the last variant, 2, and one forward returns to 0, so
    // the cannon has three.
    EXPECT_EQ(editor->DrawVariant(), 2);
    EXPECT_TRUE(editor->ChangeVariant(1));
    EXPECT_EQ(editor->DrawVariant(), 0);
    editor->ChangeVariant(1);
    Select(BlockType::Wall);
    Select(BlockType::Cannon, 1);
    EXPECT_EQ(editor->DrawVariant(), 1) << "each entry remembers its variant";
}

// Stands in a cell without being an editor block, which the editor never puts there.
class Stranger : public Block {
public:
    // Claims to be a wall, so a pick that went by this answer would select Wall; the test expects
    // the selection to stay as it was.
    bool CompareType(BlockType t) const override { return t == BlockType::Wall; }

protected:
    void OnLoad(int /*newVariant*/) override {}
};

TEST_F(LevelEditorTest, PickingTakesTheBlockUnderTheCursorAndLogsAStrangerForTheDeveloper) {
    editor->DrawTile({2, 1}, BlockType::Teleporter, 1);
    Select(BlockType::Sand);
    editor->cursor->JumpTo({2, 1});
    editor->PickBlock();
    EXPECT_EQ(editor->DrawBlock(), BlockType::Teleporter);
    EXPECT_EQ(editor->DrawVariant(), 1);
    EXPECT_EQ(editor->ActiveIndex(), BlockResources::GetIndexFromType(BlockType::Teleporter));
    // Leaves the entry and comes back, so the variant must have been stored with the entry and not
    // just in the current selection.
    editor->ChangeSelection(1);
    editor->ChangeSelection(-1);
    EXPECT_EQ(editor->DrawVariant(), 1) << "the picked variant is the entry's";

    std::vector<std::string> errors;
    // Collects error messages while the sink is in scope. The vector is declared first and so
    // outlives the sink that writes to it.
    const rt::Log::SinkScope sink([&errors](rt::LogLevel level, std::string_view text) {
        if (level == rt::LogLevel::Error) errors.emplace_back(text);
    });
    rt::GameObject& object = editor->Owner().GetScene()->CreateObject("Stranger");
    // The object is moved before the block is added, so the block starts out in cell (7, 7), where
    // the pick will look.
    object.SetLocalPosition({7, 7, 0});
    object.AddComponent<Stranger>();
    editor->cursor->JumpTo({7, 7});
    editor->PickBlock();
    EXPECT_EQ(errors, std::vector<std::string>{"Should not be possible"});
    EXPECT_EQ(editor->DrawBlock(), BlockType::Teleporter);
    // Picking an empty cell also leaves the selection as it was.
    editor->cursor->JumpTo({-7, -7});
    editor->PickBlock();
    EXPECT_EQ(editor->DrawBlock(), BlockType::Teleporter);
}

TEST_F(LevelEditorTest, ClearingTheGridShowsNothingAndForgetsStartAndExitButKeepsTheLevel) {
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {1, 0});
    editor->ClearGrid();
    EXPECT_FALSE(editor->StartLocation().has_value());
    EXPECT_FALSE(editor->ExitLocation().has_value());
    // Clearing acts on what is displayed and on the remembered start and exit; the level's own two
    // cells stay stored.
    EXPECT_EQ(CellCount(), 2U);
    Block* block = nullptr;
    // The block object stays in the grid, unlike the one a moved start leaves behind, and merely
    // shows `None`.
    ASSERT_TRUE(BlockManager::TryGet({0, 0}, block));
    EXPECT_EQ(dynamic_cast<EditorBlock*>(block)->Type(), BlockType::None);
}

class LevelEditorSaveTest : public EditorWorld {
protected:
    // Reads the level back from disk, so the checks see what was written and not the editor's
    // copy. A failed read comes back as an empty optional; the result code is not looked at.
    std::optional<Level> Stored() const {
        ObtainFileResult result = ObtainFileResult::Success;
        return FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "mine", "level", result);
    }
    // Gives -1 when the collection cannot be read.
    int32_t Version() const {
        const auto data = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "mine");
        return data ? data->version : -1;
    }
    void PlaceStartAndExit() {
        Place(BlockType::Player, {0, 0});
        Place(BlockType::Exit, {3, 0});
    }
};

TEST_F(LevelEditorSaveTest, SavingNeedsStartAndExitAndWritesOnlyAChangedLevel) {
    Place(BlockType::Player, {0, 0});
    editor->Save(true);
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kPlaceExitAndStart);
    // A refused save must not leave an incomplete level on disk.
    EXPECT_FALSE(Stored().has_value());

    Place(BlockType::Exit, {3, 0});
    editor->Save(true);
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kSaved);
    const auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->blocks.size(), 2U);
    const int32_t version = Version();

    editor->Save(true);
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kSaved);
    // The message is the same as for a real save, so the collection's version is what tells the
    // two apart: it goes up by one with a write and stays put without one.
    EXPECT_EQ(Version(), version) << "a clean level is not written again";
    Place(BlockType::Wall, {1, 0});
    editor->Save(false);
    EXPECT_EQ(Version(), version + 1);
    EXPECT_EQ(Stored()->blocks.size(), 3U);
}

TEST_F(LevelEditorSaveTest, AFailedWriteShowsAMessageAndKeepsTheLevelDirty) {
    PlaceStartAndExit();
    const std::string folder = FileHelper::CategoryFolderPath("Editor");
    // Nothing has been saved yet, so the category folder may not exist, and opening a file stream
    // does not create folders.
    std::filesystem::create_directories(folder);
    // A plain file now holds the name the collection's folder needs, so the folder cannot be made
    // and the write fails.
    std::ofstream(folder + "/mine") << "a file where the collection's folder belongs";
    editor->Save(true);
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kSaveFailed);
    // Staying dirty matters because a clean level is skipped by the next save, which would then
    // never store these changes.
    EXPECT_TRUE(editor->GetLevel()->isDirty);
}

} // namespace
} // namespace brixelo

namespace brixelo {
namespace {

class EditorDisplayTest : public test::EditorWorld {};

TEST_F(EditorDisplayTest, ShowsTheSizeTheDiamondsAgainstTheRequiredAndTheStartAndExit) {
    // An empty level has no extent, and the second diamond number is the level's required count,
    // still 0 here.
    EXPECT_EQ(editor->StatusText(), "0 x 0   Diamonds 0 / 0   Start missing   Exit missing");
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Pickup, {1, 0});
    Place(BlockType::Pickup, {2, 0});
    Place(BlockType::Pickup, {3, 0}, 1); // a key
    Place(BlockType::Exit, {4, -2});
    // The size spans the outermost cells: x from 0 to 4 is 5 and y from -2 to 0 is 3, gaps
    // included. The pickup of variant 1 is not counted as a diamond.
    EXPECT_EQ(editor->StatusText(), "5 x 3   Diamonds 2 / 0   Start placed   Exit placed");
    Place(BlockType::Sand, {2, 0});
    FillAt(BlockType::Wall, {0, 0}); // over the start
    // The sand replaced one diamond, leaving 1. The wall over the start keeps that corner
    // occupied, so the size does not shrink.
    EXPECT_EQ(editor->StatusText(), "5 x 3   Diamonds 1 / 0   Start missing   Exit placed");
    editor->Undo();
    editor->Undo();
    EXPECT_EQ(editor->StatusText(), "5 x 3   Diamonds 2 / 0   Start placed   Exit placed");
}

TEST_F(EditorDisplayTest, LoadEditorOpensAStoredLevelOrANewOneAndRefusesACorruptFile) {
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {1, 0});
    editor->Save(false);

    // Loads the scene anew for the requested level and looks the editor up again, since the reload
    // makes a new one. The old pointer serves only for the comparison and must not be used
    // otherwise.
    const auto reopen = [this](const std::string& level) {
        LevelEditor* before = editor;
        EditorScenes::LoadEditor(level, "mine");
        driver.Step(20);
        editor = driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene)->FindComponent<LevelEditor>();
        ASSERT_NE(editor, before);
    };
    reopen("level");
    // A lookup that found nothing would pass the lambda's comparison with the old editor, so null
    // is ruled out here before the pointer is used.
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsOpen()) << editor->LastMessage();
    EXPECT_EQ(CellCount(), 2U);
    EXPECT_EQ(editor->StartLocation(), rt::Vec2(0, 0));
    EXPECT_EQ(editor->ExitLocation(), rt::Vec2(1, 0));
    // The request is used up by the load, so it cannot affect a later opening of the scene.
    EXPECT_EQ(LevelEditor::requestLevel, "");

    reopen("fresh");
    ASSERT_TRUE(editor->IsOpen()) << editor->LastMessage();
    // No file has the name "fresh", so a new level is opened under a generated name instead of the
    // requested one.
    EXPECT_EQ(editor->LevelName(), "New Level 1");
    EXPECT_EQ(CellCount(), 0U);
    EXPECT_FALSE(editor->GetLevel()->isDirty);

    // The collection's folder exists by now, because the save above created it.
    std::ofstream(FileHelper::CategoryFolderPath("Editor") + "mine/broken.bytes") << "not a level";
    reopen("broken");
    // A file that exists but cannot be read is not replaced by a new level: nothing is opened and
    // the user is asked.
    EXPECT_FALSE(editor->IsOpen());
    ASSERT_TRUE(ConfirmationWindow::IsDisplaying());
    EXPECT_EQ(ConfirmationWindow::Instance()->textIndication->Text(), EditorCollections::kCorruptQuestion);
}

} // namespace
} // namespace brixelo

namespace brixelo {
namespace {

TEST(LevelEditorNumberTest, TakesOnlyWholeNumbersOfThe32BitSignedRange) {
    // Spaces around the number are dropped and one sign may lead it; a second sign, a space after
    // the sign or trailing text refuses the whole input. 2147483648 is one above the largest value
    // and is refused, neither wrapped nor clamped.
    const std::vector<std::pair<std::string, std::optional<int32_t>>> cases = {
        {"12", 12},
        {"  -7 ", -7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"+-3", std::nullopt},
        {"++3", std::nullopt},
        {"- 3", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LevelEditor::ParseWholeNumber(text), expected) << '"' << text << '"';
}

class EditorConfigurationTest : public test::EditorWorld {};

TEST_F(EditorConfigurationTest, ANumberFieldAppliesAndSavesAWholeNumberAndRefusesAnythingElse) {
    // Applying a field also saves the level, and a save needs both start and exit.
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {1, 0});
    editor->SetDiamondCountParsed(" 3");
    // The message repeats the text as typed, so the leading space of " 3" shows up as a second
    // space.
    EXPECT_EQ(editor->LastMessage(), "Set diamond count to  3");
    EXPECT_EQ(editor->GetLevel()->diamondCount, 3);
    EXPECT_FALSE(editor->GetLevel()->isDirty) << "applied and saved";

    editor->SetMaxScoreParsed("99999999999");
    EXPECT_EQ(editor->LastMessage(), std::string(LevelEditor::kNotANumber) + "99999999999");
    // The value does not fit 32 bits, so the field keeps its 0 and the level is not even marked as
    // changed.
    EXPECT_EQ(editor->GetLevel()->maxScore, 0);
    EXPECT_FALSE(editor->GetLevel()->isDirty);
    editor->SetMidScoreParsed("-40");
    EXPECT_EQ(editor->GetLevel()->midScore, -40);

    ObtainFileResult result = ObtainFileResult::Success;
    // Reads the file back to show that both accepted values were stored, not just set in memory.
    const auto stored = FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "mine", "level", result);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->diamondCount, 3);
    EXPECT_EQ(stored->midScore, -40);
}

} // namespace
} // namespace brixelo
