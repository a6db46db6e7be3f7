// The editor's collection and level lists, driven through the item, name and question windows as a
// player answers them, and checked on the files they leave.
#include "editor/EditorCollections.h"
#include "editor/EditorCursor.h"
#include "editor/EditorScenes.h"
#include "editor/LevelEditor.h"
#include "flow/FlowPorts.h"
#include "flow/FlowServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/SceneManager.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SetNameWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/TextButton.h"

#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using Strings = std::vector<std::string>;

// Counts the requests for the main menu and ignores the rest, so a test can see that the editor
// was left without another scene being loaded.
class Navigation : public IGameNavigation {
public:
    int mainMenus = 0;
    void LoadMainMenu() override { ++mainMenus; }
    void LoadLevelList() override {}
    void LoadEditor(const std::string&, const std::string&) override {}
};

// A level with a start at (1, 1), an exit at (3, 1) and a wall between them.
Level Stored(const std::string& author = "") {
    Level level;
    level.SetBlock(1, 1, BlockType::Player, 0);
    level.SetBlock(2, 1, BlockType::Wall, 1);
    level.SetBlock(3, 1, BlockType::Exit, 0);
    // The three numbers differ, so a value shown in the wrong field is noticed.
    level.diamondCount = 7;
    level.midScore = 50;
    level.maxScore = 90;
    level.author = author;
    return level;
}

// Runs the editor scene on a headless driver whose files live in a temporary folder. The folder is
// declared before the driver, which takes its path on construction and is destroyed first. Tests
// write collections, open the editor, act through the windows and then read the files back.
class EditorCollectionsTest : public testing::Test {
protected:
    test::TempDir root;
    platform::HeadlessDriver driver{root.Path()};
    Navigation navigation;
    // Both pointers are looked up in the scene by OpenEditor and are null until then.
    LevelEditor* editor = nullptr;
    EditorCollections* lists = nullptr;

    void SetUp() override {
        // FileHelper has to know the platform before a test can write its collections, which
        // happens ahead of OpenEditor.
        FileHelper::SetPlatform(&driver.Runtime().Services());
        FlowPorts ports;
        ports.navigation = &navigation;
        FlowServices::Start(driver.Runtime(), ports);
        EditorScenes::Install(driver.Runtime());
    }
    // Runs before the driver is destroyed, so FileHelper is not left pointing at services that are
    // gone.
    void TearDown() override { FileHelper::SetPlatform(nullptr); }

