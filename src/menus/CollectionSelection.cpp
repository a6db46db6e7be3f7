/*
 * Runs the collection browser: it lists one category's collections in pages of slots and acts on
 * the chosen one. A tab press fills collectionInfo through OnSelectCategory, UpdateMenuInfo draws
 * the current page from it, and SelectButton records the slot from which GetSelectionIndex finds
 * the entry again. Opening, uploading, removing and refreshing start from that choice. Network and
 * unzip work reports back through callbacks that hold a handle to the browser, so they can finish
 * after it is gone; downloads and removals then call Rebuild to read the list afresh.
 */
#include "menus/CollectionSelection.h"

#include "flow/Main.h"
#include "menus/CollectionSelectionButton.h"
#include "menus/MainMenu.h"
#include "online/OnlineDataManager.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Text.h"
#include "runtime/TextLabel.h"
#include "sharing/DownloadWindow.h"
#include "sharing/UploadCompleteWindow.h"
#include "storage/FileHelper.h"
#include "storage/ScoreManager.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SetNameWindow.h"
#include "ui/SpriteButton.h"
#include "ui/TextButton.h"

#include <algorithm>
#include <fmt/format.h>

namespace brixelo {

namespace {

void SetInteractable(SpriteButton* button, bool state) {
    if (button != nullptr) button->SetInteractable(state);
}

} // namespace

// These names are also the storage categories handed to FileHelper, so changing one would change
// where collections are looked for.
std::string CollectionSelection::CategoryToString(Category category) {
    switch (category) {
    case Category::Main:
        return "Main";
    case Category::Editor:
        return "Editor";
    case Category::Online:
        return "Online";
    }
    return "";
}

// OnSelectCategory gives this pair of values to the cloud entries it adds to the Editor tab.
// Collections downloaded from other players are listed from PersistentData instead, so the
// category alone would not tell the two apart.
bool CollectionSelection::IsCloudOnly(const LevelCollectionReference& entry) {
    return entry.path == EDataPath::Online && entry.category == "Online";
}

void CollectionSelection::OnCreate() {
    Connect(pieces.buttonLeft, &CollectionSelection::SwitchTabLeft);
    Connect(pieces.buttonRight, &CollectionSelection::SwitchTabRight);
    Connect(pieces.buttonLoad, &CollectionSelection::ConfirmSelection);
    Connect(pieces.buttonDownload, &CollectionSelection::ShowDownloadPrompt);
    Connect(pieces.buttonReddit, &CollectionSelection::OpenRedditURL);
    Connect(pieces.buttonUpload, &CollectionSelection::UploadCurrentCollection);
    Connect(pieces.buttonDelete, &CollectionSelection::RemoveCurrentCollection);
    Connect(pieces.buttonRefresh, &CollectionSelection::RefreshCurrentCollection);
    ConnectTab(pieces.buttonMain, Category::Main);
    ConnectTab(pieces.buttonEditor, Category::Editor);
    ConnectTab(pieces.buttonOnline, Category::Online);
    // Each handler captures its slot's index rather than a collection, because a slot shows
    // another collection after a page change.
    for (size_t i = 0; i < pieces.collectionSelectionButtons.size(); ++i)
        handlers.push_back(pieces.collectionSelectionButtons[i]->OnPressed.Add(
            [this, i] { SelectButton(static_cast<int>(i)); }));
    SetInteractable(pieces.buttonDelete, false);
    SetInteractable(pieces.buttonDownload, false);
    SetInteractable(pieces.buttonUpload, false);
}

void CollectionSelection::Connect(SpriteButton* button, void (CollectionSelection::*handler)()) {
    if (button == nullptr) return;
    handlers.push_back(button->OnPressed.Add([this, handler] { (this->*handler)(); }));
}

void CollectionSelection::ConnectTab(TextButton* button, Category tab) {
    if (button == nullptr) return;
    handlers.push_back(
        button->OnPressed.Add([this, button, tab](const std::string&) { OnSelectCategory(button, tab); }));
}

// Opens the tab that holds the active collection. The array order must match the values of
// Category, since the index is cast to it: index 1 is both buttonEditor and Category::Editor. A
// category that matches no tab leaves the list as it was.
void CollectionSelection::OnEnable() {
    const std::array tabs{pieces.buttonMain, pieces.buttonEditor, pieces.buttonOnline};
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] != nullptr) tabs[i]->Configure(CategoryToString(static_cast<Category>(i)));
    const std::string active = Main::GetActiveCollection().category;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (CategoryToString(static_cast<Category>(i)) == active)
            OnSelectCategory(tabs[i], static_cast<Category>(i));
}

