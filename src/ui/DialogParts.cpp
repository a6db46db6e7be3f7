/*
 * Builds the shared pieces of a modal window as child objects of a root. Resolve first turns the
 * game's art into a Look, and AddBackdrop and Dress then draw from that Look. Draw order counts up
 * from the window's layer: backdrop at the layer itself, panel at +1, button pictures at +2,
 * captions at +3. Button touch areas lie at +1, just over the backdrop's.
 */
#include "ui/DialogParts.h"

#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/Texture.h"
#include "runtime/TouchArea.h"
#include "ui/FitToView.h"
#include "ui/UiStyle.h"

namespace brixelo {

namespace {

// In window units. FitToView scales the backdrop along with the root, so it has to stay larger
// than the view at small scales too: at scale 0.5 it still spans 500.
constexpr float kBackdropSize = 1000;
constexpr rt::Color kBackdropColor{0, 0, 0, 0.6F};
constexpr rt::Color kPanelColor{0.12F, 0.12F, 0.16F, 1};
constexpr rt::Color kButtonColor{0.3F, 0.32F, 0.4F, 1};

// A single white pixel takes on whatever colour the renderer is given, so one picture serves both
// panel and buttons.
std::shared_ptr<const rt::Sprite> PlainSprite() {
    auto texture = std::make_shared<rt::Texture>("Dialog Plain", 1, 1);
    texture->SetPixel(0, 0, {255, 255, 255, 255});
    return std::make_shared<const rt::Sprite>("Dialog Plain", texture, rt::RectInt{0, 0, 1, 1},
                                              rt::Vec2{0.5F, 0.5F}, 1.0F);
}

} // namespace

// The plain flags record which pictures were missing, so that a panel or button picture from the
// game keeps its own colours. A missing inactive picture or sound stays null.
DialogParts::Look DialogParts::Resolve(const Art& art, int layer) {
    auto plain = PlainSprite();
    Look look;
    look.panel = art.panel ? art.panel : plain;
    look.button = art.button ? art.button : plain;
    look.buttonInactive = art.buttonInactive;
    look.pressSound = art.pressSound;
    look.selectSound = art.selectSound;
    look.plainPanel = !art.panel;
    look.plainButton = !art.button;
    look.layer = layer;
    return look;
}

rt::SpriteRenderer& DialogParts::AddBox(rt::GameObject& object, std::shared_ptr<const rt::Sprite> sprite,
                                        rt::Vec2 size, int order) {
    auto& renderer = object.AddComponent<rt::SpriteRenderer>(std::move(sprite));
    renderer.SetDrawMode(rt::DrawMode::Sliced);
    renderer.SetSize(size);
    renderer.SetSortingOrder(order);
    return renderer;
}

rt::TextLabel& DialogParts::AddLabel(rt::GameObject& parent, const std::string& name, const std::string& text,
                                     rt::Vec3 at, float size, int order) {
    rt::GameObject& object = parent.CreateChild(name);
    object.SetLocalPosition(at);
    auto& label = object.AddComponent<rt::TextLabel>(text);
    label.SetFontName(UiStyle::FontName());
    label.SetFontSize(size);
    label.SetColor(UiStyle::TextColor());
    label.SetSortingOrder(order);
    return label;
}

// A panel 12 wide gives a wrap width of 12 - 2 * 0.5 = 11.
rt::TextLabel& DialogParts::Wrapped(rt::TextLabel& label, rt::Vec2 panel) {
    label.SetWrapWidth(panel.x - 2 * kTextMargin);
    return label;
}

void DialogParts::AddBackdrop(rt::GameObject& root, const Look& look, rt::Vec2 panelSize) {
    rt::GameObject& backdrop = root.CreateChild("Backdrop");
    AddBox(backdrop, look.button, {kBackdropSize, kBackdropSize}, look.layer).SetColor(kBackdropColor);
    // Takes every touch that misses the window's buttons: the window is modal.
    backdrop.AddComponent<rt::TouchArea>(
        rt::Rect{-kBackdropSize / 2, -kBackdropSize / 2, kBackdropSize, kBackdropSize}, look.layer);
    rt::GameObject& panel = root.CreateChild("Panel");
    auto& renderer = AddBox(panel, look.panel, panelSize, look.layer + 1);
    if (look.plainPanel) renderer.SetColor(kPanelColor);
    auto& fit = root.AddComponent<FitToView>();
    // Set after the component is added, which works because Place reads it again on each late
    // frame.
    fit.designSize = panelSize;
}

DialogParts::Dressed DialogParts::Dress(rt::GameObject& object, const Look& look, const std::string& caption,
                                        rt::Vec3 at, rt::Vec2 size) {
    object.SetLocalPosition(at);
    rt::GameObject& picture = object.CreateChild("Picture");
    auto& renderer = AddBox(picture, look.button, size, look.layer + 2);
    if (look.plainButton) renderer.SetColor(kButtonColor);
    object.AddComponent<rt::TouchArea>(rt::Rect{-size.x / 2, -size.y / 2, size.x, size.y}, look.layer + 1);
    rt::TextLabel& label = AddLabel(object, "Caption", caption, {}, kCaptionSize, look.layer + 3);
    return {&renderer, &label};
}

} // namespace brixelo
