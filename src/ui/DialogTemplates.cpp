#include "ui/DialogTemplates.h"

#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Templates.h"
#include "runtime/TextLabel.h"
#include "runtime/Texture.h"
#include "runtime/TouchArea.h"
#include "ui/ButtonInputEvent.h"
#include "ui/ConfirmationWindow.h"
#include "ui/FitToView.h"
#include "ui/ItemSelectWindow.h"
#include "ui/SetNameWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/TextButton.h"
#include "ui/UiStyle.h"

#include <algorithm>
#include <string>

namespace brixelo {

namespace {

constexpr float kBackdropSize = 1000;
constexpr float kCaptionSize = 0.5F;
constexpr float kTitleSize = 0.6F;
constexpr rt::Color kBackdropColor{0, 0, 0, 0.6F};
constexpr rt::Color kPanelColor{0.12F, 0.12F, 0.16F, 1};
constexpr rt::Color kButtonColor{0.3F, 0.32F, 0.4F, 1};
constexpr rt::Color kInactiveTint{0.6F, 0.6F, 0.6F, 0.5F};

std::shared_ptr<const rt::Sprite> PlainSprite() {
    auto texture = std::make_shared<rt::Texture>("Dialog Plain", 1, 1);
    texture->SetPixel(0, 0, {255, 255, 255, 255});
    return std::make_shared<const rt::Sprite>("Dialog Plain", texture, rt::RectInt{0, 0, 1, 1},
                                              rt::Vec2{0.5F, 0.5F}, 1.0F);
}

// Resolved pictures: the game's, or plain ones tinted here.
struct Look {
    std::shared_ptr<const rt::Sprite> panel;
    std::shared_ptr<const rt::Sprite> button;
    std::shared_ptr<const rt::Sprite> buttonInactive;
    const rt::AudioClip* pressSound;
    const rt::AudioClip* selectSound;
    bool plainPanel;
    bool plainButton;
    // Drawing and touch order of the window's backdrop; its parts lie just above.
    int layer = 0;
};

Look Resolve(const DialogTemplates::Art& art) {
    auto plain = PlainSprite();
    return {art.panel ? art.panel : plain,
            art.button ? art.button : plain,
            art.buttonInactive,
            art.pressSound,
            art.selectSound,
            !art.panel,
            !art.button};
}

rt::SpriteRenderer& AddBox(rt::GameObject& object, std::shared_ptr<const rt::Sprite> sprite, rt::Vec2 size,
                           int order) {
    auto& renderer = object.AddComponent<rt::SpriteRenderer>(std::move(sprite));
    renderer.SetDrawMode(rt::DrawMode::Sliced);
    renderer.SetSize(size);
    renderer.SetSortingOrder(order);
    return renderer;
}

rt::TextLabel& AddLabel(rt::GameObject& parent, const std::string& name, const std::string& text, rt::Vec3 at,
                        float size, int order) {
    rt::GameObject& object = parent.CreateChild(name);
    object.SetLocalPosition(at);
    auto& label = object.AddComponent<rt::TextLabel>(text);
    label.SetFontName(UiStyle::FontName());
    label.SetFontSize(size);
    label.SetColor(UiStyle::TextColor());
    label.SetSortingOrder(order);
    return label;
}

// Wraps a text that spans the window to the frame's inner width.
rt::TextLabel& Wrapped(rt::TextLabel& label, rt::Vec2 panel) {
    label.SetWrapWidth(panel.x - 2 * DialogTemplates::kTextMargin);
    return label;
}

void AddBackdrop(rt::GameObject& root, const Look& look, rt::Vec2 panelSize) {
    rt::GameObject& backdrop = root.CreateChild("Backdrop");
    AddBox(backdrop, look.button, {kBackdropSize, kBackdropSize}, look.layer).SetColor(kBackdropColor);
    // Takes every touch that misses the window's buttons: the window is modal.
    backdrop.AddComponent<rt::TouchArea>(
        rt::Rect{-kBackdropSize / 2, -kBackdropSize / 2, kBackdropSize, kBackdropSize}, look.layer);
    rt::GameObject& panel = root.CreateChild("Panel");
    auto& renderer = AddBox(panel, look.panel, panelSize, look.layer + 1);
    if (look.plainPanel) renderer.SetColor(kPanelColor);
    auto& fit = root.AddComponent<FitToView>();
    fit.designSize = panelSize;
}

template <class Button = SpriteButton>
Button& AddButton(rt::GameObject& parent, const Look& look, const std::string& name,
                  const std::string& caption, rt::Vec3 at, rt::Vec2 size) {
    rt::GameObject& object = parent.CreateChild(name);
    object.SetLocalPosition(at);
    rt::GameObject& picture = object.CreateChild("Picture");
    auto& renderer = AddBox(picture, look.button, size, look.layer + 2);
    if (look.plainButton) renderer.SetColor(kButtonColor);
    object.AddComponent<rt::TouchArea>(rt::Rect{-size.x / 2, -size.y / 2, size.x, size.y}, look.layer + 1);
    rt::TextLabel& label = AddLabel(object, "Caption", caption, {}, kCaptionSize, look.layer + 3);
    auto& button = object.AddComponent<Button>();
    button.spriteRenderer = &renderer;
    button.text = &label;
    button.pressSound = look.pressSound;
    button.buttonInActive = look.buttonInactive;
    button.unInteractableColor = kInactiveTint;
    return button;
}

void BuildConfirmation(rt::GameObject& root, const Look& look) {
    const rt::Vec2 panel{12, 6};
    const rt::Vec2 button{3.5F, 1.2F};
    const float buttonY = -1.6F;
    const float messageY = 1;
    AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<ConfirmationWindow>();
    auto& message = AddLabel(root, "Message", "", {0, messageY}, kCaptionSize, look.layer + 3);
    window.textIndication = &Wrapped(message, panel);
    // The message is centred on its line, so it may reach as far down as up, clear of frame and buttons.
    const float up = panel.y / 2 - messageY;
    const float down = messageY - (buttonY + button.y / 2);
    window.messageSpace = 2 * (std::min(up, down) - DialogTemplates::kTextMargin);
    window.buttonConfirm = &AddButton(root, look, "Confirm", "OK", {-2.5F, buttonY}, button);
    window.buttonCancel = &AddButton(root, look, "Cancel", "Cancel", {2.5F, buttonY}, button);
    window.returnEvent = &root.AddComponent<ButtonInputEvent>();
}

void BuildItemSelect(rt::GameObject& root, const Look& look) {
    const rt::Vec2 panel{14, 9};
    AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<ItemSelectWindow>();
    const int labelOrder = look.layer + 3;
    window.title = &Wrapped(AddLabel(root, "Title", "", {0, 3.7F}, kTitleSize, labelOrder), panel);
    for (int slot = 0; slot < DialogTemplates::kPageSize; ++slot) {
        const auto y = 2.4F - static_cast<float>(slot) * 0.95F;
        rt::GameObject& entry = root.CreateChild("Entry " + std::to_string(slot + 1));
        entry.SetLocalPosition({0, y});
        entry.AddComponent<rt::TouchArea>(rt::Rect{-4, -0.42F, 8, 0.84F}, look.layer + 1);
        AddLabel(entry, "Label", "", {}, kCaptionSize, labelOrder);
        entry.AddComponent<TextButton>().pressSound = look.selectSound;
    }
    window.buttonLeft = &AddButton(root, look, "Page Left", "<", {-5.8F, 0.5F}, {1.2F, 1.2F});
    window.buttonRight = &AddButton(root, look, "Page Right", ">", {5.8F, 0.5F}, {1.2F, 1.2F});
    window.tab = &Wrapped(AddLabel(root, "Page", "", {0, -2.5F}, kCaptionSize, labelOrder), panel);
    const rt::Vec2 small{2.3F, 1.1F};
    window.buttonAdd = &AddButton(root, look, "Add", "New", {-5.2F, -3.6F}, small);
    window.buttonRemove = &AddButton(root, look, "Remove", "Remove", {-2.6F, -3.6F}, small);
    window.buttonOrderUp = &AddButton(root, look, "Order Up", "Up", {0, -3.6F}, small);
    window.buttonOrderDown = &AddButton(root, look, "Order Down", "Down", {2.6F, -3.6F}, small);
    window.buttonLoad = &AddButton(root, look, "Load", "Open", {5.2F, -3.6F}, small);
}

void BuildSetName(rt::GameObject& root, const Look& look) {
    const rt::Vec2 panel{12, 6};
    AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<SetNameWindow>();
    const int labelOrder = look.layer + 3;
    window.titleText = &Wrapped(AddLabel(root, "Title", "", {0, 2}, kTitleSize, labelOrder), panel);
    auto& input = AddButton<SpriteButtonInput>(root, look, "Name", "", {0, 0.4F}, {9, 1.3F});
    input.inputIndicator = input.text;
    input.text = nullptr; // the indicator shows the value; the caption colour must not follow the state
    window.setItemName = &input;
    window.closeButton = &AddButton(root, look, "Close", "X", {5.2F, 2.2F}, {1, 1});
    window.acceptButton = &AddButton(root, look, "Accept", "OK", {0, -1.7F}, {3.5F, 1.2F});
    window.returnEvent = &root.AddComponent<ButtonInputEvent>();
}

void RegisterTemplates(rt::Templates& templates, const Look& look, bool onlyMissing) {
    const auto add = [&](const char* name, int layer, void (*build)(rt::GameObject&, const Look&)) {
        if (onlyMissing && templates.Has(name)) return;
        Look layered = look;
        layered.layer = layer;
        templates.Register(name, [layered, build](rt::GameObject& root) { build(root, layered); });
    };
    add(ConfirmationWindow::kTemplate, DialogTemplates::kConfirmationLayer, &BuildConfirmation);
    add(ItemSelectWindow::kTemplate, DialogTemplates::kItemSelectLayer, &BuildItemSelect);
    add(SetNameWindow::kTemplate, DialogTemplates::kSetNameLayer, &BuildSetName);
}

} // namespace

void DialogTemplates::Register(rt::Templates& templates, const Art& art) {
    RegisterTemplates(templates, Resolve(art), false);
}

void DialogTemplates::EnsureRegistered(rt::Templates& templates) {
    RegisterTemplates(templates, Resolve({}), true);
}

} // namespace brixelo