    // A failed ASSERT in here ends this helper and not the test that called it, as in the other
    // helpers.
    void OpenEditor() {
        ASSERT_TRUE(driver.LoadScene(EditorScenes::kScene));
        rt::Scene* scene = driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene);
        editor = scene->FindComponent<LevelEditor>();
        lists = scene->FindComponent<EditorCollections>();
        ASSERT_NE(lists, nullptr);
        driver.Step();
    }
    // A collection "mine" holding `levels`, in that order, each the stored level above.
    void MakeCollection(const Strings& levels, const std::string& folder = "mine") {
        ASSERT_TRUE(FileHelper::CreateCollection("Editor", folder));
        const Level level = Stored();
        for (const std::string& name : levels)
            ASSERT_TRUE(FileHelper::SaveLevel(&level, name, "Editor", folder));
        auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", folder);
        ASSERT_TRUE(manifest);
        // The order is written outright, so the tests do not depend on where saving a level puts
        // its entry.
        manifest->levels = levels;
        ASSERT_TRUE(FileHelper::SetCollectionData("Editor", folder, *manifest, false));
    }
    Strings Manifest(const std::string& folder = "mine") const {
        const auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", folder);
        // A missing manifest gives an entry that no test expects, so it cannot be mistaken for an
        // empty one.
        return manifest ? manifest->levels : Strings{"(none)"};
    }
    bool LevelFile(const std::string& name) const {
        return FileHelper::DoesLevelExist(EDataPath::PersistentData, name, "Editor", "mine");
    }

    static ItemSelectWindow& List() { return *ItemSelectWindow::Instance(); }
    // The names on the list's page.
    static Strings Page() {
        // Slots without text are unused and left out. Choose takes an index into this result as
        // the position on the page, so the used slots must come first.
        Strings shown;
        for (const TextButton* slot : List().Selections())
            if (!slot->TextContent().empty()) shown.push_back(slot->TextContent());
        return shown;
    }
    // Selects without confirming, which the move and remove buttons need. The entry must be on the
    // page now shown.
    static void Choose(const std::string& entry) {
        const Strings shown = Page();
        const auto at = std::find(shown.begin(), shown.end(), entry);
        ASSERT_NE(at, shown.end()) << entry;
        List().SetActiveItem(entry, static_cast<int>(at - shown.begin()));
    }
    // Confirms the entry and steps two frames, so the level or list it leads to can be checked at
    // once.
    void Open(const std::string& entry) {
        Choose(entry);
        List().ConfirmSelection();
        driver.Step(2);
    }
    // The open question's text, answered yes or no.
    std::string Answer(bool yes) {
        // With no question open a fixed text comes back instead, which lets a test check that
        // nothing was asked.
        ConfirmationWindow* question = ConfirmationWindow::Instance();
        if (question == nullptr || !ConfirmationWindow::IsDisplaying()) return "(no question)";
        // Copied before the answer is given, since answering may close the window or put up
        // another question.
        const std::string text = question->textIndication->Text();
        yes ? question->OnConfirm() : question->OnCancel();
        driver.Step();
        return text;
    }
    // Needs the collection "mine" on disk already; it keeps its folder name as its title.
    void OpenMine() {
        OpenEditor();
        Open("mine");
        ASSERT_EQ(ItemSelectWindow::GetTitle(), "mine");
    }
    // Presses the field to start typing and ends with Enter. The key is released again, so that a
    // later Enter counts as a new press.
    void Type(const std::string& text) {
        SetNameWindow& window = *SetNameWindow::Instance();
        window.setItemName->Press();
        driver.Step();
        driver.TypeText(text);
        driver.Step();
        driver.PressKey(rt::KeyCode::Enter);
        driver.Step();
        driver.ReleaseKey(rt::KeyCode::Enter);
        driver.Step();
    }
};

TEST_F(EditorCollectionsTest, TheEditorWithoutARequestShowsTheCollectionsByDisplayName) {
    MakeCollection({"a"}, "mine");
    MakeCollection({}, "zeta");
    auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "zeta");
    // Gives the folder "zeta" another display name: the list must show the name, while the editor
    // must go on using the folder.
    manifest->name = "Zeta Caves";
    ASSERT_TRUE(FileHelper::SetCollectionData("Editor", "zeta", *manifest, false));
    OpenEditor();
    ASSERT_TRUE(ItemSelectWindow::IsDisplaying());
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Select Collection");
    EXPECT_EQ(Page(), (Strings{"mine", "Zeta Caves"}));
    // Behind the collection list no level is open, so the editing display stays hidden.
    EXPECT_FALSE(lists->hudElements->ActiveSelf());
    EXPECT_FALSE(editor->IsOpen());
    Open("Zeta Caves");
    EXPECT_EQ(editor->CollectionFileName(), "zeta");
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Zeta Caves");
}

TEST_F(EditorCollectionsTest, BackFromALevelListTheCollectionListOpensOnThatCollection) {
    OpenEditor();
    // One full page of collections is made before "Zeta Caves", which pushes that one onto the
    // second page.
    const int pageSize = List().PageSize();
    for (int n = 0; n < pageSize; ++n)
        // Formatted, not concatenated: a literal prepended to a temporary trips GCC 12's -Wrestrict at -O3.
        MakeCollection({}, fmt::format("c{}", n));
    MakeCollection({"a"}, "zeta");
    auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "zeta");
    manifest->name = "Zeta Caves";
    ASSERT_TRUE(FileHelper::SetCollectionData("Editor", "zeta", *manifest, false));
    // The collections were made after the editor opened, so the list is opened anew to show them.
    lists->OpenCollectionSelectionMenu();
    List().SwitchTabRight();
    Open("Zeta Caves");
    ASSERT_EQ(ItemSelectWindow::GetTitle(), "Zeta Caves");
    // From a level list this leads one step back, to the collections, and not to the main menu.
    lists->ReturnToMainMenu();
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Select Collection");
    EXPECT_EQ(List().ActiveTab(), 2) << "found by its display name";
    EXPECT_EQ(List().ActiveItem(), "Zeta Caves");
}

