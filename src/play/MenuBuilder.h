// Builds panels in code, for the menus and the editor: objects, labels and picture buttons in the menu's
// look (the interface pictures of the in-game display), drawn above the background replay.
#pragma once

#include "runtime/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace brixelo {

namespace rt {
class GameObject;
class Runtime;
class Sprite;
class SpriteRenderer;
class TextLabel;
} // namespace rt

class SpriteButton;
class SpriteButtonInput;

class MenuBuilder {
public:
    // Over the replay's grid and display; the panels' faces and texts stack above the background.
    static constexpr int kBackgroundOrder = 200;
    static constexpr int kFaceOrder = 210;
    static constexpr int kTextOrder = 220;
    static constexpr float kCaptionSize = 0.42F;

    explicit MenuBuilder(rt::Runtime& runtime) : runtime_(runtime) {}

    rt::GameObject& Object(rt::GameObject& parent, std::string name, rt::Vec2 at = {}) const;
    rt::TextLabel& Label(rt::GameObject& parent, std::string name, rt::Vec2 at, float size,
                         std::string text = "") const;
    rt::SpriteRenderer& Picture(rt::GameObject& object, std::string_view picture, rt::Vec2 size,
                                int order) const;
    // A button with a caption; the return action (Escape, B) presses it while it shows when `onReturn`.
    SpriteButton& Button(rt::GameObject& parent, std::string name, rt::Vec2 at, rt::Vec2 size,
                         const std::string& caption, bool onReturn = false,
                         float captionSize = kCaptionSize) const;
    // A button that edits a text; its caption shows the value.
    SpriteButtonInput& Field(rt::GameObject& parent, std::string name, rt::Vec2 at, rt::Vec2 size,
                             float captionSize = kCaptionSize) const;
    std::shared_ptr<const rt::Sprite> Sprite(std::string_view picture) const;
    // The web address a resource text holds, without surrounding white space; "" without one.
    std::string Address(const std::string& resource) const;

private:
    template <class Kind>
    Kind& MakeButton(rt::GameObject& parent, std::string name, rt::Vec2 at, rt::Vec2 size,
                     const std::string& caption, float captionSize) const;

    rt::Runtime& runtime_;
};

} // namespace brixelo
