/*
 * Creates the level editor's controls and returns pointers to them in an EditorView value. Build
 * makes the groups first, because the helpers that fill them dereference the group pointers at
 * once. Controls are placed relative to their group, so Layout only has to move and scale the
 * groups to fit another view. Build lays out once for a default view and nothing here repeats it,
 * so the view's holder calls Layout when the size changes. Outline stands apart and makes the
 * square frame that marks a cell.
 */
#include "editor/EditorView.h"

#include "editor/SpriteCircle.h"
#include "engine/Block.h"
#include "play/HudPictures.h"
#include "play/MenuBuilder.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/Texture.h"
#include "ui/ButtonInputEvent.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"

#include <algorithm>
#include <memory>
#include <string>

namespace brixelo {

namespace {

constexpr float kRowHeight = 0.8F;
// Fill, Pick and Info stand 1.1 apart in the bottom row, which leaves 0.05 between buttons of this
// width.
constexpr rt::Vec2 kSmall{1.05F, kRowHeight};
constexpr rt::Vec2 kWide{1.35F, kRowHeight};
constexpr float kSmallCaption = 0.28F;
constexpr float kTextSize = 0.32F;
// The rows' middles, inside the view's top and bottom edges.
constexpr float kTopRow = -0.55F;
// Measured from the bottom edge: a button 0.8 high covers 0.15 to 0.95 above it, and the status
// line at 1.3 clears its top.
constexpr float kBottomRow = 0.55F;
constexpr float kStatusRow = 1.3F;
// The way back keeps to the view's top left corner, clear of the item window.
constexpr float kReturnInset = 0.65F;
// This row and the next are offsets from the middle of the view, not from an edge.
constexpr float kMessageRow = 2.6F;
constexpr float kCheckRow = -2.6F;
constexpr rt::Vec2 kPanelSize{7.4F, 7};
constexpr rt::Vec2 kFieldSize{3.6F, 0.7F};
constexpr float kFieldCaption = 0.3F;
// The picker rides between the rows, above the grid and below the display.
constexpr int kPickerOrder = 150;
constexpr float kPickerScale = 1.6F;

constexpr const char* kHelp = "Move the cursor: arrow keys, W A S D or a swipe\n"
                              "Place: Enter or Space (hold to paint), a tap, the left mouse button\n"
                              "Pick the block under the cursor: P or the right mouse button\n"
                              "Fill: G     Block: Q and E or the wheel     Variant: R and F\n"
                              "Undo: Ctrl+Z     Redo: Ctrl+Y or Ctrl+Shift+Z\n"
                              "Save: Ctrl+S     Test play: Ctrl+A\n"
                              "Saving and testing need a start and an exit.";

// One line of the settings panel. The pointer to member names the EditorView field that will
// receive the input, so the table can be written before any input exists.
struct FieldRow {
    const char* caption;
    SpriteButtonInput* EditorView::*field;
};

void BuildTop(const MenuBuilder& build, EditorView& view) {
    rt::GameObject& top = *view.top;
    view.returnButton = &build.Button(*view.returnRow, "Return", {kReturnInset, kTopRow}, kSmall, "Back",
                                      false, kSmallCaption);
    // Face and caption are raised together. Raising only the face would put it over its own
    // caption.
    view.returnButton->spriteRenderer->SetSortingOrder(EditorView::kReturnOrder);
    view.returnButton->text->SetSortingOrder(EditorView::kReturnOrder + 1);
    // Hidden on a controller, the way back still answers the return action.
    build.Object(*view.returnRow, "Return Action").AddComponent<ButtonInputEvent>().spriteButton =
        view.returnButton;
    // Name and author share the row's height, at y -0.38 and -0.75, to the left of the buttons.
    view.levelNameText = &build.Label(top, "Level Name", {-2.3F, kTopRow + 0.17F}, kTextSize);
    view.authorNameText = &build.Label(top, "Author Name", {-2.3F, kTopRow - 0.2F}, kSmallCaption);
    view.buttonConfigure =
        &build.Button(top, "Configure", {0.75F, kTopRow}, kWide, "Settings", false, kSmallCaption);
    view.buttonSave = &build.Button(top, "Save", {2.15F, kTopRow}, kWide, "Save", false, kSmallCaption);
    view.buttonTestLevel = &build.Button(top, "Test", {3.55F, kTopRow}, kWide, "Test", false, kSmallCaption);
    // The last button of the row ends at x 4.85 + 0.525 = 5.375. Layout fits only kDesignWidth
    // into a narrow view, so anything added further out has to stay within half of that.
    view.buttonRemove =
        &build.Button(top, "Remove", {4.85F, kTopRow}, kSmall, "Remove", false, kSmallCaption);
}

void BuildBottom(const MenuBuilder& build, EditorView& view) {
    rt::GameObject& bottom = *view.bottom;
    view.statusText = &build.Label(bottom, "Editing Display", {0, kStatusRow}, kSmallCaption);
    view.buttonUndo =
        &build.Button(bottom, "Undo", {-4.75F, kBottomRow}, kSmall, "Undo", false, kSmallCaption);
    view.buttonRedo =
        &build.Button(bottom, "Redo", {-3.6F, kBottomRow}, kSmall, "Redo", false, kSmallCaption);
    view.buttonSwitchTileLeft =
        &build.Button(bottom, "Previous Block", {-2.2F, kBottomRow}, kSmall, "<", false, kSmallCaption);
    // The preview stands midway between the two arrow buttons at -2.2 and 0. It gets a renderer
    // but no picture here; whoever holds blockSelectionSprite supplies it.
    rt::GameObject& preview = build.Object(bottom, "Block Selection", {-1.1F, kBottomRow});
    view.blockSelectionSprite = &preview.AddComponent<rt::SpriteRenderer>();
    view.blockSelectionSprite->SetSortingOrder(MenuBuilder::kFaceOrder);
    view.buttonSwitchTileRight =
        &build.Button(bottom, "Next Block", {0, kBottomRow}, kSmall, ">", false, kSmallCaption);
    view.buttonSwitchVariantUp =
        &build.Button(bottom, "Variant", {1.3F, kBottomRow}, kWide, "Variant", false, kSmallCaption);
    view.buttonFill = &build.Button(bottom, "Fill", {2.6F, kBottomRow}, kSmall, "Fill", false, kSmallCaption);
    view.buttonPickColor =
        &build.Button(bottom, "Pick", {3.7F, kBottomRow}, kSmall, "Pick", false, kSmallCaption);
    view.buttonInfo = &build.Button(bottom, "Info", {4.8F, kBottomRow}, kSmall, "Help", false, kSmallCaption);
}

void BuildConfiguration(const MenuBuilder& build, EditorView& view) {
    rt::GameObject& panel = build.Object(*view.middle, "Configuration Menu");
    view.configurationMenu = &panel;
    // The frame uses the background order, so that the texts and buttons of the panel draw over
    // it.
    build.Picture(build.Object(panel, "Frame"), HudPictures::kPanel, kPanelSize,
                  MenuBuilder::kBackgroundOrder);
    build.Label(panel, "Title", {0, 2.95F}, MenuBuilder::kCaptionSize, "Level Settings");
    const FieldRow rows[] = {
        {"Name", &EditorView::setLevelName},        {"Author", &EditorView::setAuthorName},
        {"Diamonds", &EditorView::setDiamondCount}, {"Mid score", &EditorView::setMidScore},
        {"Max score", &EditorView::setMaxScore},
    };
    // Rows step down by 0.95 from 2.1 and the fifth lands at -1.7. Its box ends at -2.05, above
    // the button tops at -2.45; a sixth row at -2.65 would cover the buttons.
    float y = 2.1F;
    for (const FieldRow& row : rows) {
        rt::TextLabel& caption =
            build.Label(panel, std::string(row.caption) + " Caption", {-1.3F, y}, kTextSize, row.caption);
        // Captions of different lengths then end in line beside their fields.
        caption.SetAlignment(rt::TextAlignment::Right);
        // The member access binds before the pointer to member, so this reads as view.*(row.field)
        // and assigns the EditorView member that the row names.
        view.*row.field = &build.Field(panel, row.caption, {1.1F, y}, kFieldSize, kFieldCaption);
        y -= 0.95F;
    }
    // The two buttons are 2.3 wide and centred on -1.4 and 1.4, which leaves a gap of 0.5 between
    // them.
    view.closeConfiguration =
        &build.Button(panel, "Close", {-1.4F, -2.85F}, {2.3F, kRowHeight}, "Close", true);
    view.checkButton = &build.Button(panel, "Check", {1.4F, -2.85F}, {2.3F, kRowHeight}, "Check");
    // Hidden only once its contents are complete; showing the panel later needs no further
    // building.
    panel.SetActive(false);
}

void BuildInfo(const MenuBuilder& build, EditorView& view) {
    rt::GameObject& panel = build.Object(*view.middle, "Info Menu");
    view.infoMenu = &panel;
    build.Picture(build.Object(panel, "Frame"), HudPictures::kPanel, {10, 5.6F},
                  MenuBuilder::kBackgroundOrder);
    build.Label(panel, "Title", {0, 2.2F}, MenuBuilder::kCaptionSize, "Level Editor");
    build.Label(panel, "Help", {0, 0.1F}, kSmallCaption, kHelp);
    view.closeInfo = &build.Button(panel, "Close", {0, -2.1F}, {2.3F, kRowHeight}, "OK", true);
    panel.SetActive(false);
}

void BuildPicker(const MenuBuilder& build, EditorView& view) {
    rt::GameObject& holder = build.Object(*view.middle, "Picker Holder");
    // The enlargement sits on a holder, apart from the picker's own object. A length of 0.42
    // inside it measures 0.672 in the middle group, before Layout's scale.
    holder.SetLocalScale(rt::Vec3::One() * kPickerScale);
    rt::GameObject& picker = build.Object(holder, "Sprite Circle");
    auto& circle = picker.AddComponent<SpriteCircle>();
    circle.sortingOrder = kPickerOrder;
    circle.spriteSize = rt::Vec3::One() * 0.42F;
    circle.totalOffset = 1.45F;
    circle.rotationTime = 0.6F;
    view.spriteCircle = &circle;
}

// Draws the outline in code: a white frame around a clear square. Every call makes a new texture,
// so the cursor's and the pointer's outlines share nothing.
std::shared_ptr<const rt::Sprite> OutlineSprite() {
    constexpr int kSize = 32;
    constexpr int kLine = 2;
    auto texture = std::make_shared<rt::Texture>("Editor Outline", kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The smallest of the four distances to the border decides. Column 1 and column 30 are
            // both 1 away and belong to the line, while column 2 is 2 away and stays clear unless
            // its row is near the top or bottom.
            const bool edge = std::min({x, y, kSize - 1 - x, kSize - 1 - y}) < kLine;
            // Clear pixels stay white as well, so that smoothing between neighbouring pixels does
            // not darken the line. A white line also takes on whatever colour the renderer is
            // given.
            texture->SetPixel(x, y, edge ? rt::Color32{255, 255, 255, 255} : rt::Color32{255, 255, 255, 0});
        }
    // The scale equals the texture's side, so the sprite measures one unit, the size of a grid
    // cell.
    return std::make_shared<const rt::Sprite>("Editor Outline", texture, rt::RectInt{0, 0, kSize, kSize},
                                              rt::Vec2{0.5F, 0.5F}, static_cast<float>(kSize));
}

} // namespace

EditorView EditorView::Build(rt::Runtime& runtime, rt::GameObject& holder) {
    const MenuBuilder build(runtime);
    EditorView view;
    view.hudElements = &build.Object(holder, "Hud Elements");
    view.top = &build.Object(*view.hudElements, "Top");
    view.bottom = &build.Object(*view.hudElements, "Bottom");
    // The middle and the return row hang from the holder and not from the hud elements, so hiding
    // the hud leaves the panels, the messages and the way back usable.
    view.middle = &build.Object(holder, "Middle");
    view.returnRow = &build.Object(holder, "Return Row");
    view.notificationText = &build.Label(*view.middle, "Notification Text", {0, kMessageRow}, kTextSize);
    // Only the label is switched off, not its object, so it takes SetEnabled to show a message.
    // The check text works the same way.
    view.notificationText->SetEnabled(false);
    view.checkText = &build.Label(*view.middle, "Check Text", {0, kCheckRow}, kTextSize);
    view.checkText->SetEnabled(false);
    BuildTop(build, view);
    BuildBottom(build, view);
    BuildConfiguration(build, view);
    BuildInfo(build, view);
    BuildPicker(build, view);
    // Gives the groups a valid place before the real view size is known.
    view.Layout(kDefaultHalfView);
    return view;
}

rt::SpriteRenderer& EditorView::Outline(rt::GameObject& object, int order) {
    // The offset leads from a cell's corner to the middle of its picture, so the object's parent
    // has to stand on the corner.
    object.SetLocalPosition(Block::kPictureOffset);
    auto& renderer = object.AddComponent<rt::SpriteRenderer>(OutlineSprite());
    renderer.SetSortingOrder(order);
    return renderer;
}

// Can be const because it changes the objects pointed to and not the pointers.
void EditorView::Layout(rt::Vec2 halfView) const {
    // The view is never enlarged, only shrunk: one with half the design width and the full design
    // height gets 0.5.
    const float scale = std::min({1.0F, 2 * halfView.x / kDesignWidth, 2 * halfView.y / kDesignHeight});
    const rt::Vec3 contents = rt::Vec3::One() * scale;
    top->SetLocalPosition(rt::Vec3(0, halfView.y, 0));
    top->SetLocalScale(contents);
    // Anchored to the corner itself; the button's inset within the row shrinks with the row's
    // scale.
    returnRow->SetLocalPosition(rt::Vec3(-halfView.x, halfView.y, 0));
    returnRow->SetLocalScale(contents);
    bottom->SetLocalPosition(rt::Vec3(0, -halfView.y, 0));
    bottom->SetLocalScale(contents);
    // The middle keeps its place at the holder's origin and needs only the scale.
    middle->SetLocalScale(contents);
}

} // namespace brixelo