TEST_F(EditorCollectionsTest, ANewCollectionIsNamedInTheNameWindowAndOpensItsEmptyLevelList) {
    OpenEditor();
    List().AddItem();
    ASSERT_TRUE(SetNameWindow::IsDisplaying());
    SetNameWindow& naming = *SetNameWindow::Instance();
    EXPECT_EQ(naming.titleText->Text(), "Collection Name");
    EXPECT_EQ(naming.setItemName->CurrentInput(), "Collection...");
    EXPECT_TRUE(naming.closeButton->Owner().ActiveSelf());
    EXPECT_EQ(naming.setItemName->MaxChars(), 16);
    EXPECT_FALSE(naming.acceptButton->Interactable()) << "the initial text cannot be accepted";

    // Empties the field, with a minimum of 3 and a maximum of 16 characters. The two blanks typed
    // next are therefore too short to accept.
    naming.setItemName->SetInput("", 3, 16);
    Type("  ");
    EXPECT_FALSE(naming.acceptButton->Interactable()) << "shorter than three characters";
    // Blanks are typed around the word, yet the folder checked below is plain "Deep".
    Type("Deep  ");
    ASSERT_TRUE(naming.acceptButton->Interactable());
    naming.acceptButton->Press();
    driver.Step(2);

    EXPECT_TRUE(FileHelper::DoesCollectionExist("Editor", "Deep")) << "surrounding white space is trimmed";
    EXPECT_EQ(editor->CollectionFileName(), "Deep");
    ASSERT_TRUE(ItemSelectWindow::IsDisplaying());
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Deep");
    EXPECT_EQ(Page(), Strings{});
}

TEST_F(EditorCollectionsTest, ClosingTheNameWindowOrABlankNameShowsTheCollectionListAgain) {
    OpenEditor();
    List().AddItem();
    SetNameWindow::Instance()->closeButton->Press();
    EXPECT_FALSE(SetNameWindow::IsDisplaying());
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Select Collection");

    // Declared before the sink, which writes into it by reference until the test ends. The
    // messages arrive as views and are copied into strings.
    Strings warnings;
    const rt::Log::SinkScope sink(
        [&warnings](rt::LogLevel, std::string_view text) { warnings.emplace_back(text); });
    // Calls the handler directly, because the name window's minimum length would stop a blank this
    // short from being accepted.
    lists->LoadCollection(EditorCollections::SelectionInfo(" \t ", " \t ", false));
    driver.Step(2);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Collection name cannot be empty"), warnings.end());
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Select Collection");

    // A name that cannot be a folder is told, not created.
    lists->LoadCollection(EditorCollections::SelectionInfo("up/down", "up/down", false));
    driver.Step(2);
    ASSERT_TRUE(ConfirmationWindow::IsDisplaying());
    EXPECT_EQ(Answer(true), "The collection \"up/down\" could not be created.");
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Select Collection");
    // Neither the blank name nor the one with a slash left a folder behind.
    EXPECT_EQ(FileHelper::GetLevelCollections(EDataPath::PersistentData, "Editor")->size(), 0U);
}

// Gaps are filled from the bottom: with 1 and 3 taken the answer is 2, with just 2 taken it is 1.
// The hundred taken numbers show that counting goes on past 100.
TEST_F(EditorCollectionsTest, ANewLevelTakesTheFirstFreeNumber) {
    struct Case {
        std::vector<int> taken;
        std::string expected;
    };
    std::vector<int> all;
    for (int n = 1; n <= 100; ++n)
        all.push_back(n);
    const Case cases[] = {
        {{}, "New Level 1"},
        {{1, 3}, "New Level 2"},
        {{2}, "New Level 1"},
        {all, "New Level 101"},
    };
    const Level level = Stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Clears what the case before left. For the empty case no level is saved afterwards, so
        // the name is asked for a collection that does not exist.
        FileHelper::RemoveCollection("Editor", "mine");
        for (const int n : c.taken)
            ASSERT_TRUE(FileHelper::SaveLevel(&level, "New Level " + std::to_string(n), "Editor", "mine"));
        EXPECT_EQ(EditorCollections::NewLevelName("mine"), c.expected);
    }
}

