/*
 * Leads the player between three places: the collection list, the level list of one collection,
 * and an open level. The editor's collection file name decides which list shows, and levelShown
 * tells whether the return button leaves a level or a list. Lists and questions answer through
 * callbacks, so a method that opens a window returns before the choice is made and the work goes
 * on in the lambda. Changes to files come before changes to a collection's manifest or to the
 * displayed names, so that a failed write leaves the display as it was in most paths.
 */
#include "editor/EditorCollections.h"

#include "editor/EditorCursor.h"
#include "editor/LevelEditor.h"
#include "flow/LevelLoader.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "storage/FileHelper.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SetNameWindow.h"
#include "ui/SpriteButtonInput.h"

#include <algorithm>
#include <fmt/core.h>
#include <utility>

namespace brixelo {

namespace {

constexpr const char* kCategory = LevelEditor::kCategory;
constexpr const char* kBlank = " \t\r\n";

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(kBlank) == std::string::npos;
}

// Cuts blanks at both ends and keeps those inside: "  My Caves " becomes "My Caves", and a text of
// blanks only becomes empty.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

} // namespace

void EditorCollections::OnStart() {
    // Both requests are emptied as they are read, so a later start of the editor does not open the
    // same level or collection again.
    const std::string level = std::exchange(LevelEditor::requestLevel, "");
    // A collection without a level opens that collection's level list.
    editor->SetCollectionFileName(std::exchange(LevelEditor::requestCollection, ""));
    if (IsBlank(level)) {
        LoadItemMenu();
        return;
    }
    LoadLevel(SelectionInfo(level, level, false));
}

void EditorCollections::LoadItemMenu() {
    editor->CloseLevel();
    levelShown = false;
    if (hudElements != nullptr) hudElements->SetActive(false);
    ShowLists();
}

void EditorCollections::ShowLists() {
    if (IsBlank(editor->CollectionFileName()))
        OpenCollectionSelectionMenu();
    else
        OpenLevelSelectionMenu();
}

void EditorCollections::OpenCollectionSelectionMenu() {
    editor->SetLevelName("");
    std::vector<std::string> names;
    std::vector<std::string> folders;
    // The window finds its default among the shown names: the open collection's display name.
    std::string open;
    // A failed read counts as an empty list, so the window still opens and a new collection can be
    // made. Names and folders are filled together, which keeps the same index for the same
    // collection in both.
    for (const auto& reference : FileHelper::GetLevelCollections(EDataPath::PersistentData, kCategory)
                                     .value_or(std::vector<LevelCollectionReference>{})) {
        names.push_back(reference.collectionName);
        folders.push_back(reference.folderName);
        if (reference.folderName == editor->CollectionFileName()) open = reference.collectionName;
    }
    ItemSelectWindow::Display(
        GetRuntime(), kCollectionListTitle, names, folders, false, true,
        [this](const SelectionInfo& info) { LoadCollection(info); },
        [this](const SelectionInfo& info) { RemoveCollection(info); }, nullptr, open);
}

void EditorCollections::OpenLevelSelectionMenu() {
    const std::string& collection = editor->CollectionFileName();
    const auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, kCategory, collection);
    // Without a readable manifest there are no levels to list, so the player goes back to choosing
    // a collection.
    if (!manifest) {
        OpenCollectionSelectionMenu();
        return;
    }
    ItemSelectWindow::Display(
        GetRuntime(), manifest->name, manifest->levels, manifest->levels, true, true,
        [this](const SelectionInfo& info) { LoadLevel(info); },
        [this](const SelectionInfo& info) { RemoveLevel(info); },
        [this](int direction, const std::string& level) { MoveLevel(direction, level); },
        editor->LevelName());
}

