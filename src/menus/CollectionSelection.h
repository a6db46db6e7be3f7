// The collection browser: the player picks the collection to play under three tabs (the built-in
// "Main" collections, the player's own "Editor" collections with those that are only in the cloud, and
// the "Online" ones downloaded from other players), a page of entries at a time, and shares them:
// upload with a share code, download by code, fetch an own upload back, remove, update from the cloud.
#pragma once

#include "runtime/Component.h"
#include "runtime/Subscription.h"
#include "storage/LevelCollectionReference.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class GameObject;
class Sprite;
class SpriteRenderer;
class TextLabel;
} // namespace rt

class CollectionSelectionButton;
class MainMenu;
class SpriteButton;
class TextButton;

class CollectionSelection : public rt::Component {
public:
    enum class Category : int32_t { Main = 0, Editor = 1, Online = 2 };
    // The storage category names; "" for anything else.
    static std::string CategoryToString(Category category);

    static constexpr const char* kDownloading = "Downloading...";
    static constexpr const char* kUploading = "Uploading...";
    static constexpr const char* kUnpacking = "Unpacking...";
    static constexpr const char* kDownloadFailed = "Download failed...";
    static constexpr const char* kSomethingWrong = "Something went wrong...";
    static constexpr const char* kOffline = "You are currently offline.";
    static constexpr const char* kUploadFailed = "Failed to upload collection.";
    static constexpr const char* kObtainingLink = "Obtaining download link";
    static constexpr const char* kUploadComplete =
        "Unload Completed! The code below has been added to your clipboard.";
    static constexpr const char* kRemoveFromCloud =
        "WARNING this will remove it from the internet. Do you want to continue?";
    static constexpr const char* kRemoveLocal = "Are you sure that you want to remove this collection?";
    static constexpr const char* kRemoved = "Sucessfully removed collection.";
    static constexpr const char* kReplaceFromCloud =
        "Replace this collection with its copy from the cloud? Changes made since its upload are lost.";
    static constexpr const char* kCodeTitle = "Enter code";
    static constexpr const char* kCodeHint = "Level code...";
    // Room for a whole link pasted with its address ("https://mega.nz/folder/" + handle + "#" + key is 54
    // characters) and some white space around it.
    static constexpr int kCodeLength = 100;
    static constexpr const char* kCloudOnlyCount = "WEB";
    // The load button's captions for a local and for a cloud-only entry.
    static constexpr const char* kOpen = "Open";
    static constexpr const char* kFetch = "Fetch";

    // The panel's pieces, built by the scene; the number of slots is the page size.
    struct Pieces {
        rt::TextLabel* tab = nullptr;
        TextButton* buttonMain = nullptr;
        TextButton* buttonEditor = nullptr;
        TextButton* buttonOnline = nullptr;
        SpriteButton* buttonReddit = nullptr;
        SpriteButton* buttonLeft = nullptr;
        SpriteButton* buttonRight = nullptr;
        SpriteButton* buttonLoad = nullptr;
        SpriteButton* buttonDownload = nullptr;
        SpriteButton* buttonUpload = nullptr;
        SpriteButton* buttonDelete = nullptr;
        SpriteButton* buttonRefresh = nullptr;
        std::vector<CollectionSelectionButton*> collectionSelectionButtons;
        rt::GameObject* emptyIndicator = nullptr;
        // The load button's picture: selectSprite for a local entry, downloadSprite for a cloud-only one.
        rt::SpriteRenderer* loadPicture = nullptr;
        std::shared_ptr<const rt::Sprite> selectSprite;
        std::shared_ptr<const rt::Sprite> downloadSprite;
        // The community page the community button opens; "" hides the button.
        std::string communityAddress;
    };

    explicit CollectionSelection(Pieces scene) : pieces(std::move(scene)) {}

    // Set by the scene once the menu exists.
    MainMenu* mainMenu = nullptr;
    TextButton* lastActiveButton = nullptr;
    Category category = Category::Main;
    int totalTabs = 0;
    int activeTab = 1;
    std::string activeCollectionName;
    std::string activeCollectionFolder;
    std::optional<std::vector<LevelCollectionReference>> collectionInfo;
    int highlightedIndex = -1;

    const Pieces& View() const { return pieces; }
    int PageSize() const { return static_cast<int>(pieces.collectionSelectionButtons.size()); }
    // A reference to a collection that is in the player's cloud folder but not on the device.
    static bool IsCloudOnly(const LevelCollectionReference& entry);

    void OnSelectCategory(TextButton* button, Category chosen);
    void UpdateMenuInfo();
    void SelectButton(int i);
    void SetActiveItem(const std::string& name, int i);
    void SwitchTabLeft();
    void SwitchTabRight();
    // The entry of the chosen slot; none without a choice.
    std::optional<LevelCollectionReference> GetSelectionIndex() const;
    void ConfirmSelection();
    void DownloadPersonalCollection(const std::string& folder, const std::string& into);
    void ShowDownloadPrompt();
    // Downloads the collection behind a share code or link into "Online".
    void DownloadByCode(const std::string& text);
    void UploadCurrentCollection();
    void RemoveCurrentCollection();
    // Brings the chosen entry up to date from the cloud: a downloaded collection from its link, an own
    // upload from the player's cloud folder (after asking).
    void RefreshCurrentCollection();
    void OpenRedditURL();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Connect(SpriteButton* button, void (CollectionSelection::*handler)());
    void ConnectTab(TextButton* button, Category tab);
    void Rebuild();
    void UploadRoutine(const LevelCollectionReference& reference);
    void Message(const std::string& text);
    void ShowProgress(const std::string& text);
    static void UpdateProgress(double percent);
    static void HideProgress();
    void ShowShareCode(const std::string& code);

    Pieces pieces;
    std::vector<rt::Subscription> handlers;
};

} // namespace brixelo
