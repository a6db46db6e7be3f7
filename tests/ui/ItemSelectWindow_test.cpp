/*
 * Exercises the paged list window from opening to choosing, reordering, removing and closing.
 * ListOwner plays the part of the caller: it opens the window with callbacks and writes down what
 * comes back as short strings, which the tests compare. The window works in two steps, first
 * making an entry active and then loading it, and much of the file checks which buttons are usable
 * in between. Changes to the list itself are left to the owner, which hears of them through the
 * callbacks and passes a new list to Refresh.
 */
#include "ui/ItemSelectWindow.h"
#include "ui/SpriteButton.h"
#include "ui/TextButton.h"
#include "ui/UiWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using Info = ItemSelectWindow::SelectionInfo;

// Counting starts at 0, so Names(11) ends with \"Level 10\".
std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("Level " + std::to_string(i));
    return names;
}

// Includes the slots without an entry, which read as blank text, so a result also shows that
// nothing from another page was left behind.
std::vector<std::string> Shown(const ItemSelectWindow& window) {
    std::vector<std::string> shown;
    for (const TextButton* slot : window.Selections())
        shown.push_back(slot->TextContent());
    return shown;
}

// Records what the window hands back.
struct ListOwner {
    // Entries have the form \"display=value\", or just \"new\" when the add button was used.
    std::vector<std::string> selected;
    std::vector<std::string> removed;
    // The direction comes first, so \"-1 b\" means that b should move one place up.
    std::vector<std::string> moved;

    // When names is empty the values are shown as well as returned, which is why some tests expect
    // results such as \"Level 1=Level 1\". The callbacks hold a pointer to this object, so it must
    // stay alive for as long as they may be called.
    void Show(test::UiWorld& world, const std::vector<std::string>& names,
              const std::vector<std::string>& values, const std::string& defaultItem = "") {
        ItemSelectWindow::Display(
            world.Runtime(), "Select Collection", names, values, true, true,
            [this](const Info& info) {
                selected.push_back(info.NewItem ? "new" : info.Display + "=" + info.Result);
            },
            [this](const Info& info) { removed.push_back(info.Display + "=" + info.Result); },
            [this](int direction, const std::string& item) {
                moved.push_back(std::to_string(direction) + " " + item);
            },
            defaultItem);
    }
};

TEST(ItemSelectWindowTest, ElevenItemsMakeThreePagesOfFive) {
    test::UiWorld world;
    ListOwner owner;
    owner.Show(world, {}, Names(11));
    ItemSelectWindow& window = *ItemSelectWindow::Instance();
    EXPECT_EQ(window.PageSize(), 5);
    // Eleven entries at five to a page fill two pages and leave one over, so the count is rounded
    // up to 3.
    EXPECT_EQ(window.TotalTabs(), 3);
    EXPECT_EQ(window.tab->Text(), "1/3");
    EXPECT_FALSE(window.buttonLeft->Interactable());
    EXPECT_TRUE(window.buttonRight->Interactable());

    window.buttonRight->Press();
    window.buttonRight->Press();
    EXPECT_EQ(window.tab->Text(), "3/3");
    // The third page starts at index 10, which leaves one entry and four blank slots.
    EXPECT_EQ(Shown(window), (std::vector<std::string>{"Level 10", "", "", "", ""}));
    EXPECT_FALSE(window.buttonRight->Interactable());
    EXPECT_TRUE(window.buttonLeft->Interactable());
}

TEST(ItemSelectWindowTest, ADefaultItemOpensItsPageAndChoosesItButLoadingNeedsATap) {
    struct Case {
        int index;
        int page;
        bool up;
        bool down;
    };
    // Pages count from 1, so index 9 is on page 9 / 5 + 1 = 2 and index 10 on page 3. Index 9 is
    // the last on its page but may still move down, because the limits are those of the whole
    // list.
    for (const Case& c : {Case{9, 2, true, true}, Case{10, 3, true, false}, Case{0, 1, false, true}}) {
        SCOPED_TRACE(c.index);
        test::UiWorld world;
        ListOwner owner;
        owner.Show(world, {}, Names(11), "Level " + std::to_string(c.index));
        ItemSelectWindow& window = *ItemSelectWindow::Instance();
        EXPECT_EQ(window.ActiveTab(), c.page);
        EXPECT_EQ(window.ActiveItem(), "Level " + std::to_string(c.index));
        // A default item is active from the start and can be removed or moved, but loading stays
        // locked until the user picks an entry.
        EXPECT_FALSE(window.buttonLoad->Interactable());
        EXPECT_TRUE(window.buttonRemove->Interactable());
        EXPECT_EQ(window.buttonOrderUp->Interactable(), c.up);
        EXPECT_EQ(window.buttonOrderDown->Interactable(), c.down);
    }
}

TEST(ItemSelectWindowTest, AnEmptyListShowsOneOfNoPages) {
    test::UiWorld world;
    ListOwner owner;
    owner.Show(world, {}, {});
    ItemSelectWindow& window = *ItemSelectWindow::Instance();
    // The current page stays at 1 even when there are no pages, so both arrows must be off.
    EXPECT_EQ(window.tab->Text(), "1/0");
    EXPECT_FALSE(window.buttonLeft->Interactable());
    EXPECT_FALSE(window.buttonRight->Interactable());
    EXPECT_EQ(Shown(window), std::vector<std::string>(5, ""));
    // Confirming with no active entry must not call the owner.
    window.buttonLoad->OnConfirm();
    EXPECT_TRUE(owner.selected.empty());
}