// Loads the list for one tab and shows its first page. collectionInfo may hold no value
// afterwards, which counts as no entries. Button and category are remembered so that Rebuild can
// repeat the call.
void CollectionSelection::OnSelectCategory(TextButton* button, Category chosen) {
    lastActiveButton = button;
    category = chosen;
    const std::string name = CategoryToString(chosen);
    collectionInfo = FileHelper::GetLevelCollections(EDataPath::PersistentData, name);
    // Uploads that have no local Editor folder are listed first as cloud-only entries, then the
    // local ones. The folder check keeps a collection that is in both places from appearing twice.
    if (chosen == Category::Editor && !OnlineDataManager::OnlineCollections().empty()) {
        std::vector<LevelCollectionReference> entries;
        for (const auto& [collection, folder] : OnlineDataManager::OnlineCollections())
            if (!FileHelper::DoesCollectionExist("Editor", folder))
                entries.emplace_back(EDataPath::Online, "Online", folder, collection);
        if (collectionInfo) entries.insert(entries.end(), collectionInfo->begin(), collectionInfo->end());
        collectionInfo = std::move(entries);
    }
    if (chosen == Category::Main) {
        auto builtIn = FileHelper::GetLevelCollections(EDataPath::Resources, "Main");
        if (!collectionInfo) collectionInfo = std::vector<LevelCollectionReference>{};
        if (builtIn) collectionInfo->insert(collectionInfo->end(), builtIn->begin(), builtIn->end());
    }
    for (TextButton* tab : {pieces.buttonMain, pieces.buttonEditor, pieces.buttonOnline})
        if (tab != nullptr) tab->OnDeselect();
    if (button != nullptr) button->OnSelect();
    SetInteractable(pieces.buttonDownload, chosen == Category::Online);
    SetInteractable(pieces.buttonUpload, chosen == Category::Editor);
    if (pieces.buttonReddit != nullptr)
        pieces.buttonReddit->Owner().SetActive(chosen != Category::Main && !pieces.communityAddress.empty());
    const int entries = collectionInfo ? static_cast<int>(collectionInfo->size()) : 0;
    // Rounds up to whole pages: 11 entries with 5 slots give (11 + 4) / 5 = 3, and none give 4 / 5
    // = 0, which UpdateMenuInfo takes as the empty list. The zero check avoids dividing by zero
    // when there are no slots.
    totalTabs = PageSize() == 0 ? 0 : (entries + PageSize() - 1) / PageSize();
    activeTab = 1;
    // UpdateMenuInfo resets the other buttons that depend on a choice but leaves this one alone.
    SetInteractable(pieces.buttonLoad, false);
    UpdateMenuInfo();
}

// Redraws the page given by activeTab and drops the choice, so callers set collectionInfo,
// totalTabs and activeTab first.
void CollectionSelection::UpdateMenuInfo() {
    for (CollectionSelectionButton* slot : pieces.collectionSelectionButtons)
        slot->Highlight(false);
    highlightedIndex = -1;
    SetInteractable(pieces.buttonDelete, false);
    SetInteractable(pieces.buttonUpload, false);
    SetInteractable(pieces.buttonRefresh, false);
    if (pieces.tab != nullptr)
        pieces.tab->SetText(totalTabs == 0 ? "" : fmt::format("{}/{}", activeTab, totalTabs));
    if (pieces.emptyIndicator != nullptr) pieces.emptyIndicator->SetActive(totalTabs == 0);
    SetInteractable(pieces.buttonLeft, activeTab > 1);
    SetInteractable(pieces.buttonRight, activeTab < totalTabs);
    const int count = collectionInfo ? static_cast<int>(collectionInfo->size()) : 0;
    for (int i = 0; i < PageSize(); ++i) {
        CollectionSelectionButton& slot = *pieces.collectionSelectionButtons[static_cast<size_t>(i)];
        // Page and slot give the list index: slot 3 on page 2 with 5 slots is (2 - 1) * 5 + 3 = 8.
        // Slots past the end of the list are blanked, since they may still show the previous page.
        const int p = (activeTab - 1) * PageSize() + i;
        if (p < 0 || p >= count) {
            slot.Configure("", "");
            continue;
        }
        const LevelCollectionReference& entry = (*collectionInfo)[static_cast<size_t>(p)];
        // A cloud-only entry has no local manifest to read. A local one whose manifest can't be
        // obtained gets the same kCloudOnlyCount text.
        const auto manifest = IsCloudOnly(entry) ? std::nullopt : FileHelper::GetCollection(entry);
        if (!manifest) {
            slot.Configure(entry.collectionName, kCloudOnlyCount);
            continue;
        }
        const auto scored =
            std::count_if(manifest->levels.begin(), manifest->levels.end(), [&](const auto& level) {
                return ScoreManager::ObtainScore(level, entry.category, entry.folderName, entry.path)
                    .has_value();
            });
        slot.Configure(entry.collectionName, fmt::format("{}/{}", scored, manifest->levels.size()));
    }
}

