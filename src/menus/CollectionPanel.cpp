/*
 * Lays out the collection browser under the main menu's root and gathers its parts for a
 * CollectionSelection. Build creates the panel inactive, fills a Pieces struct with pointers to
 * the tabs, entries and buttons as it places them, and hands the finished struct to the component
 * last. Two things also go to the menu itself: the panel object and the Back button. What the
 * buttons do and how pages change is decided in CollectionSelection, not here.
 */
#include "menus/CollectionPanel.h"

#include "menus/CollectionSelection.h"
#include "menus/CollectionSelectionButton.h"
#include "play/HudPictures.h"
#include "play/MenuBuilder.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "ui/SpriteButton.h"
#include "ui/TextButton.h"

#include <string>

namespace brixelo {

namespace {

constexpr rt::Vec2 kEntry{8.4F, 0.8F};
constexpr float kFirstEntry = 3.25F;
// Rows 0.8 high at a step of 0.92 leave a gap of 0.12. Slot 4, the last, sits at 3.25 - 4 * 0.92 =
// -0.43, and kPageRow is exactly one step below it, so a larger kPageSize would run into the page
// buttons.
constexpr float kEntryStep = 0.92F;
constexpr float kEntryTextSize = 0.36F;
constexpr rt::Vec2 kPageButton{1.2F, 0.75F};
constexpr rt::Vec2 kAction{2.1F, 0.75F};
constexpr rt::Vec2 kWideAction{2.8F, 0.75F};
constexpr float kPageRow = -1.35F;
// The arrow keys move to the nearest button within a wide cone, so the rows keep their columns (the page
// buttons stand right above the outer actions) and Back stays farther below the actions than their
// neighbours are beside them.
constexpr float kActionRow = -2.2F;
constexpr float kShareRow = -3.2F;
constexpr float kBackRow = -4.3F;
constexpr float kInner = 1.1F;
// The four actions stand at -3.3, -1.1, 1.1 and 3.3, a pitch of 2.2 for buttons 2.1 wide, which
// leaves 0.1 between them.
constexpr float kOuter = 3.3F;
// The wide buttons below stay inside the frame and still farther from an inner action than its neighbour.
constexpr float kShareX = 3.1F;
constexpr float kIconSize = 0.5F;

TextButton& Tab(const MenuBuilder& build, rt::GameObject& panel, const char* name, float x) {
    rt::TextLabel& label = build.Label(panel, name, {x, 4.3F}, 0.5F, name);
    auto& tab = label.Owner().AddComponent<TextButton>();
    tab.text = &label;
    tab.pressSound = panel.GetRuntime().GetAudio().LoadClip("Sounds/Button Press");
    return tab;
}

CollectionSelectionButton& Entry(const MenuBuilder& build, rt::GameObject& panel, int slot) {
    rt::GameObject& object = build.Object(panel, "Collection " + std::to_string(slot + 1),
                                          {0, kFirstEntry - static_cast<float>(slot) * kEntryStep});
    // The object stays inactive until its sprite, sound and labels are set, so the entry is not
    // active while half filled.
    object.SetActive(false);
    rt::GameObject& face = object.CreateChild("Face");
    rt::SpriteRenderer& renderer = build.Picture(face, HudPictures::kButton, kEntry, MenuBuilder::kFaceOrder);
    auto& entry = object.AddComponent<CollectionSelectionButton>();
    entry.spriteRenderer = &renderer;
    entry.buttonActive = renderer.GetSprite();
    entry.pressSound = object.GetRuntime().GetAudio().LoadClip("Sounds/Button Press");
    // Half the width less a margin: 8.4 / 2 - 0.3 = 3.9, so the name starts at -3.9 and the level
    // count ends at 3.9.
    const float inset = kEntry.x / 2 - 0.3F;
    entry.collectionText = &build.Label(object, "Name", {-inset, 0}, kEntryTextSize);
    entry.collectionText->SetAlignment(rt::TextAlignment::Left);
    entry.levelCountText = &build.Label(object, "Levels", {inset, 0}, kEntryTextSize);
    entry.levelCountText->SetAlignment(rt::TextAlignment::Right);
    entry.Highlight(false);
    object.SetActive(true);
    return entry;
}

} // namespace

CollectionSelection& CollectionPanel::Build(const MenuBuilder& build, rt::GameObject& root,
                                            MainMenu::Pieces& menu) {
    rt::GameObject& panel = build.Object(root, "Collection Selection");
    panel.SetActive(false);
    menu.collectionSelectionMenu = &panel;
    // The list reads over a bright replay too: the browser leaves the menu's background as it is.
    rt::GameObject& backdrop = build.Object(panel, "Backdrop", {0, -0.05F});
    build.Picture(backdrop, HudPictures::kPanel, {9.5F, 9.6F}, MenuBuilder::kFaceOrder - 5);
    CollectionSelection::Pieces pieces;
    pieces.buttonMain = &Tab(build, panel, "Main", -2.8F);
    pieces.buttonEditor = &Tab(build, panel, "Editor", 0);
    pieces.buttonOnline = &Tab(build, panel, "Online", 2.8F);
    // Push order is slot order: CollectionSelection uses the index in this vector as the place on
    // the page, and its length as the page size.
    for (int slot = 0; slot < kPageSize; ++slot)
        pieces.collectionSelectionButtons.push_back(&Entry(build, panel, slot));
    pieces.emptyIndicator =
        &build.Label(panel, "Empty", {0, 1.3F}, 0.42F, "There are no collections here yet.").Owner();
    pieces.buttonLeft = &build.Button(panel, "Previous Page", {-kOuter, kPageRow}, kPageButton, "<");
    pieces.tab = &build.Label(panel, "Page", {0, kPageRow}, 0.42F);
    pieces.buttonRight = &build.Button(panel, "Next Page", {kOuter, kPageRow}, kPageButton, ">");

    pieces.buttonLoad =
        &build.Button(panel, "Load", {-kOuter, kActionRow}, kAction, CollectionSelection::kOpen);
    // The caption moves right to make room for the picture, which spans -0.95 to -0.45 in a button
    // whose left edge is at -1.05.
    pieces.buttonLoad->text->Owner().SetLocalPosition(rt::Vec3(0.25F, 0, 0));
    // Both pictures are kept because choosing an entry swaps the one shown on the load button.
    pieces.selectSprite = build.Sprite(HudPictures::kPlay);
    pieces.downloadSprite = build.Sprite(HudPictures::kDownload);
    rt::GameObject& icon = build.Object(pieces.buttonLoad->Owner(), "Picture", {-0.7F, 0});
    pieces.loadPicture =
        &build.Picture(icon, HudPictures::kPlay, {kIconSize, kIconSize}, MenuBuilder::kTextOrder);
    pieces.buttonUpload = &build.Button(panel, "Upload", {-kInner, kActionRow}, kAction, "Upload");
    pieces.buttonDelete = &build.Button(panel, "Delete", {kInner, kActionRow}, kAction, "Delete");
    pieces.buttonRefresh = &build.Button(panel, "Refresh", {kOuter, kActionRow}, kAction, "Update");
    pieces.buttonDownload =
        &build.Button(panel, "Download", {-kShareX, kShareRow}, kWideAction, "Enter Code");
    pieces.buttonReddit = &build.Button(panel, "Community", {kShareX, kShareRow}, kWideAction, "Community");
    pieces.communityAddress = build.Address(kCommunityResource);

    SpriteButton& back = build.Button(panel, "Back", {0, kBackRow}, {2.4F, 0.85F}, "Back", true);
    menu.returnButtons.push_back(&back);
    return panel.AddComponent<CollectionSelection>(std::move(pieces));
}

} // namespace brixelo