// With "New Level 1" stored, the new one is number 2. It exists in the editor alone: neither a
// file nor a manifest entry appears before a save.
TEST_F(EditorCollectionsTest, TheAddButtonOpensANewLevelThatIsNotWrittenUntilSaved) {
    MakeCollection({"New Level 1"});
    OpenMine();
    List().AddItem();
    driver.Step();
    ASSERT_TRUE(editor->IsOpen());
    EXPECT_EQ(editor->LevelName(), "New Level 2");
    EXPECT_TRUE(lists->hudElements->ActiveSelf());
    EXPECT_TRUE(editor->GetLevel()->blocks.empty());
    EXPECT_FALSE(LevelFile("New Level 2"));
    EXPECT_EQ(Manifest(), Strings{"New Level 1"});
}

TEST_F(EditorCollectionsTest, OpeningAStoredLevelFillsTheFieldsAndTheGridAndPutsTheCursorOnTheStart) {
    MakeCollection({"first"});
    // Replaces the stored file by one with an author, before the editor reads it.
    const Level level = Stored("Ann");
    ASSERT_TRUE(FileHelper::SaveLevel(&level, "first", "Editor", "mine"));
    OpenMine();
    Open("first");
    ASSERT_TRUE(editor->IsOpen());
    EXPECT_EQ(editor->LevelName(), "first");
    EXPECT_EQ(editor->StartLocation(), rt::Vec2(1, 1));
    EXPECT_EQ(editor->ExitLocation(), rt::Vec2(3, 1));
    // The cursor starts on the start block at (1, 1).
    EXPECT_EQ(editor->cursor->Pos(), rt::Vec2(1, 1));
    EXPECT_EQ(editor->GetLevel()->blocks.size(), 3U);
    EXPECT_FALSE(ItemSelectWindow::IsDisplaying());

    // Pairs each input with the text and the limit it must hold once the level is open.
    struct Field {
        SpriteButtonInput* input;
        std::string value;
        int maximum;
    };
    const Field fields[] = {
        {lists->setLevelName, "first", 16},  {lists->setAuthorName, "Ann", 16},
        {lists->setDiamondCount, "7", 100},  {lists->setMidScore, "50", 1000000},
        {lists->setMaxScore, "90", 1000000},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.value);
        ASSERT_NE(field.input, nullptr);
        EXPECT_EQ(field.input->CurrentInput(), field.value);
        EXPECT_EQ(field.input->MaxChars(), field.maximum);
    }
    EXPECT_EQ(lists->levelNameText->Text(), "first");
    EXPECT_EQ(lists->authorNameText->Text(), "Ann");
}

TEST_F(EditorCollectionsTest, EditingStartsAQuarterSecondAfterALevelOpens) {
    MakeCollection({"first"});
    OpenMine();
    Open("first");
    // Moves to an empty cell, so that a placed block raises the count from 3 to 4 instead of
    // replacing one.
    editor->cursor->JumpTo({5, 5});
    // The key stays down from here on, so the block appears as soon as the delay is over.
    driver.PressKey(rt::KeyCode::Enter);
    // Open has already stepped two frames; these ten make twelve and fall short of the delay, and
    // three more pass it.
    driver.Step(10);
    EXPECT_EQ(editor->GetLevel()->blocks.size(), 3U) << "nothing placed before 0.25 s";
    driver.Step(3);
    EXPECT_EQ(editor->GetLevel()->blocks.size(), 4U);
}

TEST_F(EditorCollectionsTest, TheHelpPanelOpensByItselfOnlyTheFirstTime) {
    MakeCollection({"first", "second"});
    rt::PreferenceStore& preferences = driver.Runtime().Services().Preferences();
    // The preference, 0 at first, remembers that the panel has been shown. It becomes 1 when the
    // first level opens.
    ASSERT_EQ(preferences.GetInt("EditorNotification", 0), 0);
    OpenMine();
    ASSERT_NE(lists->infoMenu, nullptr);
    EXPECT_FALSE(lists->infoMenu->ActiveSelf());
    Open("first");
    EXPECT_TRUE(lists->infoMenu->ActiveSelf());
    EXPECT_EQ(preferences.GetInt("EditorNotification", 0), 1);

    // Hidden by hand, so that the last check can tell whether opening the second level shows it
    // again.
    lists->infoMenu->SetActive(false);
    lists->ReturnToMainMenu();
    driver.Step();
    Open("second");
    EXPECT_FALSE(lists->infoMenu->ActiveSelf());
}