// Opens an existing collection or creates one. A new item first goes through the name window,
// whose callback calls this method again with NewItem false, so a typed name and a chosen entry
// share the checks below. Typing the name of a collection that is already there therefore opens
// it.
void EditorCollections::LoadCollection(const SelectionInfo& info) {
    if (info.NewItem) {
        SetNameWindow::Configuration naming{"Collection Name", "Collection...", true, kNameMinChars,
                                            kNameMaxChars};
        // The first press on the field empties it: "Collection..." only says what to enter.
        naming.itemNameIsHint = true;
        SetNameWindow::Display(
            GetRuntime(), naming, [this] { OpenCollectionSelectionMenu(); },
            [this](const std::string& name) { LoadCollection(SelectionInfo(name, name, false)); });
        return;
    }
    const std::string name = Trimmed(info.Result);
    if (name.empty()) {
        rt::Log::Warning(kEmptyCollectionName);
        OpenCollectionSelectionMenu();
        return;
    }
    // Creation is tried only when no collection of that name can be read; if it fails as well, the
    // editor's collection stays unchanged.
    if (!FileHelper::GetCollection(EDataPath::PersistentData, kCategory, name) &&
        !FileHelper::CreateCollection(kCategory, name)) {
        Tell(fmt::format("The collection \"{}\" could not be created.", name));
        OpenCollectionSelectionMenu();
        return;
    }
    editor->SetCollectionFileName(name);
    // The item window is still finishing this selection; the level list shows once it has.
    StartRoutine(OpenLevelListNextFrame());
}

rt::Routine EditorCollections::OpenLevelListNextFrame() {
    co_await rt::NextFrame{};
    OpenLevelSelectionMenu();
}

void EditorCollections::RemoveCollection(const SelectionInfo& info) {
    // The folder is copied into the callback because the answer comes later, when the selection
    // behind info may be gone.
    const std::string folder = info.Result;
    Ask("Are you sure you want to remove " + info.Display + "?", [this, folder](bool yes) {
        if (!yes) return;
        if (!FileHelper::RemoveCollection(kCategory, folder)) Tell(kWriteFailed);
        // The list is read again after a failure too, so it shows what is really stored.
        OpenCollectionSelectionMenu();
    });
}

// Opens a stored level, or a fresh one for a new item. The grid is cleared and the cursor put on
// cell (0, 0) before the file is read, so nothing of the previous level remains whichever way the
// read ends.
void EditorCollections::LoadLevel(const SelectionInfo& info) {
    levelShown = true;
    if (hudElements != nullptr) hudElements->SetActive(true);
    editor->ClearGrid();
    if (editor->cursor != nullptr) editor->cursor->JumpTo({});
    ObtainFileResult result = ObtainFileResult::Empty;
    std::optional<Level> stored;
    if (!info.NewItem)
        stored = FileHelper::ObtainLevel(EDataPath::PersistentData, kCategory, editor->CollectionFileName(),
                                         info.Result, result);
    // A corrupt file has to be caught here, because the branch for a missing level below would
    // open an empty one instead.
    if (!stored && result == ObtainFileResult::Corrupt) {
        OpenCorruptLevel(info.Result);
        return;
    }
    if (stored) {
        Open(std::move(*stored), info.Result);
    } else {
        // Nothing is written until the new level has a start and an exit and is saved.
        const std::string name = NewLevelName(editor->CollectionFileName());
        Level fresh;
        fresh.name = name;
        Open(std::move(fresh), name);
    }
    ShowHelpOnce();
}

// Either answer leads back, and only yes deletes the file. LoadLevel has already set levelShown,
// so ReturnToMainMenu goes by way of LeaveLevel and not straight to the main menu.
void EditorCollections::OpenCorruptLevel(const std::string& name) {
    Ask(kCorruptQuestion, [this, name](bool yes) {
        if (yes && !FileHelper::RemoveLevel(name, kCategory, editor->CollectionFileName()))
            Tell(kWriteFailed);
        ReturnToMainMenu();
    });
}

void EditorCollections::Open(Level opened, const std::string& name) {
    // The fields must be filled first, since the next line moves the level away.
    FillFields(opened, name);
    editor->OpenLevel(std::move(opened), name, editor->CollectionFileName());
}

