// The level list of the active collection, a page of buttons at a time, each with the stars of the
// level's best score. Opens a chosen level in the play scene; coming back from play it shows the page
// of the level played last with that level's button selected for the controller.
#pragma once

#include "runtime/Component.h"
#include "runtime/Subscription.h"
#include "storage/LevelCollectionData.h"
#include "storage/LevelCollectionReference.h"

#include <optional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class TextLabel;
}

class LevelSelectionButton;
class SpriteButton;

class LevelSelection : public rt::Component {
public:
    static constexpr const char* kEmptyCollection = "This collection has no levels yet.";

    // The panel's pieces, built by the scene; the number of buttons is the page size.
    struct Pieces {
        std::vector<LevelSelectionButton*> selections;
        SpriteButton* tabLeft = nullptr;
        SpriteButton* tabRight = nullptr;
        rt::TextLabel* tabText = nullptr;
        rt::TextLabel* bannerText = nullptr;
        rt::TextLabel* collectionEmptyText = nullptr;
    };

    explicit LevelSelection(const Pieces& pieces)
        : selections(pieces.selections), tabLeft(pieces.tabLeft), tabRight(pieces.tabRight),
          tabText(pieces.tabText), bannerText(pieces.bannerText),
          collectionEmptyText(pieces.collectionEmptyText) {}

    std::vector<LevelSelectionButton*> selections;
    SpriteButton* tabLeft = nullptr;
    SpriteButton* tabRight = nullptr;
    rt::TextLabel* tabText = nullptr;
    rt::TextLabel* bannerText = nullptr;
    rt::TextLabel* collectionEmptyText = nullptr;

    LevelCollectionReference collectionReference;
    std::optional<LevelCollectionData> collectionData;
    int totalLevels = 0;
    int totalTabs = 0;
    // The page shown, counted from 1.
    int activeTab = 1;

    int PageSize() const { return static_cast<int>(selections.size()); }
    // The level of slot `i` on the page shown; "" past the end.
    std::string GetLevelByTabIndex(int i) const;
    void LoadLevel(int i);
    void SwitchTab(int direction);
    void RefreshInformation();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void ReturnToLastPlayed();

    std::vector<rt::Subscription> handlers;
    // The slot of the level played last, selected once the page is filled; -1 for none.
    int returnSlot = -1;
};

} // namespace brixelo