// A move of -1 presses the up button and 1 the down button. Moving past either end changes
// nothing: "a" moved down three times goes b a c, b c a, and stays there.
TEST_F(EditorCollectionsTest, TheMoveButtonsReorderTheManifestAndKeepTheEntryChosen) {
    struct Case {
        std::string name;
        std::string level;
        std::vector<int> moves;
        Strings expected;
    };
    const Case cases[] = {
        {"down one", "a", {1}, {"b", "a", "c"}},
        {"up twice", "c", {-1, -1}, {"c", "a", "b"}},
        {"first up", "a", {-1}, {"a", "b", "c"}},
        {"last down", "c", {1}, {"a", "b", "c"}},
        {"down to the end and past it", "a", {1, 1, 1}, {"b", "c", "a"}},
    };
    MakeCollection({"a", "b", "c"});
    OpenMine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a, b, c. The manifest and the list shown are both reset, because
        // both are compared after the moves.
        ASSERT_TRUE(FileHelper::SetCollectionData(
            "Editor", "mine",
            [] {
                auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "mine");
                manifest->levels = {"a", "b", "c"};
                return *manifest;
            }(),
            false));
        ItemSelectWindow::Refresh({"a", "b", "c"});
        Choose(c.level);
        for (const int move : c.moves)
            move < 0 ? List().ChangeOrderUp() : List().ChangeOrderDown();
        EXPECT_EQ(Manifest(), c.expected);
        EXPECT_EQ(Page(), c.expected);
        // The entry stays chosen as it moves, so a second press carries the same level further.
        EXPECT_EQ(List().ActiveItem(), c.level);
    }
}

TEST_F(EditorCollectionsTest, RenamingMovesTheFileAndItsEntryButNeverOntoAnotherLevel) {
    MakeCollection({"first", "second"});
    OpenMine();
    Open("first");
    lists->setLevelName->SetInput("second", 3, 16); // as typed into the field
    // Refused because the name is taken: the editor, the field and the manifest must all still say
    // "first".
    lists->Rename("second");
    EXPECT_EQ(editor->LastMessage(), "Name already exists");
    EXPECT_EQ(editor->LevelName(), "first");
    EXPECT_EQ(lists->setLevelName->CurrentInput(), "first") << "the field shows the file's name again";
    EXPECT_EQ(Manifest(), (Strings{"first", "second"}));
    ObtainFileResult result = ObtainFileResult::Empty;
    const auto other = FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "mine", "second", result);
    ASSERT_TRUE(other);
    // Stored sets no name, so an empty one shows that the refused rename wrote nothing into this
    // file.
    EXPECT_EQ(other->name, "") << "the other level is not touched";

    lists->Rename("Grand Hall");
    EXPECT_EQ(editor->LastMessage(), "Renamed level to Grand Hall");
    EXPECT_EQ(editor->LevelName(), "Grand Hall");
    EXPECT_EQ(lists->levelNameText->Text(), "Grand Hall");
    EXPECT_FALSE(LevelFile("first"));
    // The new name takes the place of the old one in the order instead of going to the end.
    EXPECT_EQ(Manifest(), (Strings{"Grand Hall", "second"}));
    const auto renamed =
        FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "mine", "Grand Hall", result);
    ASSERT_TRUE(renamed);
    // Renaming also writes the name into the level itself, not just into the file's name.
    EXPECT_EQ(renamed->name, "Grand Hall");
}

// The cases build on each other: the first rename succeeds, so the two refused ones must leave the
// name at "Cave".
TEST_F(EditorCollectionsTest, ALevelNotYetSavedIsRenamedWithoutWritingAFile) {
    struct Case {
        std::string newName;
        std::string message;
        std::string levelName;
    };
    const Case cases[] = {
        {"Cave", "Renamed level to Cave", "Cave"},
        {"first", "Name already exists", "Cave"},
        {"up/down", "The level could not be renamed", "Cave"},
    };
    MakeCollection({"first"});
    OpenMine();
    List().AddItem();
    driver.Step();
    ASSERT_EQ(editor->LevelName(), "New Level 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newName);
        lists->Rename(c.newName);
        EXPECT_EQ(editor->LastMessage(), c.message);
        EXPECT_EQ(editor->LevelName(), c.levelName);
    }
    // The accepted rename changed the open level alone; neither the folder nor the manifest knows
    // of it.
    EXPECT_FALSE(LevelFile("Cave"));
    EXPECT_EQ(Manifest(), Strings{"first"});
}

