// The editor driven as a player does: the cursor's steps, the held place action and the Control keys.
#include "EditorWorld.h"
#include "flow/FlowPorts.h"
#include "flow/LevelLoader.h"
#include "runtime/AudioClip.h"
#include "runtime/InputCodes.h"

#include <algorithm>

namespace brixelo {
namespace {

using test::EditorWorld;

class EditorInputTest : public EditorWorld {
protected:
    void SetUp() override {
        EditorWorld::SetUp();
        driver.Step(15); // past the delay before the editor reads input
    }
    // Control, and Shift if wanted, go down before the key, so that all are held in the frame that
    // sees it. The last step runs with everything released, so the same chord can be sent again
    // and count as a new press.
    void Chord(rt::KeyCode key, bool shift = false) {
        driver.PressKey(rt::KeyCode::LeftControl);
        if (shift) driver.PressKey(rt::KeyCode::LeftShift);
        driver.PressKey(key);
        driver.Step();
        driver.ReleaseKey(key);
        driver.ReleaseKey(rt::KeyCode::LeftShift);
        driver.ReleaseKey(rt::KeyCode::LeftControl);
        driver.Step();
    }
    // Counts starts by clip name over the whole log of the driver, not since the last call, so a
    // test expects the running total.
    long Played(const std::string& clip) const {
        const auto& started = const_cast<platform::HeadlessDriver&>(driver).AudioLog().Started();
        return std::count_if(started.begin(), started.end(),
                             [&clip](const auto& s) { return s.clip == clip; });
    }
};

TEST_F(EditorInputTest, APartialSwipeDoesNotMoveTheCursor) {
    editor->cursor->OnMove({1, 0}, {0.6F, 0}, 0.5F);
    EXPECT_FALSE(editor->cursor->IsMoving());
    // The reverse case: the last value is full, but without a direction there is nowhere to step.
    editor->cursor->OnMove({0, 0}, {0, 0}, 1);
    EXPECT_FALSE(editor->cursor->IsMoving());
}

TEST_F(EditorInputTest, ACursorStepIgnoresRequestsUntilItsTimeIsUp) {
    const rt::AudioClip step = rt::AudioClip::WithLength("step", 0.05);
    editor->cursor->moveSound = &step;
    editor->cursor->MoveCursor({1, 0});
    // A request made during a step is dropped, not queued: the target stays (1, 0), and so does
    // the final position.
    editor->cursor->MoveCursor({0, 1});
    EXPECT_EQ(editor->cursor->Target(), rt::Vec2(1, 0));
    // Eight frames fall short of the 0.175 s a step takes; the ninth brings the time to 0.18 s and
    // ends it.
    driver.Step(8); // 0.16 s: still stepping
    EXPECT_TRUE(editor->cursor->IsMoving());
    driver.Step();
    EXPECT_FALSE(editor->cursor->IsMoving());
    EXPECT_EQ(editor->cursor->Pos(), rt::Vec2(1, 0));
    EXPECT_EQ(Played("step"), 1);
}

TEST_F(EditorInputTest, TheMoveKeysSteerTheCursorThroughThePlayerInput) {
    driver.PressKey(rt::KeyCode::D);
    // Held for 0.1 s, less than one cursor step, so the key moves the cursor one cell only. The 15
    // frames after the release let that step finish.
    driver.Step(5);
    driver.ReleaseKey(rt::KeyCode::D);
    driver.Step(15);
    EXPECT_EQ(editor->cursor->Pos(), rt::Vec2(1, 0));
    driver.PressKey(rt::KeyCode::W);
    // Half a second leaves room for two full steps of 0.175 s (0.35 s) and part of a third, hence
    // the check for at least 2 and not an exact row.
    driver.Step(25); // held: a step every 0.175 s
    driver.ReleaseKey(rt::KeyCode::W);
    driver.Step(15);
    EXPECT_GE(editor->cursor->Pos().y, 2);
    EXPECT_EQ(editor->cursor->Pos().x, 1);
}

TEST_F(EditorInputTest, AStepOutOfTheGridPlaysNothingAndStays) {
    const rt::AudioClip step = rt::AudioClip::WithLength("step", 0.05);
    editor->cursor->moveSound = &step;
    // Columns end at xBounds - 1, so one more step to the right would leave the grid.
    editor->cursor->JumpTo({BlockManager::xBounds - 1, 0});
    editor->cursor->MoveCursor({1, 0});
    EXPECT_FALSE(editor->cursor->IsMoving());
    // 0.2 s is longer than a whole step, so a move or sound that merely came late would still be
    // caught.
    driver.Step(10);
    EXPECT_EQ(editor->cursor->Pos(), rt::Vec2(BlockManager::xBounds - 1, 0));
    EXPECT_EQ(Played("step"), 0);
}

TEST_F(EditorInputTest, HoldingConfirmDrawsALineAsOneStepWithFeedbackAtMostEveryTwelfthOfASecond) {
    const rt::AudioClip place = rt::AudioClip::WithLength("place", 0.05);
    editor->placeTileSound = &place;
    Select(BlockType::Sand);
    driver.PressKey(rt::KeyCode::Enter);
    // Enter stays down throughout, and the cursor jumps one cell before each frame, so every frame
    // draws one new cell of the same stroke.
    for (int x = 0; x < 10; ++x) {
        editor->cursor->JumpTo({static_cast<float>(x), 0});
        driver.Step(); // 0.2 s in all
    }
    driver.ReleaseKey(rt::KeyCode::Enter);
    driver.Step();
    EXPECT_EQ(CellCount(), 10U);
    // A twelfth of a second is about 0.083 s, so sounds are at least five frames (0.1 s) apart:
    // with one on the first frame, the next comes on the sixth and a third would need an eleventh.
    EXPECT_EQ(Played("place"), 2);

    // One undo takes away all ten cells, since the stroke is recorded as a whole until the key is
    // released.
    Chord(rt::KeyCode::Z);
    EXPECT_EQ(CellCount(), 0U);
    Chord(rt::KeyCode::Y);
    EXPECT_EQ(CellCount(), 10U);
    Chord(rt::KeyCode::Z);
    // Control+Shift+Z redoes just as Control+Y does, bringing back what the undo before it
    // removed.
    Chord(rt::KeyCode::Z, true);
    EXPECT_EQ(CellCount(), 10U);
}

TEST_F(EditorInputTest, ControlSSavesWithTheMessageAndControlAPlaysOnlyWhileInputIsOn) {
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {2, 0});
    driver.PressKey(rt::KeyCode::LeftControl);
    driver.PressKey(rt::KeyCode::S);
    driver.Step();
    driver.ReleaseKey(rt::KeyCode::S);
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kSaved);
    EXPECT_FALSE(editor->GetLevel()->isDirty);
    // Control is still held from the save, so this is a complete Control+A, sent on the very next
    // frame. Saving has switched input off for a moment, and the press is lost rather than kept:
    // ten further frames bring no request.
    driver.PressKey(rt::KeyCode::A);
    driver.Step();
    driver.ReleaseKey(rt::KeyCode::A);
    driver.Step(10);
    EXPECT_FALSE(LevelLoader::Current().editorRequest) << "input was still off after saving";

