/*
 * Builds the editor's overlay as a tree of game objects and keeps it fitted to the camera's view.
 * Build makes the whole tree through the local Builder and stores pointers to the pieces in the
 * component. OnStart then hands the camera's half view to Layout late in each frame, and Layout
 * moves and scales the groups. Layout uses those pointers unchecked, so the component has to come
 * from Build rather than be added by hand.
 */
#include "editor/EditorDisplay.h"

#include "play/HudPictures.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputEvent.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/UiStyle.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace brixelo {

namespace {

constexpr float kCaptionSize = 0.36F;
constexpr float kTitleSize = 0.5F;
constexpr rt::Vec2 kCornerButton{1.9F, 0.9F};
constexpr rt::Vec2 kFieldSize{5.2F, 0.8F};
constexpr rt::Vec2 kHelpPanel{11, 7.4F};
constexpr rt::Vec2 kConfigurationPanel{11, 7.4F};
// A panel's buttons sit in its lower corners, this far in from them.
constexpr rt::Vec2 kPanelButton{2, 0.9F};
constexpr rt::Vec2 kPanelButtonInset{1.4F, 0.8F};
// Fallback before the camera exists: a 16:9 view ten units high.
constexpr rt::Vec2 kDefaultHalfView{8.89F, 5};

constexpr const char* kHelp = "Build a level on the grid.\n"
                              "Move the cursor with the arrows or WASD, or by swiping.\n"
                              "Enter or a tap places the block; hold to paint.\n"
                              "Q and E change the block, G fills, P picks.\n"
                              "Ctrl+S saves, Ctrl+A plays, Ctrl+Z undoes.\n"
                              "A level needs one start and one exit.";

// Holds only the runtime, which is needed for pictures and sounds. Object and Label do without it
// and are static, so they can also be called before or without a Builder.
class Builder {
public:
    explicit Builder(rt::Runtime& runtime) : runtime_(runtime) {}

    // The position is local to the parent, so a scale that Layout later puts on the parent also
    // scales this offset.
    static rt::GameObject& Object(rt::GameObject& parent, std::string name, rt::Vec2 at = {}) {
        rt::GameObject& object = parent.CreateChild(std::move(name));
        object.SetLocalPosition(rt::Vec3(at.x, at.y, 0));
        return object;
    }

    static rt::TextLabel& Label(rt::GameObject& parent, std::string name, rt::Vec2 at, float size, int order,
                                std::string text = "") {
        auto& label = Object(parent, std::move(name), at).AddComponent<rt::TextLabel>(std::move(text));
        label.SetFontSize(size);
        label.SetColor(UiStyle::TextColor());
        // An empty font name means the style sets none, and the label then keeps the font it was
        // created with.
        if (const std::string font = UiStyle::FontName(); !font.empty()) label.SetFontName(font);
        label.SetSortingOrder(order);
        return label;
    }