void EditorCollections::FillFields(const Level& opened, const std::string& name) {
    ShowText(levelNameText, name);
    ShowText(authorNameText, opened.author);
    if (setLevelName != nullptr) setLevelName->SetInput(name, kNameMinChars, kNameMaxChars);
    // A minimum of 0 lets the author stay empty, while the level name above needs at least
    // kNameMinChars.
    if (setAuthorName != nullptr) setAuthorName->SetInput(opened.author, 0, kNameMaxChars);
    if (setDiamondCount != nullptr)
        setDiamondCount->SetInput(std::to_string(opened.diamondCount), 0, kDiamondMaxChars);
    if (setMidScore != nullptr) setMidScore->SetInput(std::to_string(opened.midScore), 0, kScoreMaxChars);
    if (setMaxScore != nullptr) setMaxScore->SetInput(std::to_string(opened.maxScore), 0, kScoreMaxChars);
}

void EditorCollections::ShowText(rt::TextLabel* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

void EditorCollections::ShowHelpOnce() {
    rt::PreferenceStore& preferences = GetRuntime().Services().Preferences();
    if (preferences.GetInt(kHelpShownPreference, 0) != 0) return;
    if (infoMenu != nullptr) infoMenu->SetActive(true);
    // The flag is stored and saved as soon as the help opens, so it does not open by itself again,
    // even if the player leaves at once.
    preferences.SetInt(kHelpShownPreference, 1);
    preferences.Save();
}

// With files for "New Level 1" and "New Level 2" the result is "New Level 3"; a gap left by a
// removed level is filled first. If 1 to 100 are all taken, 101 is returned without looking for
// its file.
std::string EditorCollections::NewLevelName(const std::string& collection) {
    const auto name = [](int number) { return fmt::format("New Level {}", number); };
    for (int number = 1; number <= kNewLevelNumbers; ++number)
        if (!FileHelper::DoesLevelExist(EDataPath::PersistentData, name(number), kCategory, collection))
            return name(number);
    return name(kNewLevelNumbers + 1);
}

// Shifts a level within the manifest's order by direction places and stores the new order. An
// unknown level or a target outside the list changes nothing, so the first entry cannot move up
// nor the last one down.
void EditorCollections::MoveLevel(int direction, const std::string& level) {
    const std::string& collection = editor->CollectionFileName();
    auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, kCategory, collection);
    if (!manifest) return;
    std::vector<std::string>& levels = manifest->levels;
    const auto entry = std::ranges::find(levels, level);
    if (entry == levels.end()) return;
    const auto from = entry - levels.begin();
    const auto to = from + direction;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(levels.size())) return;
    // The target counts as the final position, so it needs no correction after the erase: moving B
    // by 1 in A, B, C leaves A, C, and inserting at 2 gives A, C, B.
    levels.erase(entry);
    levels.insert(levels.begin() + to, level);
    if (!FileHelper::SetCollectionData(kCategory, collection, *manifest, false)) {
        Tell(kWriteFailed);
        return;
    }
    // The window is refreshed only after a successful write and so does not show an order that was
    // not stored.
    ItemSelectWindow::Refresh(levels);
}

void EditorCollections::RemoveLevel(const SelectionInfo& info) {
    const std::string level = info.Result;
    Ask("Are you sure you want to remove " + level + "?", [this, level](bool yes) {
        if (!yes) return;
        const std::string& collection = editor->CollectionFileName();
        // A file left in place would come back into the list on the next read anyway.
        if (!DeleteLevelFile(level)) {
            Tell(kWriteFailed);
            return;
        }
        auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, kCategory, collection);
        if (!manifest) return;
        std::erase(manifest->levels, level);
        if (!FileHelper::SetCollectionData(kCategory, collection, *manifest, false)) Tell(kWriteFailed);
        // By now the level's file is gone, so the list is refreshed even if writing the manifest
        // failed.
        ItemSelectWindow::Refresh(manifest->levels);
    });
}

void EditorCollections::Remove() {
    Ask(kRemoveOpenLevelQuestion, [this](bool yes) {
        if (!yes) return;
        // The file is found by the editor's level name, which stays the name on disk until a
        // rename succeeds, and not by the name field inside the level.
        if (!DeleteLevelFile(editor->LevelName())) {
            editor->ShowMessage(kWriteFailed);
            return;
        }
        LoadItemMenu();
    });
}