// Returns a copy, which stays valid when a later Rebuild replaces collectionInfo. The range check
// covers a press on a blank slot.
std::optional<LevelCollectionReference> CollectionSelection::GetSelectionIndex() const {
    if (!collectionInfo || highlightedIndex < 0) return std::nullopt;
    const int p = (activeTab - 1) * PageSize() + highlightedIndex;
    if (p < 0 || p >= static_cast<int>(collectionInfo->size())) return std::nullopt;
    return (*collectionInfo)[static_cast<size_t>(p)];
}

void CollectionSelection::SelectButton(int i) {
    const auto& slots = pieces.collectionSelectionButtons;
    // SetActiveItem reads the choice through GetSelectionIndex, so the index must be stored first.
    highlightedIndex = i;
    SetActiveItem(slots[static_cast<size_t>(i)]->Collection(), i);
    for (size_t s = 0; s < slots.size(); ++s)
        slots[s]->Highlight(static_cast<int>(s) == i);
    const bool own = category != Category::Main;
    const auto entry = GetSelectionIndex();
    const bool cloudOnly = entry && IsCloudOnly(*entry);
    SetInteractable(pieces.buttonDelete, own);
    SetInteractable(pieces.buttonUpload, category == Category::Editor && !cloudOnly);
    SetInteractable(pieces.buttonRefresh, own && !cloudOnly);
}

// An index of -1 means that the choice was dropped: the empty name disables the load button, and
// the folder, picture and caption are left as they are.
void CollectionSelection::SetActiveItem(const std::string& name, int i) {
    SetInteractable(pieces.buttonLoad, !name.empty());
    activeCollectionName = name;
    if (i == -1) return;
    const auto entry = GetSelectionIndex();
    if (!entry) return;
    activeCollectionFolder = entry->folderName;
    const bool cloudOnly = IsCloudOnly(*entry);
    if (pieces.loadPicture != nullptr)
        pieces.loadPicture->SetSprite(cloudOnly ? pieces.downloadSprite : pieces.selectSprite);
    if (pieces.buttonLoad != nullptr && pieces.buttonLoad->text != nullptr)
        pieces.buttonLoad->text->SetText(cloudOnly ? kFetch : kOpen);
}

void CollectionSelection::SwitchTabLeft() {
    // With no pages the lower bound becomes min(1, 0) = 0, because std::clamp requires that it not
    // exceed the upper one. With 3 pages, going left from page 1 gives clamp(0, 1, 3) = 1.
    activeTab = std::clamp(activeTab - 1, std::min(1, totalTabs), totalTabs);
    UpdateMenuInfo();
    SetActiveItem("", -1);
}

void CollectionSelection::SwitchTabRight() {
    activeTab = std::clamp(activeTab + 1, std::min(1, totalTabs), totalTabs);
    UpdateMenuInfo();
    SetActiveItem("", -1);
}

// Repeats the last tab choice, which rereads the stored and cloud lists and returns to the first
// page with nothing chosen.
void CollectionSelection::Rebuild() {
    OnSelectCategory(lastActiveButton, category);
}

// A cloud-only entry is fetched but not opened; once the list is rebuilt, the player has to choose
// it again. A local entry is made the active collection before the level menu is shown.
void CollectionSelection::ConfirmSelection() {
    const auto entry = GetSelectionIndex();
    if (!entry) return;
    if (IsCloudOnly(*entry)) {
        DownloadPersonalCollection(activeCollectionFolder, "Editor");
        return;
    }
    Owner().SetActive(false);
    Main::SetActiveCollection(*entry);
    if (mainMenu != nullptr) mainMenu->SetMenu(MainMenu::Menu::LevelSelection);
}

