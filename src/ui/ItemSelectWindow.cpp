/*
 * Shows a paged list in a single window object that is created on first use and then reused.
 * Display fills it and stores the caller's callbacks; pressing an entry calls SetActiveItem, and
 * the load, remove and order buttons then pass that choice to the callbacks. activeItem holds the
 * chosen name and activeTab the page, counted from 1, while displayItems and resultItems are
 * matched by index. displayCount lets a handler notice that its callback opened another list,
 * whose state must then be left alone.
 */
#include "ui/ItemSelectWindow.h"

#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputManager.h"
#include "ui/DialogTemplates.h"
#include "ui/SpriteButton.h"
#include "ui/TextButton.h"

#include <algorithm>
#include <fmt/format.h>

namespace brixelo {

void ItemSelectWindow::Display(rt::Runtime& runtime, const std::string& titleText,
                               const std::vector<std::string>& displayedItems,
                               const std::vector<std::string>& resultItems, bool canMoveItems,
                               bool canRemoveItems, SelectionCallback selected, SelectionCallback removed,
                               MoveCallback moved, const std::string& defaultItem) {
    ItemSelectWindow& window = Ensure(runtime);
    // A changed count tells ConfirmSelection and AddItem that the callback they ran has called
    // Display.
    ++window.displayCount;
    window.Configure(titleText, displayedItems, resultItems, canMoveItems, canRemoveItems, defaultItem);
    window.onItemSelected = std::move(selected);
    window.onItemRemoved = std::move(removed);
    window.onItemMove = std::move(moved);
    // Comes last, as it looks at the entry texts that Configure has just set.
    window.FocusPage();
}

void ItemSelectWindow::Refresh(const std::vector<std::string>& items) {
    if (instance == nullptr) return;
    instance->displayItems = items;
    instance->resultItems = items;
    const int pageSize = std::max(1, instance->PageSize());
    // Rounds up: 11 items at 5 a page give (11 + 4) / 5 = 3 pages, and an empty list gives 0.
    instance->totalTabs = (static_cast<int>(items.size()) + pageSize - 1) / pageSize;
    // A list that shrank below the current page shows its last page.
    instance->activeTab = std::clamp(instance->activeTab, 1, std::max(1, instance->totalTabs));
    instance->UpdateMenuInfo();
    // The chosen entry may have moved: the order buttons follow its new place.
    const int index = instance->IndexOf(instance->activeItem);
    if (index < 0) {
        instance->SetActiveItem("", -1);
        return;
    }
    instance->SetActiveItem(instance->activeItem, index);
    // Item 7 on page 2 at 5 a page is slot 7 - 5 = 2. After a move the item may lie on another
    // page, and then no slot is highlighted here.
    const int slot = index - (instance->activeTab - 1) * pageSize;
    if (slot >= 0 && slot < instance->PageSize())
        instance->selections[static_cast<size_t>(slot)]->HighLightText(true);
}

void ItemSelectWindow::Hide() {
    if (instance != nullptr) instance->Owner().SetActive(false);
}

bool ItemSelectWindow::IsDisplaying() {
    return instance != nullptr && instance->Owner().ActiveSelf();
}

std::string ItemSelectWindow::GetTitle() {
    return instance != nullptr ? instance->titleName : std::string();
}

ItemSelectWindow& ItemSelectWindow::Ensure(rt::Runtime& runtime) {
    if (instance != nullptr) return *instance;
    DialogTemplates::EnsureRegistered(runtime.GetTemplates());
    rt::GameObject* object = runtime.Instantiate(kTemplate);
    // The window outlives scene changes, which is why Initialize also listens for loaded scenes.
    runtime.KeepAcrossLoads(*object);
    return *object->GetComponent<ItemSelectWindow>();
}

void ItemSelectWindow::OnEnable() {
    instance.Claim(*this);
    if (!initialized) Initialize();
    ButtonInputManager::PushScope(Owner());
}

void ItemSelectWindow::OnDisable() {
    ButtonInputManager::PopScope(Owner());
}

void ItemSelectWindow::OnDestroy() {
    instance.Release(*this);
}

void ItemSelectWindow::Initialize() {
    initialized = true;
    // The order of this list defines the slot numbers used for pages and highlights.
    selections = Owner().GetComponentsInChildren<TextButton>(true);
    Connect(buttonLeft, &ItemSelectWindow::SwitchTabLeft);
    Connect(buttonRight, &ItemSelectWindow::SwitchTabRight);
    Connect(buttonLoad, &ItemSelectWindow::ConfirmSelection);
    Connect(buttonOrderDown, &ItemSelectWindow::ChangeOrderDown);
    Connect(buttonOrderUp, &ItemSelectWindow::ChangeOrderUp);
    Connect(buttonRemove, &ItemSelectWindow::RemoveSelection);
    Connect(buttonAdd, &ItemSelectWindow::AddItem);
    for (size_t slot = 0; slot < selections.size(); ++slot) {
        TextButton& entry = *selections[slot];
        connections.push_back(entry.OnPressed.Add([this, slot](const std::string& item) {
            // The page is read at the time of the press, so one connection serves the slot on
            // every page: slot 2 on page 2 at 5 a page gives 5 + 2 = 7.
            SetActiveItem(item, (activeTab - 1) * PageSize() + static_cast<int>(slot));
        }));
        // A controller confirm on an entry chooses and loads it in one step.
        connections.push_back(entry.OnInputConfirm.Add([this] {
            if (buttonLoad != nullptr) buttonLoad->OnConfirm();
        }));
    }
    connections.push_back(GetRuntime().Scenes().OnSceneLoaded([this](rt::Scene&, rt::LoadMode) {
        // With the choice cleared, ConfirmSelection only hides the window and drops onItemSelected
        // without calling it.
        activeItem.clear();
        ConfirmSelection();
    }));
}

void ItemSelectWindow::Connect(SpriteButton* button, void (ItemSelectWindow::*action)()) {
    if (button != nullptr)
        connections.push_back(button->OnPressed.Add([this, action] { (this->*action)(); }));
}

void ItemSelectWindow::Configure(const std::string& titleText, const std::vector<std::string>& displayed,
                                 const std::vector<std::string>& results, bool canMoveItems,
                                 bool canRemoveItems, const std::string& defaultItem) {
    titleName = titleText;
    // Activated before the entries are filled, since the first OnEnable collects them.
    Owner().SetActive(true);
    const std::vector<std::string>& names = displayed.empty() ? results : displayed;
    const int pageSize = std::max(1, PageSize());
    totalTabs = (static_cast<int>(names.size()) + pageSize - 1) / pageSize;
    displayItems = names;
    resultItems = results;
    const int index = defaultItem.empty() ? -1 : IndexOf(defaultItem);
    activeTab = index >= 0 ? index / pageSize + 1 : 1;
    if (index >= 0) SetActiveItem(defaultItem, index);
    UpdateMenuInfo();
    // Loading always takes a fresh tap on an entry, even with a default item chosen.
    if (buttonLoad != nullptr) buttonLoad->SetInteractable(false);
    if (buttonRemove != nullptr) buttonRemove->Owner().SetActive(canRemoveItems);
    if (buttonOrderDown != nullptr) buttonOrderDown->Owner().SetActive(canMoveItems);
    if (buttonOrderUp != nullptr) buttonOrderUp->Owner().SetActive(canMoveItems);
}

void ItemSelectWindow::UpdateMenuInfo() {
    if (tab != nullptr) tab->SetText(fmt::format("{}/{}", activeTab, totalTabs));
    if (buttonLeft != nullptr) buttonLeft->SetInteractable(activeTab > 1);
    if (buttonRight != nullptr) buttonRight->SetInteractable(activeTab < totalTabs);
    if (title != nullptr) title->SetText(titleName);
    const size_t first = static_cast<size_t>(activeTab - 1) * selections.size();
    // Slots past the end of the list are emptied: with 11 items and 5 slots, page 3 shows index 10
    // in slot 0 and blanks the other four.
    for (size_t slot = 0; slot < selections.size(); ++slot) {
        const size_t at = first + slot;
        selections[slot]->Configure(at < displayItems.size() ? displayItems[at] : std::string());
    }
}

void ItemSelectWindow::SetActiveItem(const std::string& item, int index) {
    activeItem = item;
    const bool chosen = !item.empty();
    const int count = static_cast<int>(displayItems.size());
    if (buttonLoad != nullptr) buttonLoad->SetInteractable(chosen);
    if (buttonRemove != nullptr) buttonRemove->SetInteractable(chosen);
    if (buttonOrderDown != nullptr) buttonOrderDown->SetInteractable(chosen && index < count - 1);
    if (buttonOrderUp != nullptr) buttonOrderUp->SetInteractable(chosen && index > 0);
}

void ItemSelectWindow::SwitchTabLeft() {
    SwitchTab(-1);
}

void ItemSelectWindow::SwitchTabRight() {
    SwitchTab(1);
}

void ItemSelectWindow::SwitchTab(int step) {
    activeTab = std::clamp(activeTab + step, 1, std::max(1, totalTabs));
    UpdateMenuInfo();
    // The choice does not carry over to another page, so load, remove and order wait for a new
    // press.
    SetActiveItem("", -1);
}

int ItemSelectWindow::IndexOf(const std::string& item) const {
    // The first match wins, so names within a list must differ for each entry to reach its own
    // result.
    auto it = std::ranges::find(displayItems, item);
    return it == displayItems.end() ? -1 : static_cast<int>(it - displayItems.begin());
}

void ItemSelectWindow::ConfirmSelection() {
    const uint64_t display = displayCount;
    // Hidden before the callback runs, so that a callback calling Display can show the window
    // again.
    Owner().SetActive(false);
    const int index = activeItem.empty() ? -1 : IndexOf(activeItem);
    if (index >= 0 && onItemSelected) {
        const auto at = static_cast<size_t>(index);
        // A copy is called because Display replaces onItemSelected, which would otherwise destroy
        // the function while it runs.
        auto selected = onItemSelected;
        selected(SelectionInfo(displayItems[at], resultItems.size() > at ? resultItems[at] : "", false));
    }
    // A selection that opened the next list keeps that list's callback.
    if (displayCount == display) onItemSelected = nullptr;
}

void ItemSelectWindow::AddItem() {
    const uint64_t display = displayCount;
    if (auto selected = onItemSelected) selected(SelectionInfo(true));
    // Unlike in ConfirmSelection, the window is still open during the callback, and it is left
    // open if the callback displayed another list.
    if (displayCount != display) return;
    onItemSelected = nullptr;
    Owner().SetActive(false);
}

// The window stays open and its lists are unchanged here; a new list is shown through Refresh.
void ItemSelectWindow::RemoveSelection() {
    const int index = activeItem.empty() ? -1 : IndexOf(activeItem);
    if (index < 0 || !onItemRemoved) return;
    const auto at = static_cast<size_t>(index);
    auto removed = onItemRemoved;
    removed(SelectionInfo(displayItems[at], resultItems.size() > at ? resultItems[at] : "", false));
}

// The step is -1 towards the start of the list. Nothing is reordered here: Refresh brings in the
// new order and finds the choice again by name.
void ItemSelectWindow::ChangeOrderUp() {
    if (auto moved = onItemMove) moved(-1, activeItem);
}

void ItemSelectWindow::ChangeOrderDown() {
    if (auto moved = onItemMove) moved(1, activeItem);
}

// Tries the chosen entry if it is on the current page, then the first entry with text, then the
// add button if it is active. Otherwise no focus is requested.
void ItemSelectWindow::FocusPage() {
    const int index = IndexOf(activeItem);
    const int pageSize = std::max(1, PageSize());
    const int slot = index >= 0 ? index - (activeTab - 1) * pageSize : -1;
    if (slot >= 0 && slot < PageSize()) {
        ButtonInputManager::Focus(*selections[static_cast<size_t>(slot)]);
        return;
    }
    for (TextButton* entry : selections)
        if (!entry->TextContent().empty()) {
            ButtonInputManager::Focus(*entry);
            return;
        }
    if (buttonAdd != nullptr && buttonAdd->Owner().ActiveInHierarchy()) ButtonInputManager::Focus(*buttonAdd);
}

} // namespace brixelo