TEST_F(EditorCollectionsTest, TheAuthorIsSavedAndShown) {
    MakeCollection({"first"});
    OpenMine();
    Open("first");
    // No save is asked for: the author must be in the file read back below.
    lists->SetAuthor("Bo");
    EXPECT_EQ(lists->authorNameText->Text(), "Bo");
    ObtainFileResult result = ObtainFileResult::Empty;
    EXPECT_EQ(FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "mine", "first", result)->author,
              "Bo");
}

TEST_F(EditorCollectionsTest, RemovingALevelFromTheListAsksWithItsFileNameAndKeepsTheListOpen) {
    MakeCollection({"a", "b", "c"});
    OpenMine();
    Choose("b");
    List().RemoveSelection();
    EXPECT_EQ(Answer(false), "Are you sure you want to remove b?");
    EXPECT_TRUE(LevelFile("b"));
    // No new Choose is needed, as the entry stays selected after the answer no.
    List().RemoveSelection();
    EXPECT_EQ(Answer(true), "Are you sure you want to remove b?");
    EXPECT_FALSE(LevelFile("b"));
    EXPECT_EQ(Manifest(), (Strings{"a", "c"}));
    ASSERT_TRUE(ItemSelectWindow::IsDisplaying());
    EXPECT_EQ(Page(), (Strings{"a", "c"}));
    // "c" has moved up from the third slot to the second, so this checks that the entry opened
    // matches the list after the removal.
    Open("c");
    EXPECT_EQ(editor->LevelName(), "c");
    EXPECT_TRUE(editor->IsOpen());
}

TEST_F(EditorCollectionsTest, RemovingALevelWhoseFileIsAlreadyGoneJustDropsItFromTheList) {
    MakeCollection({"a", "b"});
    OpenMine();
    // Deletes the file while the list still shows its entry.
    ASSERT_TRUE(FileHelper::RemoveLevel("a", "Editor", "mine"));
    Choose("a");
    List().RemoveSelection();
    EXPECT_EQ(Answer(true), "Are you sure you want to remove a?");
    // A second answer finds no window open, so the missing file did not lead to a message.
    EXPECT_EQ(Answer(true), "(no question)") << "no failure is told";
    EXPECT_EQ(Manifest(), Strings{"b"});
    EXPECT_EQ(Page(), Strings{"b"});
}

TEST_F(EditorCollectionsTest, TheEditingDisplaysRemoveButtonRemovesTheOpenLevelAfterAsking) {
    MakeCollection({"a", "b"});
    OpenMine();
    Open("a");
    // The button of the editing display asks about "this level", where the list asks with the
    // file's name.
    lists->Remove();
    EXPECT_EQ(Answer(false), "Are you sure you want to remove this level?");
    EXPECT_TRUE(editor->IsOpen());
    lists->Remove();
    // The text was compared above, so this time it is dropped.
    Answer(true);
    EXPECT_FALSE(LevelFile("a"));
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_FALSE(lists->hudElements->ActiveSelf());
    // With its level gone, the editor closes and falls back to the list of the same collection.
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "mine");
    EXPECT_EQ(Page(), Strings{"b"});
}

TEST_F(EditorCollectionsTest, RemovingACollectionAsksWithItsDisplayNameAndListsTheRest) {
    MakeCollection({"a"}, "mine");
    MakeCollection({"b"}, "theirs");
    OpenEditor();
    Choose("theirs");
    List().RemoveSelection();
    EXPECT_EQ(Answer(true), "Are you sure you want to remove theirs?");
    EXPECT_FALSE(FileHelper::DoesCollectionExist("Editor", "theirs"));
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Select Collection");
    EXPECT_EQ(Page(), Strings{"mine"});
}