void CollectionSelection::DownloadPersonalCollection(const std::string& folder, const std::string& into) {
    FileHelper::ClearTempDirectory();
    ShowProgress(kDownloading);
    // The callbacks may run after the browser is destroyed, so they test this handle before using
    // it. The runtime is captured separately, because the messages are shown either way.
    rt::Handle<CollectionSelection> self = rt::HandleOf(*this);
    rt::Runtime& runtime = GetRuntime();
    OnlineDataManager::DownloadCollectionGlobal(
        folder, true,
        [self, &runtime, folder, into](const std::string& result) {
            HideProgress();
            if (!result.empty()) {
                rt::Log::Warning(result);
                ConfirmationWindow::Display(runtime, kDownloadFailed, true, {});
                return;
            }
            ConfirmationWindow::Display(runtime, kUnpacking, true, {}, true);
            FileHelper::UnZipCollection(into, folder, [self, &runtime, folder, into](bool unpacked) {
                if (!unpacked) {
                    ConfirmationWindow::Display(runtime, kSomethingWrong, true, {});
                    return;
                }
                ConfirmationWindow::Hide();
                if (self) self->Rebuild();
                // Reading it once through the facade checks its manifest against its folder.
                FileHelper::GetCollection(EDataPath::PersistentData, into, folder);
            });
        },
        {}, UpdateProgress);
}

void CollectionSelection::ShowDownloadPrompt() {
    SetNameWindow::Configuration ask;
    ask.title = kCodeTitle;
    ask.itemName = kCodeHint;
    ask.itemNameIsHint = true;
    ask.allowExit = true;
    // Empty input is accepted here because DownloadByCode ignores blank text.
    ask.minCharCount = 0;
    ask.maxCharCount = kCodeLength;
    rt::Handle<CollectionSelection> self = rt::HandleOf(*this);
    SetNameWindow::Display(GetRuntime(), ask, {}, [self](const std::string& text) {
        if (self) self->DownloadByCode(text);
    });
}

void CollectionSelection::DownloadByCode(const std::string& text) {
    if (rt::IsBlank(text)) return;
    const std::string link = OnlineDataManager::LinkOfShareCode(text);
    ShowProgress(kDownloading);
    // The folder name becomes known only during the download, through the callback that receives
    // it, so the callbacks share one string that unzipping reads afterwards.
    auto folder = std::make_shared<std::string>();
    rt::Handle<CollectionSelection> self = rt::HandleOf(*this);
    rt::Runtime& runtime = GetRuntime();
    OnlineDataManager::DownloadCollectionGlobal(
        link, false,
        [self, &runtime, folder, link](const std::string& result) {
            if (!result.empty()) {
                HideProgress();
                ConfirmationWindow::Display(runtime, result, true, {});
                return;
            }
            FileHelper::UnZipCollection("Online", *folder, [self, &runtime, folder, link](bool unpacked) {
                // Here the progress window stays up until unpacking has ended, whether it worked
                // or not.
                HideProgress();
                if (!unpacked) {
                    ConfirmationWindow::Display(runtime, kSomethingWrong, true, {});
                    return;
                }
                ConfirmationWindow::Hide();
                if (self) self->Rebuild();
                rt::Log::Info("Should have unpacked a new collection");
                auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, "Online", *folder);
                if (!manifest) return;
                // RefreshCurrentCollection downloads again from this link, so without it the
                // collection could not be updated later.
                manifest->onlineIdentifier = link;
                FileHelper::SetCollectionData("Online", *folder, *manifest, false);
            });
        },
        [folder](const std::string& name) { *folder = name; }, UpdateProgress);
}

void CollectionSelection::UploadCurrentCollection() {
    switch (OnlineDataManager::State()) {
    case LoginState::Anonymous:
        OnlineDataManager::DisplayLoginWindow();
        return;
    case LoginState::Offline:
        Message(kOffline);
        return;
    case LoginState::Account:
        break;
    }
    LevelCollectionReference reference(EDataPath::PersistentData, "Editor", activeCollectionFolder,
                                       activeCollectionName);
    auto manifest = FileHelper::GetCollection(reference);
    // The first upload gives the collection a lasting identifier, made of its name, a dash and a
    // new GUID, which becomes its folder name too. Later uploads find it in the manifest and skip
    // this step.
    if (manifest && manifest->onlineIdentifier.empty()) {
        const std::string identifier = manifest->name + "-" + GetRuntime().Services().NewGuid();
        manifest->onlineIdentifier = identifier;
        // The manifest is written while reference still names the current folder; the rename comes
        // after it.
        FileHelper::SetCollectionData(reference, *manifest, false);
        FileHelper::RenameCollection(reference, identifier, true);
        // The shown entry follows the rename, so that choosing it again finds the collection.
        if (collectionInfo)
            for (LevelCollectionReference& entry : *collectionInfo)
                if (entry == reference) entry.folderName = identifier;
        reference.folderName = identifier;
        Main::SetActiveCollection(reference);
        activeCollectionFolder = identifier;
    }
    UploadRoutine(reference);
}

