// The player's own collections around the level editor: the collection list and a collection's level
// list in the item window, new collections by the name window, opening a level (a new one named
// "New Level N"), reordering, renaming, the author, removing levels and collections, and the way back
// from a level to the lists and from the lists to the main menu. It sits beside the `LevelEditor` on the
// editor's object and hands it the level to edit.
#pragma once

#include "runtime/Component.h"
#include "ui/ItemSelectWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class GameObject;
class TextLabel;
} // namespace rt

class Level;
class LevelEditor;
class SpriteButtonInput;

class EditorCollections : public rt::Component {
public:
    using SelectionInfo = ItemSelectWindow::SelectionInfo;

    static constexpr const char* kCollectionListTitle = "Select Collection";
    static constexpr const char* kHelpShownPreference = "EditorNotification";
    static constexpr const char* kEmptyCollectionName = "Collection name cannot be empty";
    static constexpr const char* kCorruptQuestion = "Level file is corrupt, do you want to remove it?";
    static constexpr const char* kRemoveOpenLevelQuestion = "Are you sure you want to remove this level?";
    static constexpr const char* kNameExists = "Name already exists";
    static constexpr const char* kRenamed = "Renamed level to ";
    static constexpr const char* kRenameFailed = "The level could not be renamed";
    static constexpr const char* kWriteFailed = "The change could not be saved";
    static constexpr const char* kSaveQuestion = "Do you want to save the current level?";
    static constexpr const char* kDropQuestion = "Start or exit point is not placed, ignore latest changes?";
    // New levels are numbered from 1; past this many the number is one more.
    static constexpr int kNewLevelNumbers = 100;
    static constexpr int kNameMinChars = 3;
    static constexpr int kNameMaxChars = 16;
    static constexpr int kDiamondMaxChars = 100;
    static constexpr int kScoreMaxChars = 1000000;

    // Scene references (any may stay null but `editor`).
    LevelEditor* editor = nullptr;
    // The editing display: shown while a level is open, hidden while a list shows.
    rt::GameObject* hudElements = nullptr;
    // The help panel, opened by itself the first time a level opens on the device.
    rt::GameObject* infoMenu = nullptr;
    rt::TextLabel* levelNameText = nullptr;
    rt::TextLabel* authorNameText = nullptr;
    SpriteButtonInput* setLevelName = nullptr;
    SpriteButtonInput* setAuthorName = nullptr;
    SpriteButtonInput* setDiamondCount = nullptr;
    SpriteButtonInput* setMidScore = nullptr;
    SpriteButtonInput* setMaxScore = nullptr;

    // Closes the open level and shows the level list of the open collection, or the collection list.
    void LoadItemMenu();
    void OpenCollectionSelectionMenu();
    void OpenLevelSelectionMenu();
    void LoadCollection(const SelectionInfo& info);
    void RemoveCollection(const SelectionInfo& info);
    void LoadLevel(const SelectionInfo& info);
    void MoveLevel(int direction, const std::string& level);
    void RemoveLevel(const SelectionInfo& info);
    // The editing display's remove button: the open level, after a question.
    void Remove();
    void Rename(const std::string& newName);
    void SetAuthor(const std::string& authorName);
    // The return button: from a level to the lists, from a level list to the collection list, from the
    // collection list to the main menu.
    void ReturnToMainMenu();

    bool LevelShown() const { return levelShown; }
    // "New Level N" with the first N from 1 not yet a level file of `collection`.
    static std::string NewLevelName(const std::string& collection);

protected:
    void OnStart() override;

private:
    void ShowLists();
    // The return button while a level is open: asks before dropping or saving unsaved changes.
    void LeaveLevel();
    void OpenCorruptLevel(const std::string& name);
    // False when a file of `level` is there and stays.
    bool DeleteLevelFile(const std::string& level) const;
    // Opens `opened` as file `name` of the open collection and shows its fields.
    void Open(Level opened, const std::string& name);
    void FillFields(const Level& opened, const std::string& name);
    void ShowHelpOnce();
    void ShowText(rt::TextLabel* label, const std::string& text);
    // A yes/no question; `answered` gets true for yes.
    void Ask(const std::string& question, std::function<void(bool)> answered);
    // A message with OK, for what goes wrong while a list shows.
    void Tell(const std::string& text);
    rt::Routine OpenLevelListNextFrame();

    bool levelShown = false;
};

} // namespace brixelo