TEST(ItemSelectWindowTest, TappingAnEntryThenLoadReturnsItsValueAndForgetsTheCallback) {
    test::UiWorld world;
    ListOwner owner;
    owner.Show(world, {"First", "Second"}, {"first-folder", "second-folder"});
    ItemSelectWindow& window = *ItemSelectWindow::Instance();
    world.Tap(window.Selections()[1]->Owner().Position().XY());
    // The active item is known by the name on display, while the owner gets the value behind it,
    // here \"second-folder\".
    EXPECT_EQ(window.ActiveItem(), "Second");
    ASSERT_TRUE(window.buttonLoad->Interactable());
    world.Tap(window.buttonLoad->Owner().Position().XY());
    EXPECT_EQ(owner.selected, std::vector<std::string>{"Second=second-folder"});
    EXPECT_FALSE(ItemSelectWindow::IsDisplaying());
    // The window is closed and its callback forgotten, so confirming again must not report the
    // same choice twice.
    window.ConfirmSelection();
    EXPECT_EQ(owner.selected.size(), 1U);
}

TEST(ItemSelectWindowTest, AControllerConfirmOnAnEntryChoosesAndLoadsIt) {
    test::UiWorld world;
    ListOwner owner;
    owner.Show(world, {}, Names(3));
    world.Step();
    // The highlight starts on the first entry, so one push down reaches \"Level 1\". Enter then
    // both chooses and loads it, without the separate press on Load that a tap needs.
    world.Stick({0, -1});
    world.Key(rt::KeyCode::Enter);
    EXPECT_EQ(owner.selected, std::vector<std::string>{"Level 1=Level 1"});
}

TEST(ItemSelectWindowTest, AfterARefreshWithAReorderedListChoosingReturnsTheEntrysOwnValue) {
    test::UiWorld world;
    ListOwner owner;
    owner.Show(world, {}, {"a", "b", "c"}, "b");
    ItemSelectWindow& window = *ItemSelectWindow::Instance();
    window.buttonOrderUp->Press();
    EXPECT_EQ(owner.moved, std::vector<std::string>{"-1 b"});
    // The button only told the owner about the wish to move. The test now acts as the owner and
    // hands back the new order.
    ItemSelectWindow::Refresh({"b", "a", "c"});
    EXPECT_EQ(Shown(window), (std::vector<std::string>{"b", "a", "c", "", ""}));
    // The active entry is followed by name and not by slot: b was second and is now first.
    EXPECT_EQ(window.ActiveItem(), "b");
    EXPECT_FALSE(window.buttonOrderUp->Interactable()); // it is first now

    // The third slot holds c after the refresh, and the value returned has to belong to it in the
    // new order.
    window.Selections()[2]->Select(false);
    window.buttonLoad->Press();
    EXPECT_EQ(owner.selected, std::vector<std::string>{"c=c"});
}

TEST(ItemSelectWindowTest, RemoveAndAddGoToTheOwner) {
    test::UiWorld world;
    ListOwner owner;
    owner.Show(world, {"Shown"}, {"value"}, "Shown");
    ItemSelectWindow& window = *ItemSelectWindow::Instance();
    window.buttonRemove->Press();
    EXPECT_EQ(owner.removed, std::vector<std::string>{"Shown=value"});
    // Removing leaves the window open, whereas adding closes it and arrives through the selection
    // callback with NewItem set.
    EXPECT_TRUE(ItemSelectWindow::IsDisplaying());
    window.buttonAdd->Press();
    EXPECT_EQ(owner.selected, std::vector<std::string>{"new"});
    EXPECT_FALSE(ItemSelectWindow::IsDisplaying());
}

TEST(ItemSelectWindowTest, WithoutMoveOrRemoveTheirButtonsHide) {
    test::UiWorld world;
    // With both options off, the matching buttons are hidden altogether instead of only being made
    // unusable.
    ItemSelectWindow::Display(world.Runtime(), "Pick", {}, Names(2), false, false, nullptr, nullptr, nullptr);
    ItemSelectWindow& window = *ItemSelectWindow::Instance();
    EXPECT_FALSE(window.buttonRemove->Owner().ActiveSelf());
    EXPECT_FALSE(window.buttonOrderUp->Owner().ActiveSelf());
    EXPECT_FALSE(window.buttonOrderDown->Owner().ActiveSelf());
    EXPECT_EQ(ItemSelectWindow::GetTitle(), "Pick");
}

TEST(ItemSelectWindowTest, ASceneLoadClosesTheWindowWithoutAChoice) {
    test::UiWorld world;
    world.Runtime().Scenes().Register("Next", [](rt::Scene&) {});
    ListOwner owner;
    owner.Show(world, {}, Names(3), "Level 1");
    // An entry is active when the scene changes, so this is the case where a choice could be
    // reported by mistake. The window object itself remains, with its active item cleared.
    ASSERT_TRUE(world.driver.LoadScene("Next"));
    EXPECT_FALSE(ItemSelectWindow::IsDisplaying());
    EXPECT_TRUE(owner.selected.empty());
    EXPECT_EQ(ItemSelectWindow::Instance()->ActiveItem(), "");
}

} // namespace
} // namespace brixelo
