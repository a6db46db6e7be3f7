/*
 * Assembles interface panels from a few small steps that build on each other. Object makes a
 * placed child, Label and Picture put a text or a sliced sprite on an object, and MakeButton
 * combines them into a button that is still switched off. Button and Field each finish their own
 * kind and only then switch it on. The builder keeps nothing but the runtime reference, so the
 * objects it makes belong to the parent they are created under.
 */
#include "play/MenuBuilder.h"

#include "play/HudPictures.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputEvent.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace brixelo {

namespace {
constexpr rt::Color kFaded{1, 1, 1, 0.45F};
}

rt::GameObject& MenuBuilder::Object(rt::GameObject& parent, std::string name, rt::Vec2 at) const {
    rt::GameObject& object = parent.CreateChild(std::move(name));
    object.SetLocalPosition(rt::Vec3(at.x, at.y, 0));
    return object;
}

rt::TextLabel& MenuBuilder::Label(rt::GameObject& parent, std::string name, rt::Vec2 at, float size,
                                  std::string text) const {
    auto& label = Object(parent, std::move(name), at).AddComponent<rt::TextLabel>(std::move(text));
    label.SetFontSize(size);
    label.SetColor(UiStyle::TextColor());
    // With no font name in the style, the label keeps the font it was created with.
    if (const std::string font = UiStyle::FontName(); !font.empty()) label.SetFontName(font);
    label.SetSortingOrder(kTextOrder);
    return label;
}

rt::SpriteRenderer& MenuBuilder::Picture(rt::GameObject& object, std::string_view picture, rt::Vec2 size,
                                         int order) const {
    auto& renderer = object.AddComponent<rt::SpriteRenderer>(Sprite(picture));
    renderer.SetDrawMode(rt::DrawMode::Sliced);
    renderer.SetSize(size);
    renderer.SetSortingOrder(order);
    return renderer;
}

// Shared by Button and Field. The result comes back inactive, so a caller must finish its own
// wiring and then call SetActive(true), or the button never shows.
template <class Kind>
Kind& MenuBuilder::MakeButton(rt::GameObject& parent, std::string name, rt::Vec2 at, rt::Vec2 size,
                              const std::string& caption, float captionSize) const {
    rt::GameObject& object = Object(parent, std::move(name), at);
    // A button reads its parts when it first becomes active: the caller switches it on once it is set.
    object.SetActive(false);
    rt::GameObject& face = object.CreateChild("Face");
    rt::SpriteRenderer& renderer = Picture(face, HudPictures::kButton, size, kFaceOrder);
    auto& button = object.AddComponent<Kind>();
    button.spriteRenderer = &renderer;
    button.text = &Label(object, "Text", {0, 0}, captionSize, caption);
    button.pressSound = runtime_.GetAudio().LoadClip("Sounds/Button Press");
    // Taken from the renderer just filled by Picture, so the active look is the very sprite
    // already on the face.
    button.buttonActive = renderer.GetSprite();
    button.buttonInActive = Sprite(HudPictures::kButtonInactive);
    button.unInteractableColor = kFaded;
    return button;
}

SpriteButton& MenuBuilder::Button(rt::GameObject& parent, std::string name, rt::Vec2 at, rt::Vec2 size,
                                  const std::string& caption, bool onReturn, float captionSize) const {
    auto& button = MakeButton<SpriteButton>(parent, std::move(name), at, size, caption, captionSize);
    // Added while the object is still inactive, so its spriteButton is set before activation.
    if (onReturn) button.Owner().AddComponent<ButtonInputEvent>().spriteButton = &button;
    button.Owner().SetActive(true);
    return button;
}

SpriteButtonInput& MenuBuilder::Field(rt::GameObject& parent, std::string name, rt::Vec2 at, rt::Vec2 size,
                                      float captionSize) const {
    auto& field = MakeButton<SpriteButtonInput>(parent, std::move(name), at, size, "", captionSize);
    // The caption label doubles as the value display, hence the empty caption above.
    field.inputIndicator = field.text;
    field.Owner().SetActive(true);
    return field;
}

std::shared_ptr<const rt::Sprite> MenuBuilder::Sprite(std::string_view picture) const {
    return HudPictures::Get(runtime_.GetGraphics(), picture);
}

std::string MenuBuilder::Address(const std::string& resource) const {
    std::string text = runtime_.Services().Resources().Text(resource).value_or("");
    // For " ab\n" the last kept character is at 2, so erasing from 3 leaves " ab", and the final
    // substr from 1 gives "ab". Text of nothing but white space is erased from 0.
    const auto end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    // An empty text makes the search return npos; the min turns that into 0, because substr throws
    // on a start past the end.
    return text.substr(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
}

} // namespace brixelo