// Works in two steps, the second started from the callback of the first: the upload yields a path,
// and the path yields the link from which the share code is made. An empty string at either step
// means failure.
void CollectionSelection::UploadRoutine(const LevelCollectionReference& reference) {
    ShowProgress(kUploading);
    rt::Handle<CollectionSelection> self = rt::HandleOf(*this);
    rt::Runtime& runtime = GetRuntime();
    const auto failed = [&runtime] {
        ConfirmationWindow::Hide();
        ConfirmationWindow::Display(runtime, kUploadFailed, true, {});
    };
    OnlineDataManager::UploadCollectionPublic(
        reference,
        [self, &runtime, failed](const std::string& path) {
            HideProgress();
            if (path.empty()) {
                failed();
                return;
            }
            rt::Log::Info("Getting item link for " + path);
            ConfirmationWindow::Display(runtime, kObtainingLink, true, {}, true);
            OnlineDataManager::GetItemLinkPublic(path, [self, failed](const std::string& link) {
                if (link.empty()) {
                    failed();
                    return;
                }
                ConfirmationWindow::Hide();
                if (self) self->ShowShareCode(OnlineDataManager::ShareCodeOf(link));
            });
        },
        UpdateProgress);
}

void CollectionSelection::RemoveCurrentCollection() {
    const auto entry = GetSelectionIndex();
    if (!entry) return;
    rt::Handle<CollectionSelection> self = rt::HandleOf(*this);
    rt::Runtime& runtime = GetRuntime();
    // Copied now, because the choice may change before the player answers.
    const std::string folder = activeCollectionFolder;
    if (IsCloudOnly(*entry)) {
        ConfirmationWindow::Display(runtime, kRemoveFromCloud, false, [self, &runtime, folder](bool yes) {
            if (!yes) return;
            OnlineDataManager::RemoveCollectionGlobal(folder, [self, &runtime](bool removed) {
                if (removed) ConfirmationWindow::Display(runtime, kRemoved, true, {});
                if (self) self->Rebuild();
            });
        });
        return;
    }
    const std::string from = CategoryToString(category);
    // Only the local folder is removed. If an Editor collection is also in the cloud, the rebuild
    // lists it again as a cloud-only entry.
    ConfirmationWindow::Display(runtime, kRemoveLocal, false, [self, from, folder](bool yes) {
        if (!yes) return;
        FileHelper::RemoveCollection(from, folder);
        if (self) self->Rebuild();
    });
}

void CollectionSelection::RefreshCurrentCollection() {
    const auto entry = GetSelectionIndex();
    if (!entry || IsCloudOnly(*entry)) return;
    // A downloaded collection is fetched again from the link saved in its manifest; with none
    // saved, nothing happens.
    if (category == Category::Online) {
        const auto manifest = FileHelper::GetCollection(*entry);
        if (manifest && !manifest->onlineIdentifier.empty()) DownloadByCode(manifest->onlineIdentifier);
        return;
    }
    const auto& cloud = OnlineDataManager::OnlineCollections();
    // Cloud entries are matched by folder name, as in OnSelectCategory. Without a match there is
    // nothing to fetch, and the list is only reread.
    const bool uploaded = std::any_of(cloud.begin(), cloud.end(),
                                      [&](const auto& pair) { return pair.second == entry->folderName; });
    if (category != Category::Editor || !uploaded) {
        Rebuild();
        return;
    }
    rt::Handle<CollectionSelection> self = rt::HandleOf(*this);
    const std::string folder = entry->folderName;
    ConfirmationWindow::Display(GetRuntime(), kReplaceFromCloud, false, [self, folder](bool yes) {
        if (yes && self) self->DownloadPersonalCollection(folder, "Editor");
    });
}

void CollectionSelection::OpenRedditURL() {
    if (!pieces.communityAddress.empty()) GetRuntime().Services().OpenUrl(pieces.communityAddress);
}

void CollectionSelection::Message(const std::string& text) {
    ConfirmationWindow::Display(GetRuntime(), text, true, {});
}

void CollectionSelection::ShowProgress(const std::string& text) {
    DownloadWindow::Display(GetRuntime(), text);
}

void CollectionSelection::UpdateProgress(double percent) {
    // Turns a percentage into the fraction that the window takes: 50 becomes 0.5.
    DownloadWindow::Update(static_cast<float>(percent / 100));
}

// Static, so that callbacks can close the window even after the browser is gone.
void CollectionSelection::HideProgress() {
    DownloadWindow::Hide();
}

// The window puts the code on the clipboard as it shows it.
void CollectionSelection::ShowShareCode(const std::string& code) {
    UploadCompleteWindow::Display(GetRuntime(), code, kUploadComplete);
}

} // namespace brixelo