    rt::SpriteRenderer& Face(rt::GameObject& object, std::string_view picture, rt::Vec2 size,
                             int order) const {
        auto& renderer =
            object.AddComponent<rt::SpriteRenderer>(HudPictures::Get(runtime_.GetGraphics(), picture));
        // The sliced mode lets one picture serve faces of different shapes, such as the 1.9 by 0.9
        // corner button and the 5.2 by 0.8 input field.
        renderer.SetDrawMode(rt::DrawMode::Sliced);
        renderer.SetSize(size);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    // A button with a caption, drawn at `order` with its caption just above.
    template <class Kind = SpriteButton>
    Kind& Button(rt::GameObject& parent, std::string name, rt::Vec2 at, rt::Vec2 size,
                 const std::string& caption, int order) const {
        rt::GameObject& object = Object(parent, std::move(name), at);
        // A button reads its parts when it first becomes active.
        object.SetActive(false);
        rt::SpriteRenderer& face = Face(Object(object, "Face"), HudPictures::kButton, size, order);
        auto& button = object.AddComponent<Kind>();
        button.spriteRenderer = &face;
        // The caption goes one order above its face, so a button takes up two orders: a panel
        // button at 322 has its caption at 323.
        button.text = &Label(object, "Caption", {}, kCaptionSize, order + 1, caption);
        button.buttonActive = face.GetSprite();
        button.pressSound = runtime_.GetAudio().LoadClip("Sounds/Button Press");
        object.SetActive(true);
        return button;
    }

    // A titled panel in the middle of the view with a close button in its lower right corner.
    rt::GameObject& Panel(rt::GameObject& parent, std::string name, rt::Vec2 size, const std::string& title,
                          SpriteButton*& close) const {
        // The panel stays at its parent's origin and everything in it is placed from its middle.
        // For the 11 by 7.4 help panel the title lands at y 3.7 - 0.7 = 3 and the close button at
        // (4.1, -2.9).
        rt::GameObject& panel = Object(parent, std::move(name));
        Face(Object(panel, "Frame"), HudPictures::kPanel, size, kFaceOrderOfPanels);
        Label(panel, "Title", {0, size.y / 2 - 0.7F}, kTitleSize, kTextOrderOfPanels, title);
        // The close button leaves through the reference parameter, which lets Build fill the
        // display's own member directly.
        close = &Button(panel, "Close", {size.x / 2 - kPanelButtonInset.x, -size.y / 2 + kPanelButtonInset.y},
                        kPanelButton, "Close", kFaceOrderOfPanels + 2);
        close->Owner().AddComponent<ButtonInputEvent>().spriteButton = close;
        return panel;
    }

    // The caption is centred on x -2.7 and the 5.2 wide box on x 2, so the box reaches from -0.6
    // to 4.6 and stays inside a panel that ends at 5.5.
    SpriteButtonInput& Field(rt::GameObject& panel, const std::string& caption, float y) const {
        Label(panel, caption + " Caption", {-2.7F, y}, kCaptionSize, kTextOrderOfPanels, caption);
        auto& field =
            Button<SpriteButtonInput>(panel, caption, {2, y}, kFieldSize, "", kFaceOrderOfPanels + 2);
        // The indicator shows the value; the caption's colour must not follow the button's state.
        field.inputIndicator = field.text;
        field.text = nullptr;
        return field;
    }

    // Panel frames draw at 320, their buttons at 322 and their texts at 330, all above the editing
    // display's 300 and 310 but below the return button's 510.
    static constexpr int kFaceOrderOfPanels = EditorDisplay::kFaceOrder + 20;
    static constexpr int kTextOrderOfPanels = EditorDisplay::kTextOrder + 20;

private:
    rt::Runtime& runtime_;
};

} // namespace

EditorDisplay& EditorDisplay::Build(rt::GameObject& parent) {
    rt::GameObject& root = Builder::Object(parent, "Editor Display");
    auto& display = root.AddComponent<EditorDisplay>();
    const Builder build(root.GetRuntime());

    display.hud = &Builder::Object(root, "Editing Display");
    display.top = &Builder::Object(*display.hud, "Top");
    display.levelNameText = &Builder::Label(*display.top, "Level Name", {0, -0.45F}, kTitleSize, kTextOrder);
    display.authorNameText = &Builder::Label(*display.top, "Author", {0, -1}, kCaptionSize, kTextOrder);
    // The position given here is provisional; Layout puts the button against the right edge. The
    // same holds for the return button below.
    display.buttonRemove =
        &build.Button(*display.top, "Remove", {-kCornerButton.x / 2, 0}, kCornerButton, "Remove", kFaceOrder);

    // The return button hangs from the root and not from the hud, so hiding the editing display
    // leaves the way back in place.
    display.returnButton = &build.Button(root, "Return", {}, kCornerButton, "Back", kReturnOrder);
    display.returnButton->Owner().AddComponent<ButtonInputEvent>().spriteButton = display.returnButton;

    // Both panels share this parent, so Layout can scale them with one call.
    display.panels = &Builder::Object(root, "Panels");
    display.infoMenu = &build.Panel(*display.panels, "Help", kHelpPanel, "Level Editor", display.closeInfo);
    // The wrap width of 10 keeps the text one unit narrower than its panel.
    Builder::Label(*display.infoMenu, "Text", {0, 0.3F}, kCaptionSize, Builder::kTextOrderOfPanels, kHelp)
        .SetWrapWidth(kHelpPanel.x - 1);
    display.infoMenu->SetActive(false);

    display.configurationMenu = &build.Panel(*display.panels, "Configuration", kConfigurationPanel,
                                             "Level Settings", display.closeConfiguration);
    // Each entry is the address of a display member, so the loop can store the new field in it.
    // The captions below must keep the same order.
    const std::array<SpriteButtonInput**, 5> fields{&display.setLevelName, &display.setAuthorName,
                                                    &display.setDiamondCount, &display.setMidScore,
                                                    &display.setMaxScore};
    const std::array<const char*, 5> captions{"Name", "Author", "Diamonds", "Mid score", "Max score"};
    // The rows sit at y 2, 1, 0, -1 and -2. The last box ends at -2.4, just above the buttons,
    // whose tops are at -2.45, so a sixth row would run into them.
    for (size_t row = 0; row < fields.size(); ++row)
        *fields[row] = &build.Field(*display.configurationMenu, captions[row], 2 - static_cast<float>(row));
    // Across the panel's foot from its Close button.
    const rt::Vec2 checkAt{-kConfigurationPanel.x / 2 + kPanelButtonInset.x,
                           -kConfigurationPanel.y / 2 + kPanelButtonInset.y};
    display.checkButton = &build.Button(*display.configurationMenu, "Check", checkAt, kPanelButton, "Check",
                                        Builder::kFaceOrderOfPanels + 2);
    display.configurationMenu->SetActive(false);
    return display;
}

void EditorDisplay::OnStart() {
    // Running every frame costs little, because Layout returns at once while the view's size is
    // unchanged.
    OnEveryLateFrame([this] {
        const rt::Camera* camera = GetRuntime().GetGraphics().MainCamera();
        Layout(camera != nullptr ? camera->HalfViewSize() : kDefaultHalfView);
    });
}

void EditorDisplay::Layout(rt::Vec2 halfView) {
    if (halfView == laidOutFor) return;
    laidOutFor = halfView;
    // The tighter of the two directions decides, and the cap of 1 prevents enlarging. A half view
    // of 6 by 5 gives min(1, 12 / 17, 10 / 10), about 0.706.
    const float scale = std::min({1.0F, 2 * halfView.x / kDesignWidth, 2 * halfView.y / kDesignHeight});
    const rt::Vec3 contents = rt::Vec3::One() * scale;
    const float margin = 0.6F * scale;
    top->SetLocalPosition(rt::Vec3(0, halfView.y, 0));
    top->SetLocalScale(contents);
    // This button is a child of the scaled top group, so distances in the view are divided by the
    // scale. At a half width of 6 the local x is 8.5 - 0.95 - 0.2 = 7.35, which the group's scale
    // brings back to about 5.19.
    buttonRemove->Owner().SetLocalPosition(
        rt::Vec3(halfView.x / scale - kCornerButton.x / 2 - 0.2F, -margin / scale, 0));
    rt::GameObject& back = returnButton->Owner();
    back.SetLocalScale(contents);
    // The root is not scaled, so here the button's own offsets are multiplied by the scale
    // instead. At a half width of 6 this gives x of about -5.19, the mirror image of the remove
    // button.
    back.SetLocalPosition(
        rt::Vec3(-halfView.x + (kCornerButton.x / 2 + 0.2F) * scale, halfView.y - margin, 0));
    panels->SetLocalScale(contents);
}

} // namespace brixelo