    driver.PressKey(rt::KeyCode::A);
    driver.Step();
    driver.ReleaseKey(rt::KeyCode::A);
    driver.ReleaseKey(rt::KeyCode::LeftControl);
    // The same keys now work, as input is back on by then. The extra frames give the test play
    // time to be requested, with the level, collection and category that lead back to the editor.
    driver.Step(30);
    EXPECT_TRUE(LevelLoader::Current().editorRequest);
    EXPECT_EQ(LevelLoader::Current().level, "level");
    EXPECT_EQ(LevelLoader::Current().collection, "mine");
    EXPECT_EQ(LevelLoader::Current().category, "Editor");
}

// The game's way back from a test play, as the menus serve it.
class BackToEditor : public IGameNavigation {
public:
    void LoadMainMenu() override {}
    void LoadLevelList() override {}
    // Hands the level and collection on to the editor's own scene loading, so the return after a
    // test play opens a real editor scene; the other two routes do nothing.
    void LoadEditor(const std::string& level, const std::string& collection) override {
        EditorScenes::LoadEditor(level, collection);
    }
};

class EditorTestPlayTest : public EditorInputTest {
protected:
    BackToEditor navigation;
    // Passes out a pointer to the fixture's own navigation object, so that object has to live as
    // long as the ports are in use. The other ports keep their defaults.
    FlowPorts Ports() override {
        FlowPorts ports;
        ports.navigation = &navigation;
        return ports;
    }
};

TEST_F(EditorTestPlayTest, ATestPlaySavesTheLevelAndReturnsToTheEditorOnIt) {
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Wall, {1, 0});
    Place(BlockType::Exit, {2, 1});
    editor->RunLevel();
    // Changing scenes takes several frames; 60 give it 1.2 s. After that the core scene is loaded
    // and the editor scene is gone, so the editor pointer must not be used until it is fetched
    // again.
    driver.Step(60);
    ASSERT_NE(driver.Runtime().Scenes().GetSceneByName(LevelLoader::kCoreScene), nullptr);
    EXPECT_EQ(driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene), nullptr);

    LevelLoader::ReturnToEditor();
    driver.Step(60);
    rt::Scene* scene = driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene);
    ASSERT_NE(scene, nullptr);
    // The return builds a new editor scene, so the fixture's pointer is replaced here; helpers
    // such as CellCount then look at the new editor.
    editor = scene->FindComponent<LevelEditor>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsOpen());
    EXPECT_EQ(editor->LevelName(), "level");
    EXPECT_EQ(editor->CollectionFileName(), "mine");
    // The three placed blocks are back although their first editor scene was unloaded, so they
    // came through the save made by RunLevel.
    EXPECT_EQ(CellCount(), 3U);
    EXPECT_EQ(editor->StartLocation(), rt::Vec2(0, 0));
}

} // namespace
} // namespace brixelo
