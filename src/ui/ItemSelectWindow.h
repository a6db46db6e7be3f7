// The paged list window: the player chooses one name from a list, and may ask for a new entry, the
// removal of the chosen one or its move up or down. One window exists, built from its template on first
// use and kept across scene loads; each display replaces the callbacks of the one before, and any scene
// load closes it without a choice.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class Runtime;
class TextLabel;
} // namespace rt

class SpriteButton;
class TextButton;

class ItemSelectWindow : public rt::Component {
public:
    static constexpr const char* kTemplate = "Item Select Window";

    struct SelectionInfo {
        std::string Display;
        std::string Result;
        bool NewItem = false;

        SelectionInfo(std::string display, std::string result, bool newItem)
            : Display(std::move(display)), Result(std::move(result)), NewItem(newItem) {}
        explicit SelectionInfo(bool newItem) : NewItem(newItem) {}
    };
    using SelectionCallback = std::function<void(const SelectionInfo&)>;
    // direction −1 is up, +1 down; the item is the chosen entry's shown name.
    using MoveCallback = std::function<void(int direction, const std::string& item)>;

    MoveCallback onItemMove;
    SelectionCallback onItemRemoved;
    SelectionCallback onItemSelected;
    rt::TextLabel* title = nullptr;
    rt::TextLabel* tab = nullptr;
    SpriteButton* buttonLeft = nullptr;
    SpriteButton* buttonRight = nullptr;
    SpriteButton* buttonLoad = nullptr;
    SpriteButton* buttonRemove = nullptr;
    SpriteButton* buttonAdd = nullptr;
    SpriteButton* buttonOrderDown = nullptr;
    SpriteButton* buttonOrderUp = nullptr;

    static ItemSelectWindow* Instance() { return instance.Get(); }

    // Empty `displayedItems` shows `resultItems` as names. A `defaultItem` among the names opens its
    // page and chooses it.
    static void Display(rt::Runtime& runtime, const std::string& titleText,
                        const std::vector<std::string>& displayedItems,
                        const std::vector<std::string>& resultItems, bool canMoveItems, bool canRemoveItems,
                        SelectionCallback selected, SelectionCallback removed, MoveCallback moved,
                        const std::string& defaultItem = "");
    // The items become `items` (names and values alike); the page and the choice stay.
    static void Refresh(const std::vector<std::string>& items);
    static void Hide();
    static bool IsDisplaying();
    static std::string GetTitle();

    // Read-only views for owners and tests.
    const std::vector<TextButton*>& Selections() const { return selections; }
    const std::string& ActiveItem() const { return activeItem; }
    int ActiveTab() const { return activeTab; }
    int TotalTabs() const { return totalTabs; }
    int PageSize() const { return static_cast<int>(selections.size()); }

    void SetActiveItem(const std::string& item, int index);
    void SwitchTabLeft();
    void SwitchTabRight();
    void ConfirmSelection();
    void AddItem();
    void RemoveSelection();
    void ChangeOrderUp();
    void ChangeOrderDown();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static ItemSelectWindow& Ensure(rt::Runtime& runtime);
    void Initialize();
    void Connect(SpriteButton* button, void (ItemSelectWindow::*action)());
    void Configure(const std::string& titleText, const std::vector<std::string>& displayed,
                   const std::vector<std::string>& results, bool canMoveItems, bool canRemoveItems,
                   const std::string& defaultItem);
    void UpdateMenuInfo();
    void SwitchTab(int step);
    // The index of the first shown name equal to `item`, or −1.
    int IndexOf(const std::string& item) const;
    void FocusPage();

    static inline rt::SingleInstance<ItemSelectWindow> instance{rt::InstanceRule::WholeRun};
    std::vector<TextButton*> selections;
    std::vector<std::string> displayItems;
    std::vector<std::string> resultItems;
    std::string titleName;
    std::string activeItem;
    int activeTab = 1;
    int totalTabs = 0;
    bool initialized = false;
    uint64_t displayCount = 0;
    std::vector<rt::Subscription> connections;
};

} // namespace brixelo