TEST_F(EditorCollectionsTest, ACorruptLevelAsksToBeRemovedAndEitherAnswerReturnsToTheList) {
    // The answer no comes first and leaves the broken file in place; the second round writes it
    // again and removes it.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        MakeCollection({"good"});
        // Written straight into the folder and not into the manifest, which names "good" alone.
        // The list must show it all the same.
        std::ofstream(FileHelper::CollectionFolderPath("Editor", "mine") + "broken.bytes") << "not a level";
        OpenMine();
        Open("broken");
        EXPECT_EQ(Answer(yes), "Level file is corrupt, do you want to remove it?");
        EXPECT_EQ(LevelFile("broken"), !yes);
        EXPECT_FALSE(editor->IsOpen());
        ASSERT_TRUE(ItemSelectWindow::IsDisplaying());
        EXPECT_EQ(ItemSelectWindow::GetTitle(), "mine");
        // After no, "good" and "broken" are listed; after yes, "good" is left.
        EXPECT_EQ(Page().size(), yes ? 1U : 2U);
    }
}

TEST_F(EditorCollectionsTest, TheReturnButtonLeadsFromTheLevelToTheListsAndOnToTheMainMenu) {
    MakeCollection({"first"});
    OpenMine();
    EXPECT_FALSE(editor->blockSelectionOutline->Owner().ActiveSelf()) << "no cell framed behind the lists";
    Open("first");
    EXPECT_TRUE(editor->blockSelectionOutline->Owner().ActiveSelf());
    editor->cursor->JumpTo({3, 1});
    // Drawing over the exit at (3, 1) leaves a level that is not complete, so the question is
    // about dropping the changes, not about saving them.
    editor->PlaceTile(); // the exit drawn over
    lists->ReturnToMainMenu();
    EXPECT_EQ(Answer(false), "Start or exit point is not placed, ignore latest changes?");
    // The answer no keeps the level open with its changes, so the next return asks the same
    // question again.
    EXPECT_TRUE(editor->IsOpen());
    lists->ReturnToMainMenu();
    EXPECT_EQ(Answer(true), "Start or exit point is not placed, ignore latest changes?");
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_FALSE(editor->blockSelectionOutline->Owner().ActiveSelf());
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "mine");
    EXPECT_EQ(List().ActiveItem(), "first") << "the list opens on the level edited last";
    ObtainFileResult result = ObtainFileResult::Empty;
    EXPECT_EQ(
        FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "mine", "first", result)->blocks.size(),
        3U)
        << "the changes were dropped";

    // Each call goes back one stage: from the level list to the collections, and from there to the
    // main menu.
    lists->ReturnToMainMenu();
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Select Collection");
    EXPECT_EQ(navigation.mainMenus, 0);
    lists->ReturnToMainMenu();
    EXPECT_EQ(navigation.mainMenus, 1);
}

TEST_F(EditorCollectionsTest, TheReturnKeyClosesTheHelpPanelAndThenWalksTheSameWayBack) {
    MakeCollection({"first"});
    OpenMine();
    Open("first");
    ASSERT_TRUE(lists->infoMenu->ActiveSelf());
    // Holds the key for one frame and releases it, so that each call counts as a press of its own.
    const auto escape = [this] {
        driver.PressKey(rt::KeyCode::Escape);
        driver.Step();
        driver.ReleaseKey(rt::KeyCode::Escape);
        driver.Step(2);
    };
    // The first press is used up by the help panel, which opened with the level; the level itself
    // stays open.
    escape();
    EXPECT_FALSE(lists->infoMenu->ActiveSelf());
    EXPECT_TRUE(editor->IsOpen());
    // Nothing was changed, so the level closes without a question.
    escape();
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "mine");
    escape();
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Select Collection");
    EXPECT_EQ(navigation.mainMenus, 0);
    escape();
    EXPECT_EQ(navigation.mainMenus, 1);
}

// The start and exit are still in place, so the changes can be saved. Yes writes them before the
// level closes: the three stored blocks and the one placed at (5, 5) make four.
TEST_F(EditorCollectionsTest, ReturningWithUnsavedChangesOffersToSaveThem) {
    MakeCollection({"first"});
    OpenMine();
    Open("first");
    editor->cursor->JumpTo({5, 5});
    editor->PlaceTile();
    lists->ReturnToMainMenu();
    EXPECT_EQ(Answer(true), "Do you want to save the current level?");
    EXPECT_FALSE(editor->IsOpen());
    ObtainFileResult result = ObtainFileResult::Empty;
    EXPECT_EQ(
        FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "mine", "first", result)->blocks.size(),
        4U);
}

} // namespace
} // namespace brixelo