bool EditorCollections::DeleteLevelFile(const std::string& level) const {
    const std::string& collection = editor->CollectionFileName();
    // A level never saved, or removed meanwhile, has no file to delete.
    return !FileHelper::DoesLevelExist(EDataPath::PersistentData, level, kCategory, collection) ||
           FileHelper::RemoveLevel(level, kCategory, collection);
}

// Stores the new name inside the level first, then renames its file. A blank name stops after the
// save, leaving the file name as it is. The editor's own level name changes last, because until
// then it identifies the old file.
void EditorCollections::Rename(const std::string& newName) {
    Level* level = editor->EditedLevel();
    if (level == nullptr) return;
    level->name = newName;
    level->isDirty = true;
    editor->Save(false);
    if (IsBlank(newName)) return;
    const std::string& collection = editor->CollectionFileName();
    const std::string oldName = editor->LevelName();
    // Both lookups happen before the rename: afterwards the new name would exist in any case, and
    // a failure could no longer be told from a name already taken.
    const bool taken = FileHelper::DoesLevelExist(EDataPath::PersistentData, newName, kCategory, collection);
    const bool stored = FileHelper::DoesLevelExist(EDataPath::PersistentData, oldName, kCategory, collection);
    // A level not saved yet has no file: only its name changes.
    const bool renamed = stored ? FileHelper::RenameLevel(oldName, kCategory, collection, newName)
                                : !taken && FileHelper::IsSafeName(newName);
    if (!renamed) {
        editor->ShowMessage(taken || newName == oldName ? kNameExists : kRenameFailed);
        // The field goes back to the name the file still has.
        if (setLevelName != nullptr) setLevelName->SetInput(oldName, kNameMinChars, kNameMaxChars);
        return;
    }
    ShowText(levelNameText, newName);
    editor->ShowMessage(kRenamed + newName);
    editor->SetLevelName(newName);
}

void EditorCollections::SetAuthor(const std::string& authorName) {
    Level* level = editor->EditedLevel();
    if (level == nullptr) return;
    level->author = authorName;
    level->isDirty = true;
    editor->Save(false);
    ShowText(authorNameText, authorName);
}

// Goes back one place per press: an open level leads to the lists, a level list to the collection
// list, and anything else to the main menu.
void EditorCollections::ReturnToMainMenu() {
    if (levelShown) {
        LeaveLevel();
        return;
    }
    const std::string& collection = editor->CollectionFileName();
    if (!IsBlank(collection)) {
        const auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, kCategory, collection);
        // A collection can still be set while the collection list shows, so its name alone does
        // not tell which list is open. The window's title does: it equals the manifest's name only
        // for the level list.
        if (manifest && ItemSelectWindow::IsDisplaying() && ItemSelectWindow::GetTitle() == manifest->name) {
            OpenCollectionSelectionMenu();
            return;
        }
    }
    LevelLoader::OpenMainMenu();
}

// A level that is unchanged or absent closes without a question. A changed one is either offered
// for saving or, if its start or exit is not placed, only for dropping; answering no to the drop
// question keeps it open.
void EditorCollections::LeaveLevel() {
    const Level* level = editor->GetLevel();
    if (level == nullptr || !level->isDirty) {
        LoadItemMenu();
        return;
    }
    if (!editor->StartAndExitPlaced()) {
        Ask(kDropQuestion, [this](bool yes) {
            if (yes) LoadItemMenu();
        });
        return;
    }
    Ask(kSaveQuestion, [this](bool yes) {
        if (yes) editor->Save(false);
        // A failed write keeps the level open and dirty, with the editor's message saying so.
        const Level* open = editor->GetLevel();
        // Only a yes can stop here. After a no the level is still dirty as well, but the player
        // has chosen to lose those changes, so the lists open.
        if (yes && open != nullptr && open->isDirty) return;
        LoadItemMenu();
    });
}

void EditorCollections::Ask(const std::string& question, std::function<void(bool)> answered) {
    ConfirmationWindow::Display(GetRuntime(), question, false, std::move(answered));
}

void EditorCollections::Tell(const std::string& text) {
    ConfirmationWindow::Display(GetRuntime(), text, true, nullptr);
}

} // namespace brixelo
